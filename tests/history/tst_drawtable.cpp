// The draw table keeps a draw written the way the program writes draws as its
// numbers and every other line as its text: either way each line answers as
// its text does (held against a plain reading of the text), tables cut from
// one another share their lines, and the file is read in pieces to the same
// lines as a reading of the whole file.
#include "base/textfile.h"
#include "history/drawhistory.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

// A test with a partner of the same name ending in _data runs once for each row the partner adds;
// the two others run once. The rows carry only inputs and simple expectations, while the tests
// work out the rest from plainLine() or from a reading of the whole file.
class TestDrawTable : public QObject
{
    Q_OBJECT
private slots:
    void linesAnswerAsTheirTexts_data();
    void linesAnswerAsTheirTexts();
    void cutTablesShareTheirLines();
    void drawsCompareByText();
    void pieceReadingGivesTheLinesOfAWholeReading_data();
    void pieceReadingGivesTheLinesOfAWholeReading();
    void pieceReadingRefusesAsTheWholeReading_data();
    void pieceReadingRefusesAsTheWholeReading();
};

namespace {

// What a line's text alone says, read plainly from the text.
struct PlainLine
{
    bool simple = true;
    NumberMask main = 0, bonus = 0, occurs = 0;
    QStringList bonusPieces;
};

// Reads the text by position alone: main number i stands at character 3 * (i - 1) and is two
// characters long, so the fourth one starts at 9 whatever the characters between are. It uses none
// of the table's own parsing, so that a slip there cannot hide on both sides of a comparison.
PlainLine plainLine(const QString &text, const Game &game)
{
    PlainLine p;
    for (int i = 1; i <= game.numbersPerTicket; ++i) {
        const QString pc = text.mid(3 * (i - 1), 2);
        int v = 0;
        // The piece has to equal the two-character text of a number, so " 6" gives 6 while "06" or
        // "6," leaves v at 0.
        for (int n = 1; n <= game.highestNumber; ++n)
            if (pc == numberText(n))
                v = n;
        // A piece that is no number, or one whose bit an earlier piece has set, makes the line not
        // simple. The test has to come before the bit is set below, or every number would look
        // like a repeat of itself.
        if (v == 0 || (p.main >> v & 1))
            p.simple = false;
        p.main |= NumberMask(1) << v;
    }
    // Drops what was gathered from a line that is not simple, including bit 0, which a piece that
    // is no number has set.
    if (!p.simple)
        p.main = 0;
    // With one bonus number the last two characters count, however long the separator before them.
    // With two they stand at fixed places after the main numbers: in 7 of 37 at characters 21 and
    // 24. A piece that is no number of the game is still listed in bonusPieces but adds no bit.
    for (int i = 1; i <= game.bonusPerDraw; ++i) {
        const QString pc = game.bonusPerDraw == 1
                                   ? text.right(2)
                                   : text.mid(3 * (game.numbersPerTicket + i - 1), 2);
        p.bonusPieces << pc;
        for (int n = 1; n <= game.highestNumber; ++n)
            if (pc == numberText(n))
                p.bonus |= NumberMask(1) << n;
    }
    // Searches the whole text and not just the pieces, so a number counts even where it lies
    // across a piece and its separator: "233" holds both 23 and 33.
    for (int n = 1; n <= game.highestNumber; ++n)
        if (text.contains(numberText(n)))
            p.occurs |= NumberMask(1) << n;
    return p;
}

QString gameLine(const char *id)
{
    return QString::fromLatin1(id);
}

// A temporary file of these bytes.
class BytesFile
{
public:
    // The folder member is built before this body runs, so path() can already be used here. The
    // folder goes away with the object, which therefore has to live until the last reading of the
    // file.
    explicit BytesFile(const QByteArray &bytes) { writeBytes(path(), bytes); }
    QString path() const { return m_dir.filePath(QStringLiteral("atarigrp.txt")); }

private:
    QTemporaryDir m_dir;
};

} // namespace

