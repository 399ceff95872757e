#include "history/drawhistory.h"

#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <QStringDecoder>

#include <array>
#include <bit>
#include <cstring>
#include <new>

namespace kz {

QString historyFileName(const Game &game)
{
    if (game == kGame6of43)
        return QStringLiteral("atarigrp.txt");
    return QStringLiteral("atarigrp") + QString::number(game.numbersPerTicket) +
           QStringLiteral(".txt");
}

QString historyPlacingMessage(const Game &game)
{
    return historyFileName(game) + QStringLiteral(" ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい");
}

QString drawCaption(const DrawHistory &history, int n)
{
    return QStringLiteral("第") + QString::number(n) + QStringLiteral("回:") + history.drawText(n);
}

QString drawTextOf(const QString &line)
{
    return afterFirstEquals(line);
}

QStringView bonusPieceOf(QStringView drawText, const Game &game, int i)
{
    if (game.bonusPerDraw == 1)
        return drawText.right(Game::kNumberWidth);
    return piece(drawText, game.numbersPerTicket + i);
}

namespace {

// The two-character texts of the numbers 1 to 63, for the pieces of the
// draws kept as numbers (" 7", "43").
struct NumberChars
{
    char16_t c[64][2] = {};
    constexpr NumberChars()
    {
        for (int n = 1; n < 64; ++n) {
            c[n][0] = n <= 9 ? u' ' : char16_t(u'0' + n / 10);
            c[n][1] = char16_t(u'0' + n % 10);
        }
    }
};
constexpr NumberChars kNumberChars;

QStringView numberPiece(int n)
{
    return QStringView(kNumberChars.c[n], 2);
}

} // namespace

namespace {

// The number a two-character piece at c stands for, as strictNumber reads it
// (0 where fewer than two characters are left).
inline int strictAt(const QChar *c, qsizetype left, int highest)
{
    if (left < 2)
        return 0;
    const char16_t a = c[0].unicode(), b = c[1].unicode();
    if (b < u'0' || b > u'9')
        return 0;
    int n = 0;
    if (a == u' ')
        n = b - u'0';
    else if (a >= u'1' && a <= u'9')
        n = (a - u'0') * 10 + (b - u'0');
    return n <= highest ? n : 0;
}

} // namespace

void DrawHistory::addLine(QStringView line)
{
    const Game &game = *m_game;
    Lines &lines = *m_table;
    qsizetype eq = 0;
    while (eq < line.size() && line[eq] != QLatin1Char('='))
        ++eq;
    const QStringView d = eq < line.size() ? line.sliced(eq + 1) : line;
    const QChar *c = d.data();
    const qsizetype size = d.size();
    constexpr int step = Game::kNumberWidth + 1;
    const int numbers = game.numbersPerTicket, highest = game.highestNumber;
    NumberMask main = 0;
    bool simple = true;
    // Written as the program writes draws: the main numbers ascending.
    bool written = true;
    int previous = 0;
    for (int p = 0; p < numbers; ++p) {
        const qsizetype at = qsizetype(p) * step;
        const int v = at < size ? strictAt(c + at, size - at, highest) : 0;
        const NumberMask bit = NumberMask(1) << v;
        if (v == 0 || (main & bit))
            simple = false;
        else
            main |= bit;
        written = written && v > previous;
        previous = v;
    }
    NumberMask bonus = 0;
    quint16 bonusCode = 0;
    for (int i = 1; i <= game.bonusPerDraw; ++i) {
        // One bonus number is the last two characters, however far from the rest.
        const qsizetype at = game.bonusPerDraw == 1 ? std::max<qsizetype>(size - 2, 0)
                                                    : qsizetype(numbers + i - 1) * step;
        const int b = at < size ? strictAt(c + at, size - at, highest) : 0;
        if (b)
            bonus |= NumberMask(1) << b;
        written = written && b != 0;
        bonusCode |= quint16(b << (kBonusBits * (i - 1)));
    }
    // Every piece in its place, one comma after each but the last: the pieces
    // read above are then the number texts themselves, and the text is the
    // one drawText makes.
    const int pieces = game.numbersPerDraw();
    written = written && game.bonusPerDraw <= kMaxBonusNumbers &&
              size == qsizetype(pieces) * step - 1;
    for (int p = 1; written && p < pieces; ++p)
        written = c[qsizetype(p) * step - 1] == QLatin1Char(',');
    if (written) {
        lines.word.push_back(main);
        lines.bonus.push_back(bonusCode);
        return;
    }
    lines.word.push_back((simple ? main : 0) | kTextKept);
    lines.bonus.push_back(0);
    lines.kept.push_back(KeptLine{int(lines.word.size() - 1), d.toString(), bonus,
                                  occurrenceMask(d, game.highestNumber)});
}

DrawHistory DrawHistory::fromLines(const QStringList &lines, const Game &game)
{
    DrawHistory h;
    h.m_game = &game;
    h.m_table = std::make_shared<Lines>();
    h.m_table->word.reserve(size_t(lines.size()));
    h.m_table->bonus.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        h.addLine(line);
    h.m_lines = h.m_table->word.size();
    return h;
}

const DrawHistory::KeptLine &DrawHistory::kept(int k) const
{
    const std::vector<KeptLine> &kept = m_table->kept;
    const auto at = std::lower_bound(kept.begin(), kept.end(), k,
                                     [](const KeptLine &l, int line) { return l.line < line; });
    Q_ASSERT(at != kept.end() && at->line == k);
    return *at;
}

QString DrawHistory::drawText(int k) const
{
    if (word(k) & kTextKept)
        return kept(k).text;
    const Game &game = *m_game;
    char16_t text[(kMaxTicketNumbers + kMaxBonusNumbers) * (Game::kNumberWidth + 1)];
    char16_t *at = text;
    const auto add = [&at](int n) {
        *at++ = kNumberChars.c[n][0];
        *at++ = kNumberChars.c[n][1];
        *at++ = u',';
    };
    for (NumberMask rest = mainMask(k); rest; rest &= rest - 1)
        add(std::countr_zero(rest));
    for (int i = 1; i <= game.bonusPerDraw; ++i)
        add(bonusNumber(k, i));
    return QString(reinterpret_cast<const QChar *>(text), qsizetype(at - text) - 1);
}

QStringList DrawHistory::texts() const
{
    QStringList all;
    all.reserve(qsizetype(m_lines));
    for (int k = 0; k <= maxn(); ++k)
        all.append(drawText(k));
    return all;
}

NumberMask DrawHistory::bonusMask(int k) const
{
    if (word(k) & kTextKept)
        return kept(k).bonus;
    NumberMask bonus = 0;
    for (int i = 1; i <= m_game->bonusPerDraw; ++i)
        bonus |= NumberMask(1) << bonusNumber(k, i);
    return bonus;
}

NumberMask DrawHistory::occurrences(int k) const
{
    if (word(k) & kTextKept)
        return kept(k).occurs;
    // Two characters across a comma are never a number text.
    return mainMask(k) | bonusMask(k);
}

QStringView DrawHistory::drawPiece(int k, int p) const
{
    if (word(k) & kTextKept)
        return piece(kept(k).text, p);
    // The pieces of the text drawText makes: the main numbers ascending, then
    // the bonus numbers.
    const Game &game = *m_game;
    if (p < 1 || p > game.numbersPerDraw())
        return QStringView();
    if (p > game.numbersPerTicket)
        return numberPiece(bonusNumber(k, p - game.numbersPerTicket));
    NumberMask rest = mainMask(k);
    for (int i = 1; i < p; ++i)
        rest &= rest - 1;
    return numberPiece(std::countr_zero(rest));
}

QStringView DrawHistory::bonusPiece(int k, int i) const
{
    if (word(k) & kTextKept)
        return bonusPieceOf(kept(k).text, *m_game, i);
    // One bonus number is the last piece, however asked.
    const Game &game = *m_game;
    return drawPiece(k, game.bonusPerDraw == 1 ? game.numbersPerDraw() : game.numbersPerTicket + i);
}

DrawHistory DrawHistory::upTo(int lastDraw) const
{
    DrawHistory h = *this;
    h.m_lines = size_t(qBound(qsizetype(0), qsizetype(lastDraw) + 1, qsizetype(m_lines)));
    return h;
}

DrawHistory::Lines &DrawHistory::ownLines()
{
    if (!m_table) {
        m_table = std::make_shared<Lines>();
    } else if (m_table.use_count() > 1) {
        auto own = std::make_shared<Lines>();
        const auto end = [this](const auto &v) { return v.cbegin() + std::ptrdiff_t(m_lines); };
        own->word.assign(m_table->word.cbegin(), end(m_table->word));
        own->bonus.assign(m_table->bonus.cbegin(), end(m_table->bonus));
        for (const KeptLine &l : m_table->kept)
            if (size_t(l.line) < m_lines)
                own->kept.push_back(l);
        m_table = std::move(own);
    } else {
        m_table->word.resize(m_lines);
        m_table->bonus.resize(m_lines);
        while (!m_table->kept.empty() && size_t(m_table->kept.back().line) >= m_lines)
            m_table->kept.pop_back();
    }
    return *m_table;
}

void DrawHistory::appendNextOf(const DrawHistory &longer)
{
    Q_ASSERT(m_lines < longer.m_lines);
    if (m_table && m_table == longer.m_table) {
        ++m_lines; // the line is there already
        return;
    }
    m_game = longer.m_game;
    Lines &lines = ownLines();
    const int k = int(m_lines);
    lines.word.push_back(longer.word(k));
    lines.bonus.push_back(longer.m_table->bonus[size_t(k)]);
    if (longer.word(k) & kTextKept)
        lines.kept.push_back(longer.kept(k));
    ++m_lines;
}

bool DrawHistory::sameLine(int k, const DrawHistory &other) const
{
    const NumberMask w = word(k);
    if (w != other.word(k))
        return false;
    if (w & kTextKept)
        return kept(k).text == other.kept(k).text;
    return m_table->bonus[size_t(k)] == other.m_table->bonus[size_t(k)];
}

bool DrawHistory::drawsBeginWith(const DrawHistory &earlier) const
{
    const int draws = earlier.maxn();
    if (draws > maxn())
        return false;
    if (draws < 1 || (m_table == earlier.m_table && *m_game == *earlier.m_game))
        return true;
    // Lines of other games can read alike only by their texts.
    if (!(*m_game == *earlier.m_game)) {
        for (int k = 1; k <= draws; ++k)
            if (drawText(k) != earlier.drawText(k))
                return false;
        return true;
    }
    for (int k = 1; k <= draws; ++k)
        if (!sameLine(k, earlier))
            return false;
    return true;
}

size_t DrawHistory::memoryBytes() const
{
    if (!m_table)
        return sizeof(*this);
    size_t bytes = sizeof(*this) + sizeof(Lines) + m_table->word.capacity() * sizeof(NumberMask) +
                   m_table->bonus.capacity() * sizeof(quint16) +
                   m_table->kept.capacity() * sizeof(KeptLine);
    for (const KeptLine &l : m_table->kept)
        bytes += size_t(l.text.capacity()) * sizeof(QChar);
    return bytes;
}

int numbersInCommon(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    if (history.simpleMain(draw))
        return std::popcount(history.mainMask(draw) & cMask);
    const QString &d = history.drawText(draw);
    int hits = 0;
    for (int p = 1; p <= history.game().numbersPerTicket; ++p) {
        const QStringView pc = piece(d, p);
        if (!pc.isEmpty() && c.contains(pc))
            ++hits;
    }
    return hits;
}

namespace {

// The history file read in pieces, as readTextLines reads a text file and
// decodeFileText and splitLines make its lines, without the whole file or
// its lines ever held at once: a first reading checks the limits, counts
// the lines and tells the encoding, a second decodes the lines one piece of
// whole lines at a time and gives each to the table.
class HistoryFileReader
{
public:
    explicit HistoryFileReader(QFile &file)
        : m_file(file)
    {}

