#include "backtest/walkforward.h"

#include "check/prizecheck.h"

#include <algorithm>

namespace kz {

namespace {

constexpr int kPlaceBits = 29;
constexpr std::uint32_t kPlaceMask = (std::uint32_t(1) << kPlaceBits) - 1;

// C(n, k) for the rows' places: n up to the highest number, k up to a
// ticket's numbers (C(43, 7) is far below 2^29).
struct RowBinomials
{
    std::uint32_t v[kMaxHighestNumber + 1][kMaxTicketNumbers + 1] = {};
    constexpr RowBinomials()
    {
        for (int n = 0; n <= kMaxHighestNumber; ++n)
            for (int k = 0; k <= kMaxTicketNumbers; ++k)
                v[n][k] = std::uint32_t(binomialCount(n, k));
    }
};
constexpr RowBinomials kRowBinomials;
static_assert(binomialCount(kMaxHighestNumber, kMaxTicketNumbers) <
              (std::int64_t(1) << kPlaceBits));

// The colex place of k numbers ascending: the sum of C(x_j - 1, j).
std::uint32_t rowPlace(const int *x, int k)
{
    std::uint32_t place = 0;
    for (int j = 0; j < k; ++j)
        place += kRowBinomials.v[x[j] - 1][j + 1];
    return place;
}

// The numbers of a combination text (numbers ascending, each in its
// two-character form, commas between), into x; their count, or 0 for any
// other text.
int rowNumbers(const QString &row, int (&x)[kMaxTicketNumbers])
{
    constexpr int step = Game::kNumberWidth + 1;
    const qsizetype size = row.size();
    if ((size + 1) % step != 0)
        return 0;
    const int k = int((size + 1) / step);
    if (k < 1 || k > kMaxTicketNumbers)
        return 0;
    const QChar *c = row.constData();
    for (int j = 0; j < k; ++j, c += step) {
        const char16_t a = c[0].unicode(), b = c[1].unicode();
        if (b < u'0' || b > u'9')
            return 0;
        if (a == u' ')
            x[j] = b - u'0';
        else if (a >= u'1' && a <= u'9')
            x[j] = (a - u'0') * 10 + (b - u'0');
        else
            return 0;
        if (x[j] == 0 || x[j] > kMaxHighestNumber || (j > 0 && x[j] <= x[j - 1]))
            return 0;
        if (j + 1 < k && c[2] != QLatin1Char(','))
            return 0;
    }
    return k;
}

// A combination text as its count of numbers and colex place; 0 for any other.
std::uint32_t rowCode(const QString &row)
{
    int x[kMaxTicketNumbers];
    const int k = rowNumbers(row, x);
    return k ? (std::uint32_t(k) << kPlaceBits) | rowPlace(x, k) : 0;
}

// The text of a row code with a count of numbers.
QString rowText(std::uint32_t code)
{
    const int k = int(code >> kPlaceBits);
    std::uint32_t place = code & kPlaceMask;
    int x[kMaxTicketNumbers];
    int v = kMaxHighestNumber;
    for (int j = k; j >= 1; --j) {
        // The largest x with C(x - 1, j) at most the place left.
        while (kRowBinomials.v[v - 1][j] > place)
            --v;
        x[j - 1] = v;
        place -= kRowBinomials.v[v - 1][j];
        --v;
    }
    return combinationText(std::span<const int>(x, size_t(k)));
}

} // namespace

TierCounts PlayedDraws::winsAt(qsizetype i) const
{
    const auto at = std::lower_bound(m_winAt.begin(), m_winAt.end(), std::uint32_t(i));
    if (at == m_winAt.end() || *at != std::uint32_t(i))
        return {};
    return m_wins[size_t(at - m_winAt.begin())];
}

QStringList PlayedDraws::rowsAt(qsizetype i) const
{
    QStringList rows;
    const std::uint32_t first = m_first[size_t(i)], count = m_count[size_t(i)];
    rows.reserve(qsizetype(count));
    for (std::uint32_t r = first; r < first + count; ++r) {
        const std::uint32_t code = m_rows[r];
        rows.append(code >> kPlaceBits ? rowText(code) : m_texts.at(qsizetype(code)));
    }
    return rows;
}

void PlayedDraws::reserve(qsizetype draws, qsizetype rowsEach)
{
    m_draw.reserve(size_t(draws));
    m_first.reserve(size_t(draws));
    m_count.reserve(size_t(draws));
    m_rows.reserve(size_t(draws) * size_t(rowsEach));
}

void PlayedDraws::append(const PlayedDraw &played)
{
    std::vector<std::uint32_t> codes;
    codes.reserve(size_t(played.rows.size()));
    for (const QString &row : played.rows)
        codes.push_back(rowCode(row));
    append(played, codes.data());
}

void PlayedDraws::append(const PlayedDraw &played, const std::uint32_t *codes)
{
    const size_t count = size_t(played.rows.size());
    bool same = false;
    if (!m_draw.empty() && m_count.back() == count) {
        // The rows of the draw before, by their codes where every row has
        // one, else by their texts.
        const std::uint32_t *before = m_rows.data() + m_first.back();
        const bool coded = std::find(codes, codes + count, 0u) == codes + count;
        same = coded ? std::equal(codes, codes + count, before) : played.rows == m_lastRows;
    }
    if (same) {
        m_first.push_back(m_first.back());
    } else {
        m_first.push_back(std::uint32_t(m_rows.size()));
        for (size_t r = 0; r < count; ++r) {
            std::uint32_t code = codes[r];
            if (code == 0) {
                code = std::uint32_t(m_texts.size());
                m_texts.append(played.rows[qsizetype(r)]);
            }
            m_rows.push_back(code);
        }
        m_lastRows = played.rows;
    }
    m_count.push_back(std::uint32_t(count));
    m_draw.push_back(played.draw);
    m_tickets += played.rows.size();
    if (played.wins.total() != 0) {
        m_winAt.push_back(std::uint32_t(m_draw.size() - 1));
        m_wins.push_back(played.wins);
        m_winsSum += played.wins;
    }
}

size_t PlayedDraws::memoryBytes() const
{
    return sizeof(*this) + m_draw.capacity() * sizeof(int) +
           (m_first.capacity() + m_count.capacity() + m_rows.capacity() + m_winAt.capacity()) *
                   sizeof(std::uint32_t) +
           m_wins.capacity() * sizeof(TierCounts);
}

namespace {

// The wins of the rows in draw alone, and the code of each row (0 for a row
// that is not a combination text).
TierCounts codedWins(const DrawHistory &history, int draw, const QStringList &rows,
                     std::uint32_t *codes)
{
    TierCounts wins;
    const int highest = history.game().highestNumber;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString &row = rows[r];
        int x[kMaxTicketNumbers];
        const int k = rowNumbers(row, x);
        codes[r] = k ? (std::uint32_t(k) << kPlaceBits) | rowPlace(x, k) : 0;
        if (row.isEmpty())
            continue;
        // A combination text holds its numbers and no other number text.
        NumberMask mask = 0;
        if (k > 0 && x[k - 1] <= highest) {
            for (int j = 0; j < k; ++j)
                mask |= NumberMask(1) << x[j];
        } else {
            mask = occurrenceMask(row, highest);
        }
        if (const int tier = prizeTier(history, draw, row, mask))
            ++wins.tier[size_t(tier - 1)];
    }
    return wins;
}

} // namespace

