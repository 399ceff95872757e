#include "history/resultscsv.h"

#include "base/game.h"
#include "base/numbertext.h"
#include "base/showntext.h"
#include "base/textfile.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace kz {

namespace {

// The columns a results file of a game is read by, in the order the checks
// of a row name them: the draw number, the date, the main numbers, the bonus
// numbers, the prizes of the tiers.
constexpr int DrawColumn = 0;
constexpr int DateColumn = 1;
constexpr int FirstMainColumn = 2;
constexpr int kMaxColumns = FirstMainColumn + kMaxTicketNumbers + kMaxBonusNumbers + kMaxTiers;

class ColumnLayout
{
public:
    explicit ColumnLayout(const Game &game)
        : game(game)
        , firstBonus(FirstMainColumn + game.numbersPerTicket)
        , firstPrize(firstBonus + game.bonusPerDraw)
        , count(firstPrize + game.tierCount)
    {
        for (int c = 0; c < count; ++c) {
            for (const QString &heading : headingsOf(c))
                m_byHeading.insert(heading, c);
        }
    }

    const Game &game;
    const int firstBonus;
    const int firstPrize;
    const int count;

    bool isPrize(int column) const { return column >= firstPrize; }
    bool isRequired(int column, PrizeColumns prizes) const
    {
        return column != DateColumn && (!isPrize(column) || prizes == PrizeColumns::Read);
    }

    // The headings each column is known by, compared whole after normalizedField.
    QStringList headingsOf(int column) const
    {
        if (column == DrawColumn)
            return {QStringLiteral("開催回"), QStringLiteral("抽せん回"), QStringLiteral("抽選回"),
                    QStringLiteral("回")};
        if (column == DateColumn)
            return {QStringLiteral("日付"), QStringLiteral("抽せん日"), QStringLiteral("抽選日")};
        if (isPrize(column))
            return {QString::number(column - firstPrize + 1) + QStringLiteral("等賞金")};
        if (column >= firstBonus) {
            // One bonus column has no number; of more, each has its own.
            const QString k =
                    game.bonusPerDraw == 1 ? QString() : QString::number(column - firstBonus + 1);
            return {QStringLiteral("BONUS数字") + k, QStringLiteral("ボーナス数字") + k,
                    QStringLiteral("数字B") + k};
        }
        const QString k = QString::number(column - FirstMainColumn + 1);
        return {QStringLiteral("第") + k + QStringLiteral("数字"), QStringLiteral("本数字") + k,
                QStringLiteral("数字") + k};
    }

    int columnOfHeading(const QString &normalized) const
    {
        return m_byHeading.value(normalized, -1);
    }

private:
    QHash<QString, int> m_byHeading;
};

// The heading row stands at the top of a published file; a file without one
// there is no results file, however long it is.
constexpr qsizetype kHeadingSearchRows = 100;
// No prize of any tier has come near a hundred billion yen.
constexpr qsizetype kMaxPrizeDigits = 11;
// Past this many bad rows the file is plainly something else: stop there.
constexpr qsizetype kMaxBadRows = 100;

// One record of the file: its fields and the line it starts on (from 1).
struct Record
{
    int line = 1;
    QStringList fields;
    bool unclosedQuote = false;
};

// Reads the text record by record: fields separated by commas, a record ended
// by CR LF, LF or CR. A field that starts with a quote (blanks before it
// aside) runs to the closing quote, "" standing for one quote; line ends
// inside it belong to the field.
class RecordReader
{
public:
    explicit RecordReader(const QString &text)
        : m_text(text)
    {}