    // The limits, the lines and the encoding.
    OsError survey()
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString scratch;
        qint64 total = 0;
        bool first = true;
        m_buffer.resize(kChunk);
        // Read until a read gives nothing, as the text reader does.
        while (true) {
            const qint64 want = std::min(kChunk, kMaxTextFileBytes + 1 - total);
            const qint64 got = m_file.read(m_buffer.data(), want);
            if (got < 0)
                return OsError::ReadFailed;
            if (got == 0)
                break;
            total += got;
            if (total > kMaxTextFileBytes)
                return OsError::FileTooLarge;
            const QByteArrayView bytes(m_buffer.constData(), qsizetype(got));
            if (first && total >= 3)
                m_bom = bytes.startsWith("\xEF\xBB\xBF");
            first = first && total < 3;
            if (const OsError error = m_lines.scan(bytes); error != OsError::None)
                return error;
            const char *base = bytes.data();
            const qsizetype n = bytes.size();
            // Pieces of ASCII alone leave the decoder as it was; from the
            // first other byte on the bytes are decoded as UTF-8, a few
            // first, as a Shift-JIS file tells itself at its first character.
            qsizetype from = n;
            if (!m_nonAscii) {
                for (qsizetype i = 0; i < n; ++i)
                    if (static_cast<unsigned char>(base[i]) >= 0x80) {
                        from = i;
                        m_nonAscii = true;
                        break;
                    }
            } else {
                from = 0;
            }
            if (m_nonAscii && !m_utf8Error) {
                const qsizetype few = std::min(n, from + 8);
                scratch = utf8.decode(bytes.first(few));
                if (!utf8.hasError() && few < n)
                    scratch = utf8.decode(bytes.sliced(few));
                m_utf8Error = utf8.hasError();
            }
        }
        if (m_file.error() != QFileDevice::NoError)
            return OsError::ReadFailed;
        m_total = total;
        return OsError::None;
    }

