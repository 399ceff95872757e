// The text rules of the sheet's copy and paste: the copy text, the clean-up of
// a pasted text, the first-number rule of a line, and the line-by-line passes.
#include "sheet/sheetpaste.h"
#include "testutil.h"

#include <QTest>

#include <random>

using namespace kz;

namespace {

const QString kHeader = QStringLiteral("組合せデータ");
const QString C1 = QStringLiteral(" 3,11,17,25,38,43");
const QString C2 = QStringLiteral(" 1, 5,12,20,33,41");
const QString C3 = QStringLiteral("10,20,30,40,41,42");
const QString CRLF = QStringLiteral("\r\n");

QStringList repeated(const QString &line, int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << line;
    return rows;
}

// Step-by-step forms of the rules, on whole strings, with the positions
// counted from 1: the commands work on positions and views instead, and must
// give the same texts.
QString literalCopyText(QString t)
{
    const qsizetype length = t.size();
    for (qsizetype i = 1; i <= length; ++i) {
        const qsizetype p = t.indexOf(QLatin1Char('\r'), i - 1) + 1;
        if (p >= 3) {
            t.insert(p, QLatin1Char('\n'));
            i = p + 1;
        }
    }
    return t + CRLF;
}

QString literalCleanUp(QString t)
{
    if (t.startsWith(CRLF))
        t.remove(0, 2);
    const qsizetype length = t.size();
    for (qsizetype i = 1; i <= length; ++i) {
        if (i == 1 && t.startsWith(CRLF))
            t.remove(0, 2);
        if (t.mid(i - 1, 4) == CRLF + CRLF) {
            t.remove(i, 2);
            --i;
        }
    }
    if (t.startsWith(QLatin1Char(',')))
        t.remove(0, 1);
    return t;
}

// The first-comma rule; false when the text has no comma.
bool literalFirstNumber(QString &text)
{
    const qsizetype c = text.indexOf(QLatin1Char(',')) + 1;
    if (c >= 3)
        text = text.mid(c - 3);
    else if (c == 2)
        text.prepend(QLatin1Char(' '));
    else if (c == 1) {
        text.remove(0, 1);
        if (text.indexOf(QLatin1Char(',')) == 1)
            text.prepend(QLatin1Char(' '));
    }
    return c > 0;
}

void literalPaste(const QString &text, int r, SheetColumn &rows)
{
    const QString t = literalCleanUp(text);
    QString rest = t;
    for (qsizetype k = 1; k <= t.size(); ++k) {
        const qsizetype p = k <= rest.size() ? rest.indexOf(QLatin1Char('\r'), k - 1) + 1 : 0;
        if (r <= 10 && p >= 2) {
            rows[size_t(r)] = rest.left(p - 1);
            if (!literalFirstNumber(rows[size_t(r)]))
                --r;
            rest = rest.mid(p + 1);
            if (!rows[size_t(r)].isEmpty())
                ++r;
        } else if (r <= 10 && p == 0) {
            QString line = rest;
            if (literalFirstNumber(line))
                rows[size_t(r)] = line;
        }
        if (r == 11)
            break;
    }
}

QString randomText(std::mt19937 &gen)
{
    static const QStringList parts{C1,
                                   C2,
                                   QStringLiteral("3,11,17"),
                                   QStringLiteral("A\t"),
                                   QStringLiteral("\r\n"),
                                   QStringLiteral("\r\n\r\n"),
                                   QStringLiteral("\r"),
                                   QStringLiteral("\n"),
                                   QStringLiteral(","),
                                   QStringLiteral(" "),
                                   QStringLiteral("7"),
                                   QStringLiteral("12"),
                                   QStringLiteral("ab"),
                                   QStringLiteral("組合せ")};
    QString text;
    const int count = int(gen() % 30);
    for (int i = 0; i < count; ++i)
        text += parts[int(gen() % parts.size())];
    return text;
}

} // namespace

class TestSheetPaste : public QObject
{
    Q_OBJECT

private slots:
    void copyText_data();
    void copyText();
    void cleanUp_data();
    void cleanUp();
    void firstNumber_data();
    void firstNumber();
    void paste_data();
    void paste();
    void pasteOfOwnCopyRestoresRows_data();
    void pasteOfOwnCopyRestoresRows();
    void hugeTextsFinish();
    void sameAsStepByStep();
};