    // The next record, or nothing at the end of the text.
    std::optional<Record> next()
    {
        enum State { Start, Plain, Quoted, AfterQuote };
        const QString &t = m_text;
        const qsizetype n = t.size();
        if (m_pos >= n)
            return std::nullopt;
        Record record{m_line, {}, false};
        QString field;
        State state = Start;
        auto lineEndAt = [&](qsizetype i) {
            return t[i] == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n') ? 2 : 1;
        };
        auto endField = [&] {
            record.fields.append(field);
            field.clear();
            state = Start;
        };
        qsizetype &i = m_pos;
        while (i < n) {
            const QChar c = t[i];
            const bool lineEnd = c == QLatin1Char('\r') || c == QLatin1Char('\n');
            if (state == Quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < n && t[i + 1] == QLatin1Char('"')) {
                        field += c;
                        i += 2;
                    } else {
                        state = AfterQuote;
                        ++i;
                    }
                } else if (lineEnd) {
                    field += QLatin1Char('\n');
                    i += lineEndAt(i);
                    ++m_line;
                } else {
                    field += c;
                    ++i;
                }
                continue;
            }
            if (c == QLatin1Char(',')) {
                endField();
                ++i;
            } else if (lineEnd) {
                endField();
                i += lineEndAt(i);
                ++m_line;
                return record;
            } else if (c == QLatin1Char('"') && state == Start) {
                field.clear();
                state = Quoted;
                ++i;
            } else {
                field += c;
                if (state == Start && !c.isSpace())
                    state = Plain;
                ++i;
            }
        }
        record.unclosedQuote = state == Quoted;
        endField();
        return record;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool isBlank(const Record &record)
{
    return std::all_of(record.fields.cbegin(), record.fields.cend(),
                       [](const QString &f) { return f.trimmed().isEmpty(); });
}

bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// A run of digits as a number; runs too long for any draw give -1.
int digitsValue(QStringView digits)
{
    if (digits.size() > 9)
        return -1;
    return digits.toInt();
}

QString quoted(const QString &text)
{
    return QStringLiteral("「") + shownText(text) + QStringLiteral("」");
}

// The largest draw number read: nine digits, far beyond any draw to come.
constexpr int kMaxDrawNumber = 999999999;

// The columns found in the heading row: their index in a row and their
// heading as the file writes it.
struct Columns
{
    explicit Columns(const ColumnLayout &layout)
        : layout(layout)
    {
        std::fill(std::begin(index), std::end(index), -1);
    }
    const ColumnLayout &layout;
    int index[kMaxColumns];
    QString name[kMaxColumns];
};

class RowReader
{
public:
    RowReader(const Columns &columns, const QStringList &fields, PrizeColumns prizes)
        : m_columns(columns)
        , m_fields(fields)
        , m_prizes(prizes)
    {}

    // The reason the row is not a draw, or an empty text with draw filled.
    QString read(PublishedDraw &draw) const
    {
        const ColumnLayout &layout = m_columns.layout;
        const Game &game = layout.game;
        draw.game = &game;
        const int mainCount = game.numbersPerTicket;
        const int bonusCount = game.bonusPerDraw;
        QString problem = drawNumber(draw.draw);
        if (problem.isEmpty() && m_columns.index[DateColumn] >= 0)
            problem = date();
        for (int k = 0; k < mainCount && problem.isEmpty(); ++k)
            problem = number(FirstMainColumn + k, draw.main[size_t(k)]);
        for (int k = 0; k < bonusCount && problem.isEmpty(); ++k)
            problem = number(layout.firstBonus + k, draw.bonus[size_t(k)]);
        for (int t = 0; t < game.tierCount && problem.isEmpty() && m_prizes == PrizeColumns::Read;
             ++t)
            problem = prize(layout.firstPrize + t, draw.prizes[size_t(t)]);
        if (!problem.isEmpty())
            return problem;
        const auto mainEnd = draw.main.begin() + mainCount;
        std::sort(draw.main.begin(), mainEnd);
        for (int k = 1; k < mainCount; ++k) {
            if (draw.main[size_t(k)] == draw.main[size_t(k - 1)])
                return QStringLiteral("数字 ") + QString::number(draw.main[size_t(k)]) +
                       QStringLiteral(" が2回あります");
        }
        for (int k = 0; k < bonusCount; ++k) {
            const int b = draw.bonus[size_t(k)];
            const QString named = m_columns.name[layout.firstBonus + k] + QStringLiteral(" ") +
                                  QString::number(b);
            if (std::find(draw.main.begin(), mainEnd, b) != mainEnd)
                return named + QStringLiteral(" が本数字と同じです");
            for (int j = 0; j < k; ++j) {
                if (draw.bonus[size_t(j)] == b)
                    return named + QStringLiteral(" が") + m_columns.name[layout.firstBonus + j] +
                           QStringLiteral("と同じです");
            }
        }
        // The history writes the bonus numbers, like the main ones, ascending.
        std::sort(draw.bonus.begin(), draw.bonus.begin() + bonusCount);
        return QString();
    }

private:
    QString raw(int column) const
    {
        const int i = m_columns.index[column];
        return i < m_fields.size() ? m_fields[i].trimmed() : QString();
    }

