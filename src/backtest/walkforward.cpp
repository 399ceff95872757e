#include "backtest/walkforward.h"

#include "check/prizecheck.h"
#include "generators/combinationrank.h"

#include <algorithm>

namespace kz {

namespace {

constexpr int kPlaceBits = 29;
constexpr std::uint32_t kPlaceMask = (std::uint32_t(1) << kPlaceBits) - 1;

// A combination text (numbers ascending, each in its two-character form,
// commas between) as its count of numbers and colex place; 0 for any other.
std::uint32_t rowCode(const QString &row)
{
    constexpr int step = Game::kNumberWidth + 1;
    const qsizetype size = row.size();
    if ((size + 1) % step != 0)
        return 0;
    const int k = int((size + 1) / step);
    if (k < 1 || k > kMaxTicketNumbers)
        return 0;
    int x[kMaxTicketNumbers];
    for (int j = 0; j < k; ++j) {
        x[j] = strictNumber(piece(row, j + 1), kMaxHighestNumber);
        if (x[j] == 0 || (j > 0 && x[j] <= x[j - 1]))
            return 0;
        if (j + 1 < k && row[qsizetype(j) * step + Game::kNumberWidth] != QLatin1Char(','))
            return 0;
    }
    return (std::uint32_t(k) << kPlaceBits) | combos::subsetPlace(x, k);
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
        while (combos::kBinomials.v[v - 1][j] > place)
            --v;
        x[j - 1] = v;
        place -= combos::kBinomials.v[v - 1][j];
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
    const bool same = !m_draw.empty() && played.rows == m_lastRows;
    if (same) {
        m_first.push_back(m_first.back());
    } else {
        m_first.push_back(std::uint32_t(m_rows.size()));
        for (const QString &row : played.rows) {
            std::uint32_t code = rowCode(row);
            if (code == 0) {
                code = std::uint32_t(m_texts.size());
                m_texts.append(row);
            }
            m_rows.push_back(code);
        }
        m_lastRows = played.rows;
    }
    m_count.push_back(std::uint32_t(played.rows.size()));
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

TierCounts drawWins(const DrawHistory &history, int draw, const QStringList &rows)
{
    TierCounts wins;
    for (const QString &row : rows) {
        if (row.isEmpty())
            continue;
        if (const int tier = prizeTier(history, draw, row,
                                       occurrenceMask(row, history.game().highestNumber)))
            ++wins.tier[size_t(tier - 1)];
    }
    return wins;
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
            const TierCounts wins = drawWins(history, n, rows);
            walk.played.append(PlayedDraw{n, std::move(rows), wins});
        }
        if (progress && !progress(n - walk.from + 1, total) && n < walk.last) {
            walk.cancelled = true;
            break;
        }
    }
    return walk;
}

} // namespace kz