    // The lines the file holds.
    size_t lines() const { return size_t(m_lines.ends()) + (m_total > 0 && !m_lines.atLineEnd()); }

    // Every line given to take(QStringView) in order.
    template<typename Take>
    OsError readLines(Take take)
    {
        if (!m_file.seek(0))
            return OsError::ReadFailed;
        enum class Way { Latin1, Utf8, Decoder } way = Way::Decoder;
        QStringDecoder decoder;
        qint64 skip = 0;
        if (m_bom) {
            // The mark is taken off here; a second one belongs to the text.
            decoder =
                    QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
            skip = 3;
        } else if (!m_nonAscii) {
            way = Way::Latin1;
        } else if (!m_utf8Error) {
            decoder = QStringDecoder(QStringDecoder::Utf8);
        } else {
            decoder = QStringDecoder("windows-31j");
            if (!decoder.isValid())
                way = Way::Latin1;
        }
        QByteArray carried; // the bytes after the last line end read
        // Decoded onto the end of the text not yet split, in place.
        const auto decodeOnto = [&](QString &text, QByteArrayView bytes) {
            if (way == Way::Latin1) {
                text += QLatin1StringView(bytes);
                return;
            }
            const qsizetype had = text.size();
            text.resize(had + decoder.requiredSpace(bytes.size()));
            const QChar *end = decoder.appendToBuffer(text.data() + had, bytes);
            text.resize(end - text.constData());
        };
        QString pending; // text not yet split: lines, and a CR that may have a LF after it
        qint64 read = 0;
        while (read < m_total) {
            const qint64 want = std::min(kChunk, m_total - read);
            m_buffer.resize(qsizetype(want));
            const qint64 got = m_file.read(m_buffer.data(), want);
            if (got <= 0)
                return OsError::ReadFailed;
            read += got;
            QByteArrayView bytes(m_buffer.constData(), qsizetype(got));
            if (skip > 0) {
                const qint64 dropped = std::min<qint64>(skip, bytes.size());
                bytes = bytes.sliced(qsizetype(dropped));
                skip -= dropped;
            }
            // Decoded up to the last line end, so that no character is cut
            // (a CR or LF byte is never inside one).
            qsizetype cut = bytes.size();
            if (read < m_total) {
                while (cut > 0 && bytes[cut - 1] != '\r' && bytes[cut - 1] != '\n')
                    --cut;
            }
            if (cut == 0) {
                carried.append(bytes);
                continue;
            }
            if (carried.isEmpty()) {
                decodeOnto(pending, bytes.first(cut));
            } else {
                carried.append(bytes.first(cut));
                decodeOnto(pending, carried);
            }
            carried = bytes.sliced(cut).toByteArray();
            split(pending, read >= m_total && carried.isEmpty(), take);
        }
        if (!carried.isEmpty())
            decodeOnto(pending, carried);
        split(pending, true, take);
        return OsError::None;
    }

private:
    // Takes the whole lines off the front of text, as splitLines splits a
    // text; at the end the rest is the last line.
    template<typename Take>
    static void split(QString &text, bool atEnd, Take &take)
    {
        const QStringView all(text);
        const qsizetype n = all.size();
        // The next CR and the next LF, each searched for again only once passed.
        const auto next = [all, n](QChar c, qsizetype from) {
            const qsizetype at = all.indexOf(c, from);
            return at < 0 ? n : at;
        };
        qsizetype nextCr = next(QLatin1Char('\r'), 0), nextLf = next(QLatin1Char('\n'), 0);
        qsizetype start = 0;
        while (start < n) {
            if (nextCr < start)
                nextCr = next(QLatin1Char('\r'), start);
            if (nextLf < start)
                nextLf = next(QLatin1Char('\n'), start);
            const qsizetype end = std::min(nextCr, nextLf);
            if (end == n && !atEnd)
                break; // the rest of a line still to come
            const bool cr = end == nextCr && end < n;
            if (cr && end + 1 == n && !atEnd)
                break; // a LF may come next
            take(all.sliced(start, end - start));
            start = end + 1;
            // CR LF is one line end.
            if (cr && nextLf == start)
                ++start;
        }
        text.remove(0, std::min(start, n));
    }