TierCounts drawWins(const DrawHistory &history, int draw, const QStringList &rows)
{
    std::vector<std::uint32_t> codes(size_t(rows.size()));
    return codedWins(history, draw, rows, codes.data());
}

WalkForward walkForward(const DrawHistory &history, int from, const TicketsFor &ticketsFor,
                        const WalkProgress &progress)
{
    WalkForward walk;
    walk.game = &history.game();
    walk.from = qMax(from, 1);
    walk.last = history.maxn();
    const int total = qMax(walk.last - walk.from + 1, 0);
    // The history before draw n, grown by one draw a step (its lines shared
    // with the history's).
    DrawHistory before = history.upTo(walk.from - 1);
    std::vector<std::uint32_t> codes;
    for (int n = walk.from; n <= walk.last; ++n) {
        if (n > walk.from)
            before.appendNextOf(history);
        QStringList rows = ticketsFor(before, n);
        rows.removeAll(QString());
        if (rows.isEmpty()) {
            walk.unplayed.append(n);
        } else {
            if (walk.played.isEmpty())
                walk.played.reserve(total, rows.size());
            codes.resize(size_t(rows.size()));
            const TierCounts wins = codedWins(history, n, rows, codes.data());
            walk.played.append(PlayedDraw{n, std::move(rows), wins}, codes.data());
        }
        if (progress && !progress(n - walk.from + 1, total) && n < walk.last) {
            walk.cancelled = true;
            break;
        }
    }
    return walk;
}

} // namespace kz
