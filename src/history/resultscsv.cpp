#include "history/resultscsv.h"

#include "base/numbertext.h"
#include "base/textfile.h"

#include <QDate>

#include <algorithm>

namespace kz {

namespace {

// The columns a results file is read by, in the order the checks of a row
// name them.
enum Column : int { DrawColumn, DateColumn, FirstMainColumn, BonusColumn = FirstMainColumn + 6 };
constexpr int kColumns = BonusColumn + 1;

bool isRequired(int column)
{
    return column != DateColumn;
}

// The headings each column is known by, compared whole after normalizedField.
QStringList headingsOf(int column)
{
    if (column == DrawColumn)
        return {QStringLiteral("開催回"), QStringLiteral("抽せん回"), QStringLiteral("抽選回"),
                QStringLiteral("回")};
    if (column == DateColumn)
        return {QStringLiteral("日付"), QStringLiteral("抽せん日"), QStringLiteral("抽選日")};
    if (column == BonusColumn)
        return {QStringLiteral("BONUS数字"), QStringLiteral("ボーナス数字"),
                QStringLiteral("数字B")};
    const QString k = QString::number(column - FirstMainColumn + 1);
    return {QStringLiteral("第") + k + QStringLiteral("数字"), QStringLiteral("本数字") + k,
            QStringLiteral("数字") + k};
}

int columnOfHeading(const QString &normalized)
{
    for (int c = 0; c < kColumns; ++c) {
        if (headingsOf(c).contains(normalized))
            return c;
    }
    return -1;
}

// One record of the file: its fields and the line it starts on (from 1).
struct Record
{
    int line = 1;
    QStringList fields;
    bool unclosedQuote = false;
};

// Splits the text into records: fields separated by commas, a record ended by
// CR LF, LF or CR. A field that starts with a quote (blanks before it aside)
// runs to the closing quote, "" standing for one quote; line ends inside it
// belong to the field.
QList<Record> splitRecords(const QString &text)
{
    enum State { Start, Plain, Quoted, AfterQuote };
    QList<Record> records;
    Record record;
    QString field;
    State state = Start;
    int line = 1;
    const qsizetype n = text.size();
    auto lineEndAt = [&](qsizetype i) {
        return text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n') ? 2
                                                                                             : 1;
    };
    auto endField = [&] {
        record.fields.append(field);
        field.clear();
        state = Start;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const bool lineEnd = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (state == Quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    i += 2;
                } else {
                    state = AfterQuote;
                    ++i;
                }
            } else if (lineEnd) {
                field += QLatin1Char('\n');
                i += lineEndAt(i);
                ++line;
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
            records.append(record);
            i += lineEndAt(i);
            ++line;
            record = Record{line, {}, false};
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
    if (state == Quoted)
        record.unclosedQuote = true;
    if (!record.fields.isEmpty() || !field.isEmpty() || state != Start) {
        endField();
        records.append(record);
    }
    return records;
}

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
    return QStringLiteral("「") + text + QStringLiteral("」");
}

// The columns found in the heading row: their index in a row and their
// heading as the file writes it.
struct Columns
{
    int index[kColumns];
    QString name[kColumns];
};

class RowReader
{
public:
    RowReader(const Columns &columns, const QStringList &fields)
        : m_columns(columns)
        , m_fields(fields)
    {}