void TestSheetPaste::copyText_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty selection") << QString() << CRLF;
    QTest::newRow("one row") << C1 << C1 + CRLF;
    QTest::newRow("three rows, 57 characters")
            << C1 + u'\r' + C2 + u'\r' + C3 << C1 + CRLF + C2 + CRLF + C3 + CRLF;
    QTest::newRow("first row empty keeps a lone CR")
            << u'\r' + C1 + u'\r' + C2 << u'\r' + C1 + CRLF + C2 + CRLF;
    QTest::newRow("first row of one character keeps a lone CR")
            << QStringLiteral("x\r") + C1 << QStringLiteral("x\r") + C1 + CRLF;
    QTest::newRow("first row of two characters")
            << QStringLiteral("xy\r") + C1 << QStringLiteral("xy\r\n") + C1 + CRLF;
    QTest::newRow("two empty rows first")
            << QStringLiteral("\r\r") + C1 << QStringLiteral("\r\r") + C1 + CRLF;
    // The scan ends at the Clip's own length, though the LFs put in push the
    // last CRs beyond it.
    QTest::newRow("scan ends at the first length")
            << QStringLiteral("\r\r\r\r") << QStringLiteral("\r\r\r\n\r\r\n");
    QTest::newRow("three empty rows") << QStringLiteral("\r\r") << QStringLiteral("\r\r\r\n");
    QTest::newRow("short rows") << QStringLiteral("a\rb\rc\rd")
                                << QStringLiteral("a\rb\r\nc\r\nd\r\n");
    QTest::newRow("a row holding a LF gets another")
            << QStringLiteral("a\nb\rc") << QStringLiteral("a\nb\r\nc\r\n");
    QTest::newRow("cells joined by a tab stay")
            << QStringLiteral("A\t") + C1 + QStringLiteral("\rB\t") + C2
            << QStringLiteral("A\t") + C1 + QStringLiteral("\r\nB\t") + C2 + CRLF;
}

void TestSheetPaste::copyText()
{
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    QCOMPARE(sheetCopyText(clip), expected);
}

void TestSheetPaste::cleanUp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a line break alone") << QStringLiteral("\r\n") << QString();
    QTest::newRow("leading line break") << QStringLiteral("\r\na") << QStringLiteral("a");
    // The first position is looked at again after each merge, and drops a
    // leading line break each time: an odd count of leading line breaks
    // beyond two leaves one.
    QTest::newRow("two leading line breaks") << QStringLiteral("\r\n\r\na") << QStringLiteral("a");
    QTest::newRow("three leading line breaks")
            << QStringLiteral("\r\n\r\n\r\na") << QStringLiteral("\r\na");
    QTest::newRow("four leading line breaks")
            << QStringLiteral("\r\n\r\n\r\n\r\na") << QStringLiteral("a");
    QTest::newRow("five leading line breaks")
            << QStringLiteral("\r\n\r\n\r\n\r\n\r\na") << QStringLiteral("\r\na");
    QTest::newRow("blank line") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("many blank lines") << QStringLiteral("a\r\n\r\n\r\n\r\n\r\nb\r\n\r\nc\r\n\r\n")
                                      << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("lone CR before a blank line")
            << QStringLiteral("a\r\r\n\r\nb") << QStringLiteral("a\r\r\nb");
    QTest::newRow("LF then two line breaks")
            << QStringLiteral("a\n\r\n\r\nb") << QStringLiteral("a\n\r\nb");
    QTest::newRow("LF between line breaks stays")
            << QStringLiteral("a\r\n\n\r\nb") << QStringLiteral("a\r\n\n\r\nb");
    QTest::newRow("lone CRs stay") << QStringLiteral("\ra\r\rb") << QStringLiteral("\ra\r\rb");
    QTest::newRow("LF line ends stay") << QStringLiteral("a\n\nb\n") << QStringLiteral("a\n\nb\n");
    QTest::newRow("leading comma") << QStringLiteral(",3,11") << QStringLiteral("3,11");
    QTest::newRow("only one leading comma goes") << QStringLiteral(",,3") << QStringLiteral(",3");
    QTest::newRow("comma after the leading line break")
            << QStringLiteral("\r\n,3,11") << QStringLiteral("3,11");
    QTest::newRow("comma after a label stays") << QStringLiteral("A,3") << QStringLiteral("A,3");
}