    static constexpr qint64 kChunk = 64 * 1024;
    QFile &m_file;
    QByteArray m_buffer;
    qint64 m_total = 0;
    LineEndScan m_lines;
    bool m_bom = false;
    bool m_nonAscii = false;
    bool m_utf8Error = false;
};

} // namespace

HistoryRead readHistoryFile(const QString &path, const Game &game)
{
    HistoryRead result;
    const QFileInfo info(path);
    // A link that leads nowhere or round in a circle is there too: its error is told.
    result.exists = info.exists() || info.isSymLink();
    QFile file(path);
    if (const OsError error = openForReading(file, kMaxTextFileBytes); error != OsError::None) {
        result.error = error;
        return result;
    }
    try {
        HistoryFileReader reader(file);
        if (const OsError error = reader.survey(); error != OsError::None) {
            result.error = error;
            return result;
        }
        if (reader.lines() == 0) {
            result.error = OsError::EmptyFile;
            return result;
        }
        DrawHistory &h = result.history;
        h.m_game = &game;
        h.m_table = std::make_shared<DrawHistory::Lines>();
        h.m_table->word.reserve(reader.lines());
        h.m_table->bonus.reserve(reader.lines());
        const OsError error = reader.readLines([&h](QStringView line) { h.addLine(line); });
        h.m_lines = h.m_table->word.size();
        if (error != OsError::None || h.m_lines == 0) {
            result.history = DrawHistory();
            result.error = error != OsError::None ? error : OsError::EmptyFile;
        }
    } catch (const std::bad_alloc &) {
        // Lines within the reading's limits can still be more than this
        // machine holds as a table.
        result.history = DrawHistory();
        result.error = OsError::OutOfMemory;
    }
    return result;
}

} // namespace kz