    // The reason the row is not a draw, or an empty text with draw filled.
    QString read(PublishedDraw &draw) const
    {
        QString problem = drawNumber(draw.draw);
        if (problem.isEmpty() && m_columns.index[DateColumn] >= 0)
            problem = date();
        for (int k = 0; k < 6 && problem.isEmpty(); ++k)
            problem = number(FirstMainColumn + k, draw.main[size_t(k)]);
        if (problem.isEmpty())
            problem = number(BonusColumn, draw.bonus);
        if (!problem.isEmpty())
            return problem;
        std::sort(draw.main.begin(), draw.main.end());
        for (size_t k = 1; k < 6; ++k) {
            if (draw.main[k] == draw.main[k - 1])
                return QStringLiteral("数字 ") + QString::number(draw.main[k]) +
                       QStringLiteral(" が2回あります");
        }
        if (std::find(draw.main.begin(), draw.main.end(), draw.bonus) != draw.main.end())
            return m_columns.name[BonusColumn] + QStringLiteral(" ") + QString::number(draw.bonus) +
                   QStringLiteral(" が本数字と同じです");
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
        value = allDigits(v) ? digitsValue(v) : -1;
        if (value <= 0)
            return m_columns.name[DrawColumn] + quoted(text) +
                   QStringLiteral("が回数の形ではありません（123 または 第123回）");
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
        if (value < 1 || value > 43)
            return m_columns.name[column] + quoted(text) + QStringLiteral("が 1～43 の範囲外です");
        return QString();
    }

    const Columns &m_columns;
    const QStringList &m_fields;
};

QString lineLabel(int line)
{
    return QString::number(line) + QStringLiteral("行目: ");
}

// Finds the columns in the heading row; problems for a missing or doubled one.
Columns readHeading(const Record &heading, QStringList &problems)
{
    Columns columns;
    std::fill(std::begin(columns.index), std::end(columns.index), -1);
    for (int i = 0; i < heading.fields.size(); ++i) {
        const int c = columnOfHeading(normalizedField(heading.fields[i]));
        if (c < 0)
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
    for (int c = 0; c < kColumns; ++c) {
        if (columns.index[c] < 0 && isRequired(c)) {
            const QStringList names = headingsOf(c);
            problems.append(lineLabel(heading.line) + QStringLiteral("見出し") + quoted(names[0]) +
                            QStringLiteral("（または ") + names.mid(1).join(QStringLiteral("、")) +
                            QStringLiteral("）の列がありません"));
        }
    }
    return columns;
}

// The heading row is the first that names a column of the draw number or of a
// number; rows above it (a title, a note) are not read.
qsizetype headingRow(const QList<Record> &records)
{
    for (qsizetype r = 0; r < records.size(); ++r) {
        for (const QString &f : records[r].fields) {
            const int c = columnOfHeading(normalizedField(f));
            if (c >= 0 && c != DateColumn)
                return r;
        }
    }
    return -1;
}

} // namespace

QString PublishedDraw::drawText() const
{
    QString text;
    text.reserve(20);
    for (const int n : main)
        text += numberText(n) + QLatin1Char(',');
    return text + numberText(bonus);
}

QString normalizedField(QStringView text)
{
    QString out = text.trimmed().toString();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    }
    return out;
}

ResultsCsv parseResultsCsv(const QByteArray &bytes)
{
    ResultsCsv csv;
    const QList<Record> records = splitRecords(decodeFileText(bytes));
    const qsizetype h = headingRow(records);
    if (h < 0) {
        csv.problems.append(
                QStringLiteral("当選番号の見出しの行が見つかりません（開催回、日付、第1数字～"
                               "第6数字、BONUS数字 などの見出しの行が要ります）"));
        return csv;
    }
    const Columns columns = readHeading(records[h], csv.problems);
    if (!csv.ok())
        return csv;
    for (qsizetype r = h; r < records.size(); ++r) {
        const Record &record = records[r];
        if (record.unclosedQuote) {
            csv.problems.append(lineLabel(record.line) +
                                QStringLiteral("引用符「\"」が閉じていません"));
            continue;
        }
        if (r == h || isBlank(record))
            continue;
        PublishedDraw draw;
        draw.line = record.line;
        const QString problem = RowReader(columns, record.fields).read(draw);
        if (problem.isEmpty())
            csv.draws.append(draw);
        else
            csv.problems.append(lineLabel(record.line) + problem);
    }
    if (csv.ok() && csv.draws.isEmpty())
        csv.problems.append(QStringLiteral("見出しの行の後に当選番号の行がありません"));
    return csv;
}

} // namespace kz