    QString missing(int column) const
    {
        return m_columns.name[column] + QStringLiteral("がありません");
    }

    QString drawNumber(int &value) const
    {
        const QString text = raw(DrawColumn);
        if (text.isEmpty())
            return missing(DrawColumn);
        QString v = normalizedField(text);
        if (v.startsWith(QStringLiteral("第")) && v.endsWith(QStringLiteral("回")))
            v = v.mid(1, v.size() - 2).trimmed();
        if (!allDigits(v))
            return m_columns.name[DrawColumn] + quoted(text) +
                   QStringLiteral("が回数の形ではありません（123 または 第123回）");
        value = digitsValue(v);
        if (value < 1 || value > kMaxDrawNumber)
            return m_columns.name[DrawColumn] + quoted(text) +
                   QStringLiteral("が回数の範囲外です（1～") + QString::number(kMaxDrawNumber) +
                   QStringLiteral("）");
        return QString();
    }

    QString date() const
    {
        const QString text = raw(DateColumn);
        if (text.isEmpty())
            return missing(DateColumn);
        const QStringList parts = normalizedField(text).split(QLatin1Char('/'));
        const bool good = parts.size() == 3 && parts[0].size() == 4 && parts[1].size() <= 2 &&
                          parts[2].size() <= 2 &&
                          std::all_of(parts.cbegin(), parts.cend(),
                                      [](const QString &p) { return allDigits(p); }) &&
                          QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()).isValid();
        if (good)
            return QString();
        return m_columns.name[DateColumn] + quoted(text) +
               QStringLiteral("が日付の形ではありません（2000/10/5 のように書きます）");
    }

    QString number(int column, int &value) const
    {
        const QString text = raw(column);
        if (text.isEmpty())
            return missing(column);
        const QString v = normalizedField(text);
        if (!allDigits(v))
            return m_columns.name[column] + quoted(text) + QStringLiteral("が整数ではありません");
        value = digitsValue(v);
        const int highest = m_columns.layout.game.highestNumber;
        if (value < 1 || value > highest)
            return m_columns.name[column] + quoted(text) + QStringLiteral("が 1～") +
                   QString::number(highest) + QStringLiteral(" の範囲外です");
        return QString();
    }

    // A prize as published: yen with or without thousands separators (and
    // 円 behind), or 0, 該当なし or nothing where no ticket won the tier.
    QString prize(int column, qint64 &yen) const
    {
        const QString text = raw(column);
        QString v = normalizedField(text);
        yen = 0;
        if (v.isEmpty() || v == QStringLiteral("該当なし"))
            return QString();
        if (v.endsWith(QStringLiteral("円")))
            v.chop(1);
        const bool grouped = !v.startsWith(QLatin1Char(',')) && !v.endsWith(QLatin1Char(','));
        v.remove(QLatin1Char(','));
        if (!grouped || !allDigits(v) || v.size() > kMaxPrizeDigits)
            return m_columns.name[column] + quoted(text) +
                   QStringLiteral("が金額の形ではありません（105,250,000、0 または 該当なし）");
        yen = v.toLongLong();
        return QString();
    }

    const Columns &m_columns;
    const QStringList &m_fields;
    const PrizeColumns m_prizes;
};

QString lineLabel(int line)
{
    return QString::number(line) + QStringLiteral("行目: ");
}