void TestSheetPaste::cleanUp()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cleanPastedText(text), expected);
}

void TestSheetPaste::firstNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("hasComma");

    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("heading") << QStringLiteral("組合せデータ") << QStringLiteral("組合せデータ")
                             << false;
    QTest::newRow("combination text") << C1 << C1 << true;
    QTest::newRow("two-digit first") << C3 << C3 << true;
    QTest::newRow("one-digit first") << QStringLiteral("3,11,17,25,38,43") << C1 << true;
    QTest::newRow("later one-digit numbers stay")
            << QStringLiteral("5,6,7,8,9,10") << QStringLiteral(" 5,6,7,8,9,10") << true;
    QTest::newRow("label and tab") << QStringLiteral("A\t") + C1 << C1 << true;
    QTest::newRow("label, tab, one digit")
            << QStringLiteral("A\t3,11") << QStringLiteral("\t3,11") << true;
    QTest::newRow("text before a number")
            << QStringLiteral("xyz12,3") << QStringLiteral("12,3") << true;
    QTest::newRow("leading comma, one digit")
            << QStringLiteral(",3,11") << QStringLiteral(" 3,11") << true;
    QTest::newRow("leading comma, two digits")
            << QStringLiteral(",13,11") << QStringLiteral("13,11") << true;
    QTest::newRow("leading comma, no other") << QStringLiteral(",5") << QStringLiteral("5") << true;
    QTest::newRow("two commas") << QStringLiteral(",,") << QStringLiteral(",") << true;
    QTest::newRow("comma second") << QStringLiteral("a,b") << QStringLiteral(" a,b") << true;
    QTest::newRow("line feeds before") << QStringLiteral("\n") + C2 << C2 << true;
}

void TestSheetPaste::firstNumber()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(bool, hasComma);
    const PastedLine result = normalisePastedLine(line);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.hasComma, hasComma);
}