void TestDrawTable::linesAnswerAsTheirTexts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("keptAsNumbers");
    // The third value says whether the line is expected to be stored as numbers, which the test
    // can only see from the memory the table takes. Game and line together make the row's name.
    const auto row = [](const char *game, const char *line, bool numbers) {
        QTest::addRow("%s %s", game, line) << gameLine(game) << QString::fromUtf8(line) << numbers;
    };
    row("6of43", "第1回= 1, 2, 3, 4, 5, 6, 7", true);
    row("6of43", "= 6, 7,19,25,35,39,36", true);
    row("6of43", " 6, 7,19,25,35,39,36", true);
    // The bonus may be smaller than the main numbers; only the six before it have to ascend.
    row("6of43", "第2回=10,20,30,40,41,43, 1", true);
    // Written otherwise: the text is kept.
    row("6of43", "第3回= 7, 6,19,25,35,39,36", false);   // not ascending
    row("6of43", "第3回= 6, 6,19,25,35,39,36", false);   // twice
    row("6of43", "第3回=06, 7,19,25,35,39,36", false);   // "06"
    row("6of43", "第3回= 6, 7,19,25,35,39,  36", false); // a longer separator
    row("6of43", "第3回= 6, 7,19,25,35,39,36 ", false);  // a space after
    row("6of43", "第3回= 6, 7,19,25,35,39", false);      // no bonus
    row("6of43", "第3回= 6, 7,19,25,35,39,44", false);   // a bonus above the highest
    row("6of43", "第3回= 6, 7,19,25,35,39, 7", true);    // the bonus a main number
    row("6of43", "第3回= 6; 7,19,25,35,39,36", false);   // another separator
    row("6of43", "第3回=", false);
    row("6of43", "[ 見出し ]", false);
    row("6of43", "第3回= 6, 7,19,25,35,39,36=1", false); // a second "="
    row("7of37", "第1回= 1, 5, 9,16,20,24,31,35,27", true);
    row("7of37", "第1回= 1, 5, 9,16,20,24,31,27,27", true); // two bonus numbers alike
    row("7of37", "第1回= 1, 5, 9,16,20,24,31,35", false);   // one bonus number
    row("7of37", "第1回= 1, 5, 9,16,20,24,31,35,?", false);
    row("7of37", "第1回= 1, 5, 9,16,20,24,38,35,27", false);
    row("5of31", "第1回= 3,11,17,22,31, 9", true);
    row("5of31", "第1回= 3,11,17,22,31,32", false);
    row("5of31", "第1回= 3,11,17,22,31", false);
}

void TestDrawTable::linesAnswerAsTheirTexts()
{
    QFETCH(QString, game);
    QFETCH(QString, line);
    QFETCH(bool, keptAsNumbers);
    const Game &g = *gameById(game.toStdString());
    const DrawHistory h = DrawHistory::fromLines({QStringLiteral("h"), line}, g);
    const QString text = afterFirstEquals(line);
    QCOMPARE(h.maxn(), 1);
    QCOMPARE(h.drawText(1), text);
    QCOMPARE(h.texts(), (QStringList{QStringLiteral("h"), text}));
    const PlainLine plain = plainLine(text, g);
    QCOMPARE(h.simpleMain(1), plain.simple);
    if (plain.simple)
        QCOMPARE(h.mainMask(1), plain.main);
    QCOMPARE(h.bonusMask(1), plain.bonus);
    QCOMPARE(h.occurrences(1), plain.occurs);
    for (int i = 1; i <= g.bonusPerDraw; ++i)
        QCOMPARE(h.bonusPiece(1, i).toString(), plain.bonusPieces[i - 1]);
    // The loop starts at piece 0 and goes two past the numbers of a draw, so that both ways of
    // keeping a line have to agree with piece() outside the draw as well.
    for (int p = 0; p <= g.numbersPerDraw() + 2; ++p)
        QCOMPARE(h.drawPiece(1, p).toString(), piece(text, p).toString());
    // Numbers alone take ten bytes a line; a kept text takes its characters
    // and more.
    const DrawHistory many = DrawHistory::fromLines(QStringList(1000, line), g);
    // For 1000 lines the border is 16000 bytes: at ten bytes a line numbers stay near 10000. A row
    // with false has to reach the border even where the text after the "=" is empty, as for
    // "第3回=".
    QCOMPARE(many.memoryBytes() < 1000 * 16, keptAsNumbers);
}