// Finds the columns in the heading row; problems for a missing or doubled one.
Columns readHeading(const ColumnLayout &layout, const Record &heading, PrizeColumns prizes,
                    QStringList &problems)
{
    Columns columns(layout);
    for (int i = 0; i < heading.fields.size(); ++i) {
        const int c = layout.columnOfHeading(normalizedField(heading.fields[i]));
        if (c < 0 || (layout.isPrize(c) && prizes == PrizeColumns::Ignored))
            continue;
        const QString name = heading.fields[i].trimmed();
        if (columns.index[c] >= 0) {
            problems.append(lineLabel(heading.line) + QStringLiteral("見出し") +
                            quoted(columns.name[c]) + QStringLiteral("と") + quoted(name) +
                            QStringLiteral("が同じ項目の列です（どちらを読むか決められません）"));
            continue;
        }
        columns.index[c] = i;
        columns.name[c] = name;
    }
    for (int c = 0; c < layout.count; ++c) {
        if (columns.index[c] < 0 && layout.isRequired(c, prizes)) {
            const QStringList names = layout.headingsOf(c);
            const QString others = names.size() > 1
                                           ? QStringLiteral("（または ") +
                                                     names.mid(1).join(QStringLiteral("、")) +
                                                     QStringLiteral("）")
                                           : QString();
            problems.append(lineLabel(heading.line) + QStringLiteral("見出し") + quoted(names[0]) +
                            others + QStringLiteral("の列がありません"));
        }
    }
    return columns;
}

// The heading row is the first that names a column of the draw number or of a
// number; rows above it (a title, a note) are not read.
std::optional<Record> headingRow(const ColumnLayout &layout, RecordReader &reader)
{
    for (qsizetype r = 0; r < kHeadingSearchRows; ++r) {
        std::optional<Record> record = reader.next();
        if (!record)
            break;
        for (const QString &f : record->fields) {
            const int c = layout.columnOfHeading(normalizedField(f));
            if (c >= 0 && c != DateColumn && !layout.isPrize(c))
                return record;
        }
    }
    return std::nullopt;
}

// Every heading of a main or a bonus number of any game, as compared.
QSet<QString> numberHeadingsOfEveryGame()
{
    QSet<QString> headings;
    for (const Game *g : kGames) {
        const ColumnLayout layout(*g);
        for (int c = FirstMainColumn; c < layout.firstPrize; ++c) {
            for (const QString &heading : layout.headingsOf(c))
                headings.insert(heading);
        }
    }
    return headings;
}

// Whether the heading row is plainly one of the game's: it names the draw
// number and each of the game's main and bonus numbers once, and no number of
// another game's layout (a seventh number, a second bonus number).
bool headingFits(const ColumnLayout &layout, const Record &heading)
{
    static const QSet<QString> numberHeadings = numberHeadingsOfEveryGame();
    int found[kMaxColumns] = {};
    for (const QString &field : heading.fields) {
        const QString h = normalizedField(field);
        const int c = layout.columnOfHeading(h);
        if (c == DrawColumn || (c >= FirstMainColumn && !layout.isPrize(c)))
            ++found[c];
        else if (numberHeadings.contains(h))
            return false;
    }
    if (found[DrawColumn] != 1)
        return false;
    for (int c = FirstMainColumn; c < layout.firstPrize; ++c) {
        if (found[c] != 1)
            return false;
    }
    return true;
}

// A results file read as one game's: what parseResultsCsv gives, and whether
// its heading row is plainly that game's.
struct GameReading
{
    ResultsCsv csv;
    bool fits = false;
};