void TestSheetPaste::paste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const QString three = C1 + CRLF + C2 + CRLF + C3 + CRLF;
    const QString heading = QStringLiteral("組合せ") + CRLF;

    QTest::newRow("three lines at A") << three << 1 << tenRows({}) << tenRows({C1, C2, C3});
    QTest::newRow("three lines at I drop the third")
            << three << 9 << tenRows({}) << tenRows({{}, {}, {}, {}, {}, {}, {}, {}, C1, C2});
    QTest::newRow("three lines at J")
            << three << 10 << tenRows({QStringLiteral("x")})
            << tenRows({QStringLiteral("x"), {}, {}, {}, {}, {}, {}, {}, {}, C1});
    QTest::newRow("overwrites filled rows")
            << C1 + CRLF << 2 << tenRows({C3, C3, C3}) << tenRows({C3, C1, C3});
    QTest::newRow("last line without a line end")
            << C1 + CRLF + C2 << 1 << tenRows({}) << tenRows({C1, C2});
    QTest::newRow("label and tab") << QStringLiteral("A\t") + C1 + QStringLiteral("\r\nB\t") + C2
                                   << 1 << tenRows({}) << tenRows({C1, C2});
    QTest::newRow("one-digit first numbers")
            << QStringLiteral("3,11,17,25,38,43\r\n5,6,7,8,9,10\r\n") << 1 << tenRows({})
            << tenRows({C1, QStringLiteral(" 5,6,7,8,9,10")});
    QTest::newRow("leading comma of the text")
            << QStringLiteral(",3,11,17,25,38,43\r\n") << 1 << tenRows({}) << tenRows({C1});
    QTest::newRow("leading comma of a later line")
            << C3 + QStringLiteral("\r\n,3,11,17,25,38,43\r\n") << 1 << tenRows({})
            << tenRows({C3, C1});
    QTest::newRow("leading comma of the last line")
            << C3 + QStringLiteral("\r\n,5,6,7,8,9,10") << 1 << tenRows({})
            << tenRows({C3, QStringLiteral(" 5,6,7,8,9,10")});
    QTest::newRow("blank lines skipped")
            << C1 + QStringLiteral("\r\n\r\n\r\n") + C2 + QStringLiteral("\r\n\r\n") + C3 << 1
            << tenRows({}) << tenRows({C1, C2, C3});
    QTest::newRow("leading blank lines") << QStringLiteral("\r\n\r\n") + C1 + CRLF << 4
                                         << tenRows({}) << tenRows({{}, {}, {}, C1});
    QTest::newRow("heading at A") << heading + C1 + CRLF + C2 + CRLF << 1 << tenRows({})
                                  << tenRows({C1, C2});
    QTest::newRow("heading at E, D empty")
            << heading + C1 + CRLF + C2 + CRLF << 5 << tenRows({}) << tenRows({{}, {}, {}, C1, C2});
    QTest::newRow("heading at E, D filled")
            << heading + C1 + CRLF + C2 + CRLF << 5 << tenRows({{}, {}, {}, C3})
            << tenRows({{}, {}, {}, C3, C1, C2});
    QTest::newRow("heading alone at E, D empty")
            << heading << 5 << tenRows({}) << tenRows({{}, {}, {}, {}, QStringLiteral("組合せ")});
    QTest::newRow("line without comma between") << C1 + QStringLiteral("\r\nxyz\r\n") + C2 + CRLF
                                                << 1 << tenRows({}) << tenRows({C1, C2});
    QTest::newRow("line without comma, no line end")
            << QStringLiteral("abc") << 3 << tenRows({C1}) << tenRows({C1});
    QTest::newRow("line without comma, line end") << QStringLiteral("abc\r\n") << 3 << tenRows({C1})
                                                  << tenRows({C1, {}, QStringLiteral("abc")});
    QTest::newRow("heading then comma line")
            << QStringLiteral("abc\r\n,7,8,9,10,11,12") << 1 << tenRows({})
            << tenRows({QStringLiteral(" 7,8,9,10,11,12")});
    QTest::newRow("LF line ends: one row") << C1 + u'\n' + C2 + u'\n' << 2 << tenRows({})
                                           << tenRows({{}, C1 + u'\n' + C2 + u'\n'});
    QTest::newRow("LF line ends after a label") << QStringLiteral("A\t") + C1 + u'\n' + C2 << 1
                                                << tenRows({}) << tenRows({C1 + u'\n' + C2});
    QTest::newRow("empty text") << QString() << 1 << tenRows({C1, C2}) << tenRows({C1, C2});
    QTest::newRow("line breaks only")
            << QStringLiteral("\r\n\r\n\r\n") << 1 << tenRows({C1}) << tenRows({C1});
    QTest::newRow("lone CR alone") << QStringLiteral("\r") << 1 << tenRows({C1}) << tenRows({C1});
    QTest::newRow("eleven lines fill A to J") << repeated(C1, 10).join(CRLF) + CRLF + C3 + CRLF << 1
                                              << tenRows({}) << repeated(C1, 10);
    // Pass k looks for the end of its line from character k on: once k passes
    // the length of a line, that line is joined to the one after it.
    QTest::newRow("short lines are joined late")
            << repeated(QStringLiteral("1,2,3"), 10).join(CRLF) + CRLF << 1 << tenRows({})
            << tenRows({QStringLiteral(" 1,2,3"), QStringLiteral(" 1,2,3"),
                        QStringLiteral(" 1,2,3"), QStringLiteral(" 1,2,3"),
                        QStringLiteral(" 1,2,3"), QStringLiteral(" 1,2,3"),
                        QStringLiteral(" 1,2,3\r\n1,2,3"), QStringLiteral(" 1,2,3\r\n1,2,3")});
    QTest::newRow("short line joined, prefix cut")
            << C1 + CRLF + C2 + QStringLiteral("\r\na\r\n") + C3 + CRLF << 1 << tenRows({})
            << tenRows({C1, C2, C3});
    // A lone CR ends a line, and the character after it is dropped with it.
    QTest::newRow("lone CR line ends") << C1 + u'\r' + C2 + u'\r' + C3 + u'\r' << 1 << tenRows({})
                                       << tenRows({C1, C2, QStringLiteral(" 0,20,30,40,41,42")});
    QTest::newRow("CR CR LF line end")
            << C1 + QStringLiteral("\r\r\n") + C2 + CRLF << 1 << tenRows({}) << tenRows({C1, C2});
    QTest::newRow("text beginning with a lone CR")
            << u'\r' + C1 + CRLF + C2 + CRLF << 3 << tenRows({}) << tenRows({{}, {}, C1, C2});
    QTest::newRow("tab-separated line") << QStringLiteral("3\t11\t17\r\n") << 1 << tenRows({})
                                        << tenRows({QStringLiteral("3\t11\t17")});
    QTest::newRow("three leading line breaks keep a LF")
            << QStringLiteral("\r\n\r\n\r\n3,11,17,25,38,43\r\n") << 1 << tenRows({})
            << tenRows({QStringLiteral("\n3,11,17,25,38,43")});
    QTest::newRow("four leading line breaks")
            << QStringLiteral("\r\n\r\n\r\n\r\n3,11,17,25,38,43\r\n") << 1 << tenRows({})
            << tenRows({C1});
}