void TestDrawTable::cutTablesShareTheirLines()
{
    QStringList lines{QStringLiteral("h")};
    // Every seventh line is damaged, so that tables cut and grown below hold both kinds of line.
    // The first number, k % 30 + 1, runs from 1 to 30 and so stays below the 32 that follows it.
    for (int k = 1; k <= 300; ++k)
        lines << QStringLiteral("第%1回=").arg(k) +
                         (k % 7 ? combo({k % 30 + 1, 32, 33, 34, 35, 36, 40})
                                : QStringLiteral("damaged %1").arg(k));
    const DrawHistory whole = DrawHistory::fromLines(lines, kGame6of43);
    DrawHistory before = whole.upTo(9);
    QCOMPARE(before.maxn(), 9);
    for (int n = 10; n <= 300; ++n) {
        // Takes over the draw that follows the last one of this table, here draw n, so the draws
        // have to be added one by one and in order.
        before.appendNextOf(whole);
        QCOMPARE(before.maxn(), n);
        QCOMPARE(before.drawText(n), afterFirstEquals(lines[n]));
    }
    QCOMPARE(before.texts(), whole.texts());
    // A table of its own, grown from lines of another table, reads the same.
    DrawHistory own = DrawHistory::fromLines(lines.mid(0, 21), kGame6of43);
    // Cut before own grows: the draws added to own afterwards must not show up in cut, which keeps
    // its heading and five draws.
    const DrawHistory cut = own.upTo(5);
    for (int n = 21; n <= 300; ++n)
        own.appendNextOf(whole);
    QCOMPARE(own.texts(), whole.texts());
    QCOMPARE(cut.texts(), whole.texts().mid(0, 6));
    // Cut below its end and grown again from another table.
    DrawHistory regrown = own.upTo(100);
    regrown = DrawHistory(regrown); // still shared with own
    // Draws 101 to 110 are added to a table that shares its first lines with own, which already
    // has draws of those numbers. The last check below shows that own still reads as before.
    for (int n = 101; n <= 110; ++n)
        regrown.appendNextOf(whole);
    QCOMPARE(regrown.texts(), whole.texts().mid(0, 111));
    QCOMPARE(own.texts(), whole.texts());
}

void TestDrawTable::drawsCompareByText()
{
    const QStringList lines{
            QStringLiteral("h1"), QStringLiteral("1=") + combo({1, 2, 3, 4, 5, 6, 7}),
            QStringLiteral("2=damaged"), QStringLiteral("3=") + combo({1, 2, 3, 4, 5, 7, 6})};
    const DrawHistory a = DrawHistory::fromLines(lines, kGame6of43);
    // Another heading and another label before the "=" do not count; only the texts of the draws
    // are compared.
    QStringList other = lines;
    other[0] = QStringLiteral("another heading");
    other[1] = QStringLiteral("第1回=") + combo({1, 2, 3, 4, 5, 6, 7});
    const DrawHistory b = DrawHistory::fromLines(other, kGame6of43);
    QVERIFY(a.sameDrawsAs(b));
    QVERIFY(a.drawsBeginWith(b.upTo(2)));
    QVERIFY(!a.upTo(2).drawsBeginWith(b));
    // A table without draws is a beginning of any table.
    QVERIFY(a.drawsBeginWith(DrawHistory()));
    // One space at the end makes a different text, and the damaged line is compared as it stands.
    other[2] = QStringLiteral("2=damaged ");
    QVERIFY(!a.sameDrawsAs(DrawHistory::fromLines(other, kGame6of43)));
    other[2] = lines[2];
    // Only the bonus of draw 3 changes, from 6 to 8, so the tables differ as a whole but agree
    // again once both are cut to two draws.
    other[3] = QStringLiteral("3=") + combo({1, 2, 3, 4, 5, 7, 8});
    QVERIFY(!a.sameDrawsAs(DrawHistory::fromLines(other, kGame6of43)));
    QVERIFY(a.upTo(2).sameDrawsAs(DrawHistory::fromLines(other, kGame6of43).upTo(2)));
}