GameReading readAsGame(const QString &text, const Game &game, PrizeColumns prizes)
{
    GameReading reading;
    ResultsCsv &csv = reading.csv;
    csv.game = &game;
    const ColumnLayout layout(game);
    RecordReader reader(text);
    const std::optional<Record> heading = headingRow(layout, reader);
    if (!heading) {
        const QString lastMain = layout.headingsOf(layout.firstBonus - 1).first();
        const QString firstBonus = layout.headingsOf(layout.firstBonus).first();
        const QString lastBonus = layout.headingsOf(layout.firstPrize - 1).first();
        const QString bonus = firstBonus == lastBonus
                                      ? firstBonus
                                      : firstBonus + QStringLiteral("～") + lastBonus;
        csv.problems.append(QStringLiteral("当選番号の見出しの行が見つかりません（開催回、日付、"
                                           "第1数字～") +
                            lastMain + QStringLiteral("、") + bonus +
                            QStringLiteral(" などの見出しの行が要ります）"));
        return reading;
    }
    reading.fits = headingFits(layout, *heading);
    const Columns columns = readHeading(layout, *heading, prizes, csv.problems);
    if (!csv.ok())
        return reading;
    std::optional<Record> record = heading;
    for (bool first = true; record; record = reader.next(), first = false) {
        if (csv.problems.size() >= kMaxBadRows) {
            csv.problems.append(
                    QString::number(kMaxBadRows) +
                    QStringLiteral(" 行に誤りがあるため、これより後の行は調べていません"));
            break;
        }
        if (record->unclosedQuote) {
            csv.problems.append(lineLabel(record->line) +
                                QStringLiteral("引用符「\"」が閉じていません"));
            continue;
        }
        if (first || isBlank(*record))
            continue;
        PublishedDraw draw;
        draw.line = record->line;
        const QString problem = RowReader(columns, record->fields, prizes).read(draw);
        if (problem.isEmpty())
            csv.draws.append(draw);
        else
            csv.problems.append(lineLabel(record->line) + problem);
    }
    if (csv.ok() && csv.draws.isEmpty())
        csv.problems.append(QStringLiteral("見出しの行の後に当選番号の行がありません"));
    return reading;
}

QString gameCaptionOf(const Game &game)
{
    return QString::fromStdString(gameCaptionText(game));
}

} // namespace

NumberMask PublishedDraw::mainMask() const
{
    NumberMask mask = 0;
    for (const int n : mainNumbers())
        mask |= NumberMask(1) << n;
    return mask;
}

NumberMask PublishedDraw::bonusMask() const
{
    NumberMask mask = 0;
    for (const int n : bonusNumbers())
        mask |= NumberMask(1) << n;
    return mask;
}

QString PublishedDraw::drawText() const
{
    QString text;
    text.reserve(game->drawTextWidth());
    for (const int n : mainNumbers())
        text += numberText(n) + QLatin1Char(',');
    for (const int n : bonusNumbers())
        text += numberText(n) + QLatin1Char(',');
    text.chop(1);
    return text;
}

QString normalizedField(QStringView text)
{
    // Compatibility forms: full-width letters, digits and signs become
    // half-width, half-width katakana full-width, as spreadsheets and sites
    // write either.
    QString out = text.toString().normalized(QString::NormalizationForm_KC).trimmed();
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    }
    return out;
}

QString resultsCsvTooLargeText()
{
    return QStringLiteral("ファイルが大きすぎます（読み込めるのは ") +
           QString::number(kMaxResultsCsvBytes / (1024 * 1024)) + QStringLiteral(" MB まで）。");
}

ResultsCsv parseResultsCsv(const QByteArray &bytes, const Game &game, PrizeColumns prizes)
{
    const QString text = decodeFileText(bytes);
    GameReading own = readAsGame(text, game, prizes);
    if (own.fits)
        return own.csv;
    // A file whose headings are not the game's may be another game's: it is
    // named when its headings are plainly that game's and every row reads as
    // one of its draws.
    for (const Game *other : kGames) {
        if (*other == game)
            continue;
        const GameReading theirs = readAsGame(text, *other, PrizeColumns::Ignored);
        if (theirs.fits && theirs.csv.ok()) {
            ResultsCsv refused;
            refused.game = &game;
            refused.problems.append(otherGameResultsText(*other, game));
            return refused;
        }
    }
    return own.csv;
}

QString otherGameResultsText(const Game &held, const Game &played)
{
    return QStringLiteral("この CSV は ") + gameCaptionOf(held) +
           QStringLiteral(" の当選番号です（選んでいるゲームは ") + gameCaptionOf(played) +
           QStringLiteral("）");
}

} // namespace kz