void TestSheetPaste::paste()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    SheetColumn column;
    column[0] = kHeader;
    for (int k = 1; k <= 10; ++k)
        column[size_t(k)] = before[k - 1];
    pasteIntoSheet(text, row, column);
    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << column[size_t(k)];
    QCOMPARE(rows, after);
    QCOMPARE(column[0], kHeader);
}

void TestSheetPaste::pasteOfOwnCopyRestoresRows_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three rows at A") << QStringList{C1, C2, C3} << 1 << tenRows({C1, C2, C3});
    QTest::newRow("first row empty, at E")
            << QStringList{QString(), C1, C2} << 5 << tenRows({{}, {}, {}, {}, C1, C2});
    QTest::newRow("ten rows") << repeated(C2, 10) << 1 << repeated(C2, 10);
    QTest::newRow("one row at J") << QStringList{C3} << 10
                                  << tenRows({{}, {}, {}, {}, {}, {}, {}, {}, {}, C3});
}

void TestSheetPaste::pasteOfOwnCopyRestoresRows()
{
    QFETCH(QStringList, selected);
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    SheetColumn column;
    column[0] = kHeader;
    pasteIntoSheet(sheetCopyText(selected.join(u'\r')), row, column);
    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << column[size_t(k)];
    QCOMPARE(rows, expected);
}

void TestSheetPaste::hugeTextsFinish()
{
    // Outside text of any size: the passes stop when the text is used up, and
    // the clean-up does not go back over what it has done.
    QString blank = C1;
    for (int i = 0; i < 200000; ++i)
        blank += CRLF;
    blank += C2;
    QCOMPARE(cleanPastedText(blank), C1 + CRLF + C2);

    QString lines;
    for (int i = 0; i < 100000; ++i)
        lines += QStringLiteral("x\r\n");
    SheetColumn column;
    column[0] = kHeader;
    pasteIntoSheet(lines, 1, column);
    QVERIFY(column[1].startsWith(QLatin1Char('x')));
    QCOMPARE(column[0], kHeader);
    QVERIFY(column[2].isEmpty());
}

void TestSheetPaste::sameAsStepByStep()
{
    std::mt19937 gen(4242);
    for (int round = 0; round < 5000; ++round) {
        const QString text = randomText(gen);
        QCOMPARE(cleanPastedText(text), literalCleanUp(text));
        QCOMPARE(sheetCopyText(text), literalCopyText(text));

        SheetColumn column;
        column[0] = kHeader;
        for (int k = 1; k <= 10; ++k)
            column[size_t(k)] = gen() % 3 == 0 ? C3 : QString();
        SheetColumn expected = column;
        const int row = 1 + int(gen() % 10);
        pasteIntoSheet(text, row, column);
        literalPaste(text, row, expected);
        for (int k = 0; k <= 10; ++k) {
            if (column[size_t(k)] != expected[size_t(k)])
                QFAIL(qPrintable(
                        QStringLiteral("row %1 after pasting %2 at %3")
                                .arg(k)
                                .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()))
                                .arg(row)));
        }
    }
}

QTEST_GUILESS_MAIN(TestSheetPaste)
#include "tst_sheetpaste.moc"