void TestDrawTable::pieceReadingGivesTheLinesOfAWholeReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray sjisDraw = QByteArray("\x91\xE6\x31\x89\xF1= 1, 2, 3, 4, 5, 6, 7");
    QTest::newRow("Shift-JIS, CR LF")
            << QByteArray("\x5B\x20\x8C\xA9\x20\x5D\r\n") + sjisDraw + "\r\n" + sjisDraw + "\r\n";
    QTest::newRow("no line end at the end") << QByteArray("h\r\n 1, 2, 3, 4, 5, 6, 7");
    // The lone CR ends " 2, 3", the CR LF behind it ends an empty line and the next LF another, so
    // the file has six lines.
    QTest::newRow("LF, lone CR, CR CR") << QByteArray("h\n 1, 2, 3, 4, 5, 6, 7\r 2, 3\r\r\n\n x");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("a line end alone") << QByteArray("\n");
    QTest::newRow("UTF-8") << QByteArray("見出し\n第1回= 1, 2, 3, 4, 5, 6, 7\n");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFh\r\n1= 1, 2, 3, 4, 5, 6, 7");
    QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFh\r\n");
    QTest::newRow("Shift-JIS cut short") << QByteArray("h\r\n\x91\r\n\x91\xE6\x31= 1\x91");
    // Lines that cross the pieces the file is read in, CR LF cut between
    // them, and characters of two bytes across them.
    for (const int width : {7, 30, 1000}) {
        QByteArray big("h\r\n");
        int k = 0;
        while (big.size() < 700 * 1024) {
            // Two of three lines end in CR LF; where k divides by 3, an odd k ends in a lone CR
            // and an even one in LF, as with 3 and 6. Where k divides by width, that many two-byte
            // characters follow the draw, so a width of 1000 adds 2000 bytes.
            ++k;
            big += "\x91\xE6" + QByteArray::number(k) +
                   "\x89\xF1=" + combo({k % 37 + 1, 38, 39, 40, 41, 42, 43}).toLatin1() +
                   QByteArray(k % width == 0 ? width : 0, '\x82').replace("\x82", "\x82\xA0") +
                   (k % 3   ? "\r\n"
                    : k % 2 ? "\r"
                            : "\n");
        }
        QTest::addRow("large, every %d a long line", width) << big;
    }
}

void TestDrawTable::pieceReadingGivesTheLinesOfAWholeReading()
{
    QFETCH(QByteArray, bytes);
    const BytesFile file(bytes);
    const TextLines whole = readTextLines(file.path());
    QVERIFY(whole.ok());
    const HistoryRead read = readHistoryFile(file.path(), kGame6of43);
    QVERIFY(read.ok());
    QVERIFY(read.exists);
    const DrawHistory expected = DrawHistory::fromLines(whole.lines, kGame6of43);
    QCOMPARE(read.history.maxn(), expected.maxn());
    QCOMPARE(read.history.texts(), expected.texts());
    // Starts at 0, so the heading has to give the same answers too.
    for (int k = 0; k <= expected.maxn(); ++k) {
        QCOMPARE(read.history.simpleMain(k), expected.simpleMain(k));
        QCOMPARE(read.history.mainMask(k), expected.mainMask(k));
        QCOMPARE(read.history.occurrences(k), expected.occurrences(k));
    }
}

void TestDrawTable::pieceReadingRefusesAsTheWholeReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << QByteArray() << int(OsError::EmptyFile);
    QTest::newRow("a mark alone") << QByteArray("\xEF\xBB\xBF") << int(OsError::EmptyFile);
    QTest::newRow("a line too long") << QByteArray("h\r\n") + QByteArray(kMaxLineBytes + 1, 'x')
                                     << int(OsError::LineTooLong);
    // The limit counts the bytes of the line without its CR LF: exactly kMaxLineBytes are read,
    // one more is refused.
    QTest::newRow("a line just long enough")
            << QByteArray("h\r\n") + QByteArray(kMaxLineBytes, 'x') + "\r\n"
            << int(OsError::None);
}

void TestDrawTable::pieceReadingRefusesAsTheWholeReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const BytesFile file(bytes);
    const HistoryRead read = readHistoryFile(file.path(), kGame6of43);
    QCOMPARE(int(read.error), error);
    // The lines can be compared with texts() directly because the accepted row has no "=" that
    // would be cut off with a label. A refused file leaves no table at all, not even the heading
    // that came before the long line.
    if (error == int(OsError::None))
        QCOMPARE(read.history.texts(), readTextLines(file.path()).lines);
    else
        QVERIFY(read.history.isEmpty());
}

QTEST_GUILESS_MAIN(TestDrawTable)
#include "tst_drawtable.moc"
