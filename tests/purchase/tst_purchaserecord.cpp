// The purchase record: its bytes, the lines it refuses and names, its changes
// under the lock and through a failing disk, its report against counts worked
// out by hand, and the prizes kept beside the history.
#include "../backtest/backtestfixture.h"
#include "base/errortext.h"
#include "base/filewrite.h"
#include "history/drawhistory.h"
#include "history/keptprizes.h"
#include "history/resultscsv.h"
#include "purchase/purchasereport.h"
#include "purchase/purchasestore.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

using namespace kz;

namespace {

// Already in the written form: CRLF, numbers padded to two places, draws ascending, so parsing and
// writing it gives the same bytes. Its 13 tickets split into 8 for draws 1 to 3 and 5 for draw 4.
// The report, the draw texts and the failing-disk test all count on these lines, so a change here
// changes their expected figures too.
const QByteArray kHandRecord = "draw\tunits\tcombination\r\n"
                               "1\t2\t 1, 2, 3,10,11,12\r\n"
                               "1\t1\t 1, 2, 3, 4, 5, 7\r\n"
                               "2\t3\t 1, 2, 3, 4, 5, 6\r\n"
                               "2\t1\t10,11,12,13,20,21\r\n"
                               "3\t1\t20,21,22,23,24,25\r\n"
                               "4\t5\t 1, 2, 3, 4, 5, 6\r\n";

// Holds draws 1 to 3 and no more, which leaves the five tickets of draw 4 in kHandRecord waiting
// for a draw.
DrawHistory handHistory()
{
    return DrawHistory::fromLines(fixtureLines(QStringLiteral("purchase/atarigrp.txt")),
                                  kGame6of43);
}

// The files of the folder, hidden ones (temporaries) included.
QStringList filesIn(const QString &dir)
{
    // Sorting by name gives the list a fixed order, so it can be compared whole. Without the
    // hidden flag a temporary whose name starts with a dot would go unnoticed.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// its namesake runs through once per row. The class has no fields: each test that changes files
// makes its own WorkDir, so no test depends on what an earlier one left behind. The tests go from
// parsing, through changes on disk and the report, to the kept prizes.
class TestPurchaseRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsLooseFormsAndWritesTheOneForm();
    void damagedLinesAreNamed_data();
    void damagedLinesAreNamed();
    void eachGameHasItsFileAndTickets_data();
    void eachGameHasItsFileAndTickets();
    void changesKeepEveryLineInDrawOrder();
    void damagedLineStopsEveryChange();
    void failedWriteLeavesTheRecord_data();
    void failedWriteLeavesTheRecord();
    void drawRange_data();
    void drawRange();
    void reportAgainstTheHandCount();
    void reportOfSevenOfThirtySeven();
    void drawTexts_data();
    void drawTexts();
    void keptPrizesMergeAndKeepTheirBytes();
    void keptPrizesOfSevenOfThirtySeven();
    void damagedKeptPrizesAreLeftAsTheyAre();
    void prizesOfAResultsFile_data();
    void prizesOfAResultsFile();
};

// Reading is lenient and writing is strict: several spellings are accepted, but one comes out.
// Both halves are checked here, since a change rewrites the whole file from the parsed lines.
void TestPurchaseRecord::readsLooseFormsAndWritesTheOneForm()
{
    // As a spreadsheet or an editor may save it: LF, quotes, numbers without
    // their padding, empty cells after the last, a blank line, draws out of order.
    const QByteArray loose = "draw\tunits\tcombination\n"
                             "12\t1\t\"3,11,17,22,30,41\"\n"
                             "\n"
                             "\"9\"\t 2 \t 1, 2, 9,20,33,41\t\t\n"
                             "12\t10\t43,42,41,40,39,38\r\n";
    // The name passed in serves for the problem messages, so the calls below that expect no
    // problem can pass an empty one.
    const PurchaseRecord record = parsePurchaseRecord(loose, kGame6of43, QStringLiteral("k.txt"));
    QVERIFY2(record.ok(), qPrintable(record.problems.join(QLatin1Char('\n'))));
    QCOMPARE(record.lines.size(), 3);
    QCOMPARE(record.lines[0].line, 2);
    QCOMPARE(record.lines[1].line, 4);
    QCOMPARE(record.lines[2].line, 5);
    // Tickets are the sum of the units, not the number of lines: 1 + 2 + 10 = 13 in all, and 1 +
    // 10 = 11 for draw 12.
    QCOMPARE(record.tickets(), 13);
    QCOMPARE(record.tickets(12), 11);
    // Each draw is listed once and in ascending order, although 12 comes first in the file and
    // appears twice.
    QCOMPARE(record.draws(), (QList<int>{9, 12}));
    // Written in the one form, in draw order; the order of a draw's numbers is kept.
    QCOMPARE(purchaseRecordBytes(record.lines), QByteArray("draw\tunits\tcombination\r\n"
                                                           "9\t2\t 1, 2, 9,20,33,41\r\n"
                                                           "12\t1\t 3,11,17,22,30,41\r\n"
                                                           "12\t10\t43,42,41,40,39,38\r\n"));
    // The one form reads back as it is.
    const PurchaseRecord again = parsePurchaseRecord(kHandRecord, kGame6of43, QString());
    QVERIFY(again.ok());
    QCOMPARE(purchaseRecordBytes(again.lines), kHandRecord);
    // Zero bytes are a sound record without purchases; not even the heading is required.
    QVERIFY(parsePurchaseRecord(QByteArray(), kGame6of43, QString()).ok());
}

// Each row is one damaged line without its line end, and the problem text without the file name
// and line number, which the test puts in front.
void TestPurchaseRecord::damagedLinesAreNamed_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");
    // The expected texts are narrow literals holding Japanese, so they are decoded as UTF-8
    // explicitly to become a QString.
    const auto bad = [](const char *name, const char *line, const char *problem) {
        QTest::newRow(name) << QByteArray(line) << QString::fromUtf8(problem);
    };
    bad("two fields", "5\t 1, 2, 3, 4, 5, 6",
        "タブで区切った 3 つの項目 (回、口数、組合せ) ではありません");
    // Extra cells are a problem when something is in them. Empty ones after the third field are
    // accepted, as the loose record above shows.
    bad("four fields", "5\t1\t 1, 2, 3, 4, 5, 6\tx",
        "タブで区切った 3 つの項目 (回、口数、組合せ) ではありません");
    // Fields are split at tabs alone, so this whole line counts as a single field.
    bad("commas", "5,1, 1, 2, 3, 4, 5, 6",
        "タブで区切った 3 つの項目 (回、口数、組合せ) ではありません");
    // The values just outside both ends, 0 and 100000, pin the range of draws at 1 to 99999. Units
    // are pinned the same way below with 0 and 10001.
    bad("draw 0", "0\t1\t 1, 2, 3, 4, 5, 6", "回「0」は 1～99999 の数字ではありません");
    bad("draw too high", "100000\t1\t 1, 2, 3, 4, 5, 6",
        "回「100000」は 1～99999 の数字ではありません");
    bad("draw words", "第5回\t1\t 1, 2, 3, 4, 5, 6", "回「第5回」は 1～99999 の数字ではありません");
    bad("draw negative", "-5\t1\t 1, 2, 3, 4, 5, 6", "回「-5」は 1～99999 の数字ではありません");
    bad("units 0", "5\t0\t 1, 2, 3, 4, 5, 6", "口数「0」は 1～10000 の数字ではありません");
    bad("units too many", "5\t10001\t 1, 2, 3, 4, 5, 6",
        "口数「10001」は 1～10000 の数字ではありません");
    // An empty field is still a field: the line passes the count of three and fails on its units,
    // quoted as an empty pair of brackets.
    bad("units empty", "5\t\t 1, 2, 3, 4, 5, 6", "口数「」は 1～10000 の数字ではありません");
    // The message quotes the combination without its leading space but keeps the spaces inside, so
    // the user can find the text in the file.
    bad("five numbers", "5\t1\t 1, 2, 3, 4, 5",
        "組合せ「1, 2, 3, 4, 5」は 1～43 の異なる 6 個の数字ではありません");
    bad("a number twice", "5\t1\t 1, 2, 3, 4, 5, 5",
        "組合せ「1, 2, 3, 4, 5, 5」は 1～43 の異なる 6 個の数字ではありません");
    bad("44", "5\t1\t 1, 2, 3, 4, 5,44",
        "組合せ「1, 2, 3, 4, 5,44」は 1～43 の異なる 6 個の数字ではありません");
    bad("0 as a number", "5\t1\t 0, 2, 3, 4, 5, 6",
        "組合せ「0, 2, 3, 4, 5, 6」は 1～43 の異なる 6 個の数字ではありません");
    // Spaces may pad a number but do not separate numbers; without commas this is not six numbers.
    bad("spaces between", "5\t1\t1 2 3 4 5 6",
        "組合せ「1 2 3 4 5 6」は 1～43 の異なる 6 個の数字ではありません");
}

void TestPurchaseRecord::damagedLinesAreNamed()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    // The row's line goes between two sound ones as the third line of the file, hence the fixed 3
    // in the expected message.
    const QByteArray bytes = "draw\tunits\tcombination\r\n"
                             "1\t1\t 1, 2, 3, 4, 5, 6\r\n" +
                             line + "\r\n3\t1\t 7, 8, 9,10,11,12\r\n";
    const PurchaseRecord record =
            parsePurchaseRecord(bytes, kGame6of43, QStringLiteral("kounyu.txt"));
    // Comparing the whole list also checks that a line gives one problem and not several, and that
    // its sound neighbours give none.
    QCOMPARE(record.problems, QStringList{QStringLiteral("kounyu.txt 3行目: ") + problem});
    // The lines around it still read.
    QCOMPARE(record.lines.size(), 2);
    QCOMPARE(record.lines[1].draw, 3);
    QCOMPARE(record.lines[1].line, 4);
}

// Each good combination contains the game's highest number, 43, 37 or 31. The bad ones break one
// rule each: 7of37 gets a number one too high, the other two games get one number too many.
void TestPurchaseRecord::eachGameHasItsFileAndTickets_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("problem");
    QTest::newRow("6of43")
            << "6of43"
            << "kounyu.txt"
            << " 1, 2, 3, 4, 5,43"
            << " 1, 2, 3, 4, 5, 6, 7"
            << "組合せ「1, 2, 3, 4, 5, 6, 7」は 1～43 の異なる 6 個の数字ではありません";
    QTest::newRow("7of37")
            << "7of37"
            << "kounyu7.txt"
            << " 1, 2, 3, 4, 5, 6,37"
            << " 1, 2, 3, 4, 5, 6,38"
            << "組合せ「1, 2, 3, 4, 5, 6,38」は 1～37 の異なる 7 個の数字ではありません";
    QTest::newRow("5of31")
            << "5of31"
            << "kounyu5.txt"
            << " 1, 2, 3, 4,31"
            << " 1, 2, 3, 4, 5, 6"
            << "組合せ「1, 2, 3, 4, 5, 6」は 1～31 の異なる 5 個の数字ではありません";
}

void TestPurchaseRecord::eachGameHasItsFileAndTickets()
{
    QFETCH(QString, game);
    QFETCH(QString, file);
    QFETCH(QString, good);
    QFETCH(QString, bad);
    QFETCH(QString, problem);
    const Game &g = *gameById(game.toStdString());
    QCOMPARE(purchaseFileName(g), file);
    const QByteArray bytes = "draw\tunits\tcombination\r\n1\t1\t" + good.toLatin1() + "\r\n1\t1\t" +
                             bad.toLatin1() + "\r\n";
    const PurchaseRecord record = parsePurchaseRecord(bytes, g, file);
    QCOMPARE(record.lines.size(), 1);
    // The good combinations are already padded to two places, so the text kept can be compared
    // with the text given.
    QCOMPARE(record.lines[0].combination, good);
    QCOMPARE(record.problems, QStringList{file + QStringLiteral(" 3行目: ") + problem});
}

// The history path tells the functions which folder to use. No history file exists in this test,
// and changes to the record work all the same.
void TestPurchaseRecord::changesKeepEveryLineInDrawOrder()
{
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    // The empty string in the middle makes no purchase: three texts give two lines, each of draw 7
    // with 2 units.
    QCOMPARE(addPurchases(history, kGame6of43,
                          purchaseLinesOf({QStringLiteral(" 1, 2, 3, 4, 5, 6"), QString(),
                                           QStringLiteral("10,11,12,13,14,15")},
                                          7, 2)),
             QString());
    // Draw 5 is bought after draw 7 but must be written before it; appending to the file would
    // fail the comparison that follows.
    QCOMPARE(addPurchases(history, kGame6of43,
                          purchaseLinesOf({QStringLiteral("20,21,22,23,24,25")}, 5, 1)),
             QString());
    QCOMPARE(readBytes(path), QByteArray("draw\tunits\tcombination\r\n"
                                         "5\t1\t20,21,22,23,24,25\r\n"
                                         "7\t2\t 1, 2, 3, 4, 5, 6\r\n"
                                         "7\t2\t10,11,12,13,14,15\r\n"));
    // Removal counts tickets and not lines: two lines of 2 units each make 4.
    qint64 removed = 0;
    QCOMPARE(removePurchases(history, kGame6of43, 7, &removed), QString());
    QCOMPARE(removed, 4);
    QCOMPARE(readBytes(path),
             QByteArray("draw\tunits\tcombination\r\n5\t1\t20,21,22,23,24,25\r\n"));
    // Removing a draw that has no purchases is refused with a message instead of passing silently.
    // The count is optional and left out here.
    QCOMPARE(removePurchases(history, kGame6of43, 7),
             QStringLiteral("第7回の購入記録はありません。"));
    // The lock is let go after each change, and no temporary is left.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("kounyu.txt")});
}

// A change writes the file anew from the lines that parsed. A damaged line is not among them and
// would be lost with the purchase it stands for, so adding and removing both stop until the user
// has corrected it.
void TestPurchaseRecord::damagedLineStopsEveryChange()
{
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    const QByteArray damaged = "draw\tunits\tcombination\r\n"
                               "5\t1\t20,21,22,23,24,25\r\n"
                               "6\tzwei\t 1, 2, 3, 4, 5, 6\r\n"
                               "7\t1\t 1, 2, 3, 4, 5, 6\r\n";
    QVERIFY(writeBytes(path, damaged));
    // The refusal has two parts: what was not done, then the problem itself, worded as the parser
    // words it.
    const QString expected = QStringLiteral(
            "kounyu.txt に直すべき行があるため、購入記録を変更できません。記録は元のままです。\n"
            "kounyu.txt 3行目: 口数「zwei」は 1～10000 の数字ではありません");
    QCOMPARE(addPurchases(history, kGame6of43,
                          purchaseLinesOf({QStringLiteral(" 7, 8, 9,10,11,12")}, 8, 1)),
             expected);
    // The line of draw 5 is sound, but its removal is refused too, because the damaged line of
    // draw 6 would not survive the rewriting.
    QCOMPARE(removePurchases(history, kGame6of43, 5), expected);
    QCOMPARE(readBytes(path), damaged);
    const PurchaseRead read = readPurchaseRecord(dir.path(), kGame6of43);
    // Two levels of success: the file could be read, so the reading is ok, while the damaged line
    // is reported in the record's problems. The two sound lines remain usable for display and
    // report.
    QVERIFY(read.ok());
    QCOMPARE(read.record.lines.size(), 2);
    QCOMPARE(read.record.problems.size(), 1);
}

// The error is kept as an int because the columns are plain int; the test casts it back to
// OsError. The same EIO is given to the write and to the sync to show that both end as a failed
// write.
void TestPurchaseRecord::failedWriteLeavesTheRecord_data()
{
    QTest::addColumn<int>("failingCall"); // 0 write, 1 sync
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("error");
    QTest::newRow("full disk") << 0 << ENOSPC << int(OsError::DiskFull);
    QTest::newRow("write fails") << 0 << EIO << int(OsError::WriteFailed);
    QTest::newRow("sync fails") << 1 << EIO << int(OsError::WriteFailed);
}

void TestPurchaseRecord::failedWriteLeavesTheRecord()
{
    QFETCH(int, failingCall);
    QFETCH(int, errnoValue);
    QFETCH(int, error);
    WorkDir dir;
    const QString history = dir.file(QStringLiteral("atarigrp.txt"));
    const QString path = dir.file(QStringLiteral("kounyu.txt"));
    QVERIFY(writeBytes(path, kHandRecord));
    // Declared outside the block so that the message outlives the replaced calls.
    QString refusal;
    {
        // Just one of the calls is replaced. In the sync row the bytes are written first and the
        // failure comes later, when there is already something to clean up.
        FileWriteCalls calls;
        if (failingCall == 0)
            calls.write = [errnoValue](int, const char *, qint64) -> qint64 {
                errno = errnoValue;
                return -1;
            };
        else
            calls.sync = [errnoValue](int) {
                errno = errnoValue;
                return -1;
            };
        // Holds for this block only. The replaced calls must be gone before the second
        // addPurchases below, which has to reach the real disk.
        ScopedFileWriteCalls failing(calls);
        refusal = addPurchases(history, kGame6of43,
                               purchaseLinesOf({QStringLiteral(" 7, 8, 9,10,11,12")}, 4, 1));
    }
    QVERIFY2(refusal.startsWith(
                     QStringLiteral("kounyu.txt に書き込めません。記録は元のままです。\n")),
             qPrintable(refusal));
    // The user must learn the cause as well: a full disk and a failed write have different error
    // values, and the refusal carries the text for the row's value.
    QVERIFY2(refusal.contains(errorText(OsError(error))), qPrintable(refusal));
    QCOMPARE(readBytes(path), kHandRecord);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("kounyu.txt")});
    // The next change, on a sound disk, goes through.
    QCOMPARE(addPurchases(history, kGame6of43,
                          purchaseLinesOf({QStringLiteral(" 7, 8, 9,10,11,12")}, 4, 1)),
             QString());
    // The new line goes behind the line that draw 4 already has. As 4 is the highest draw here,
    // the result is the old bytes with one line added.
    QCOMPARE(readBytes(path), kHandRecord + "4\t1\t 7, 8, 9,10,11,12\r\n");
}

// A purchase may be recorded for draws 1 to maxn + 1, the next one being the draw tickets are on
// sale for. With three draws held, 4 passes and 5 is refused; with an empty history the range is
// draw 1 alone.
void TestPurchaseRecord::drawRange_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("maxn");
    QTest::addColumn<QString>("refusal");
    // The part that the refusals share, from the refused number to the last one allowed: 5 against
    // a history of 3 reads 第5, this text, then 4回 and the rest.
    const QString past = QStringLiteral("回は記録できません。記録できるのは第1回～第");
    QTest::newRow("first") << 1 << 3 << QString();
    QTest::newRow("last held") << 3 << 3 << QString();
    QTest::newRow("next") << 4 << 3 << QString();
    QTest::newRow("after next") << 5 << 3
                                << QStringLiteral("第5") + past +
                                           QStringLiteral("4回 (履歴の次の回まで) です。");
    QTest::newRow("0") << 0 << 3
                       << QStringLiteral("第0") + past +
                                  QStringLiteral("4回 (履歴の次の回まで) です。");
    QTest::newRow("empty history") << 1 << 0 << QString();
    QTest::newRow("empty history, 2")
            << 2 << 0
            << QStringLiteral("第2") + past + QStringLiteral("1回 (履歴の次の回まで) です。");
}

void TestPurchaseRecord::drawRange()
{
    QFETCH(int, draw);
    QFETCH(int, maxn);
    QFETCH(QString, refusal);
    QCOMPARE(purchaseDrawRefusal(draw, maxn), refusal);
}

void TestPurchaseRecord::reportAgainstTheHandCount()
{
    // Worked out by hand (tests/fixtures/purchase): draw 1 is 1..6 + 7, draw 2
    // is 10..15 + 16, draw 3 is 20..25 + 26. Draw 1: 2 × 5等 and 1 × 2等;
    // draw 2: 3 × none and 1 × 4等; draw 3: 1等; draw 4 not drawn yet (5
    // tickets). Prizes are known for draws 1 and 2.
    const DrawHistory history = handHistory();
    const PurchaseRecord record = parsePurchaseRecord(kHandRecord, kGame6of43, QString());
    // The prizes are matched against the history, so the table is built from both. The fixture
    // holds draws 1 and 2, with a first prize of 0 in draw 2.
    const PrizeTable prizes = prizeTableOf(
            parseResultsCsv(readBytes(fixturePath(QStringLiteral("purchase/shokin.txt"))),
                            kGame6of43, PrizeColumns::Read),
            history);
    QVERIFY(prizes.ok());
    const PurchaseReport report = purchaseReport(record, history, &prizes);
    QVERIFY(report.ok());
    // Counts draws and not lines: the five lines of draws 1 to 3 are three draws played.
    QCOMPARE(report.walk.played.size(), 3);
    QCOMPARE(report.walk.tickets(), 8);
    QCOMPARE(report.waitingTickets, 5);
    // Wins are counted in tickets, so the one line with 2 units gives two wins of 5等. The array is
    // sized for the game with the most tiers, and the places this game does not use stay 0.
    QCOMPARE(report.walk.wins().tier, (std::array<int, kMaxTiers>{1, 1, 0, 1, 2}));
    QVERIFY(report.money);
    // 8 tickets at 200 yen. The five waiting tickets are left out, but the ticket of draw 3 is
    // included although its prizes are unknown.
    QCOMPARE(report.money->cost, 1600);
    // 2 × 1,000 + 10,000,000 in draw 1, 7,000 in draw 2, draw 3's prizes unknown.
    QCOMPARE(report.money->won, 10009000);
    QCOMPARE(report.money->missingDraws, QList<int>{3});
    // Indexed by tier from 0, so this is 1等. A prize of 0 is known and differs from a missing one:
    // draw 2 is listed here and not among the missing draws.
    QCOMPARE(report.money->zeroPrizeDraws[0], QList<int>{2});
    // 3 × (200,000,000 + 6 × 10,000,000 + 216 × 300,000 + 9,990 × 6,800 + 155,400 × 1,000)
    // + 4 × (6 × 12,000,000 + 216 × 400,000 + 9,990 × 7,000 + 155,400 × 1,000)
    // = 3,179,316,000 over 6,096,454 combinations.
    QCOMPARE(report.money->chance.decimals(4), QStringLiteral("521.5025"));
    // 10,009,000 / 1,600 × 100. The percentage by chance below divides the expected 521.5025 yen
    // by the same 1,600.
    QCOMPARE(report.money->returnPercent.decimals(2), QStringLiteral("625562.50"));
    QCOMPARE(report.money->chanceReturnPercent.decimals(2), QStringLiteral("32.59"));
    // One entry for each draw in the record, the undrawn one included. The record has draws 1 to 4
    // without a gap, so draw n stands at index n - 1 here.
    QCOMPARE(report.draws.size(), 4);
    QCOMPARE(report.draws[0].won, 10002000);
    QCOMPARE(report.draws[1].won, 7000);
    QVERIFY(!report.draws[2].prizesKnown);
    QVERIFY(!report.draws[3].drawn);
    QCOMPARE(purchaseGapTexts(report),
             (QStringList{QStringLiteral("まだ履歴にない回 (照合していません): 4"),
                          QStringLiteral("賞金の分からない回 (0 円として計算): 3"),
                          QStringLiteral("1等の賞金が 0 の回 (0 円として計算): 2")}));
    QCOMPARE(purchaseCheckedText(report),
             QStringLiteral("第1回～第3回の 3 回に、計 8 口 (1,600 円) を買いました。"
                            "まだ抽選前の回の 5 口は数えていません。"));
    // Without prizes: the wins beside chance, and no money.
    const PurchaseReport bare = purchaseReport(record, history, nullptr);
    // Passing no prize table leaves the money part out altogether, which is not the same as
    // winnings of 0 yen.
    QVERIFY(!bare.money);
    QCOMPARE(bare.tiers.size(), 5);
    QCOMPARE(bare.tiers[4].wins, 2);
    // 8 tickets × 155,400 winning combinations / 6,096,454 = 0.203922, where 155,400 is the ways
    // to share exactly three numbers: 20 × 7,770.
    QCOMPARE(bare.tiers[4].expected.decimals(6), QStringLiteral("0.203922"));
    // The two gaps about prizes belong to the money part and disappear with it.
    QCOMPARE(purchaseGapTexts(bare),
             QStringList{QStringLiteral("まだ履歴にない回 (照合していません): 4")});
}

void TestPurchaseRecord::reportOfSevenOfThirtySeven()
{
    // 1..7 drawn with bonus 8 and 9. Three numbers win 6等 only with a bonus
    // number; four win 5等. 300 yen a ticket.
    const DrawHistory history = DrawHistory::fromLines(
            {QStringLiteral("[ 7 ]"), QStringLiteral("第1回= 1, 2, 3, 4, 5, 6, 7, 8, 9")},
            kGame7of37);
    // The first line has three numbers and no bonus, so its 2 tickets win nothing. The second has
    // three and the bonus 9, giving 3 wins of 6等. The third has four, giving 1 win of 5等.
    const PurchaseRecord record = parsePurchaseRecord("draw\tunits\tcombination\r\n"
                                                      "1\t2\t1,2,3,10,11,12,13\r\n"
                                                      "1\t3\t1,2,3,9,11,12,13\r\n"
                                                      "1\t1\t1,2,3,4,11,12,13\r\n",
                                                      kGame7of37, QString());
    QVERIFY(record.ok());
    const PurchaseReport report = purchaseReport(record, history, nullptr);
    QCOMPARE(report.tiers.size(), 6);
    QCOMPARE(report.walk.wins().tier, (std::array<int, kMaxTiers>{0, 0, 0, 0, 1, 3}));
    const QString lines = purchaseReportLines(report);
    QVERIFY2(lines.startsWith(QStringLiteral("draws\t1\ntickets\t6\nspent\t1800\n")),
             qPrintable(lines));
    // The line break in front ties the match to the start of a line, and the tab behind the 3
    // keeps it from matching 30 or more.
    QVERIFY(lines.contains(QStringLiteral("\ntier\t6\t3\t")));
}

// The values 1 to 4 are draws of kHandRecord. The value 5 is no draw but selects a record of its
// own, which is why its text speaks of draw 2.
void TestPurchaseRecord::drawTexts_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("text");
    QTest::newRow("won, prizes known")
            << 1 << QStringLiteral("第1回: 購入 3 口のうち 2等 1 口、5等 2 口、10,002,000 円");
    QTest::newRow("one tier") << 2 << QStringLiteral("第2回: 購入 4 口のうち 4等 1 口、7,000 円");
    QTest::newRow("prizes unknown")
            << 3 << QStringLiteral("第3回: 購入 1 口のうち 1等 1 口（賞金は分かりません）");
    QTest::newRow("not drawn") << 4 << QStringLiteral("第4回: 購入 5 口（まだ抽選前です）");
    QTest::newRow("nothing won") << 5 << QStringLiteral("第2回: 購入 3 口、当選なし");
}

void TestPurchaseRecord::drawTexts()
{
    QFETCH(int, draw);
    QFETCH(QString, text);
    const DrawHistory history = handHistory();
    const PrizeTable prizes = prizeTableOf(
            parseResultsCsv(readBytes(fixturePath(QStringLiteral("purchase/shokin.txt"))),
                            kGame6of43, PrizeColumns::Read),
            history);
    // Case 5 is draw 2 with its losing line only.
    const QByteArray bytes =
            draw == 5 ? QByteArray("draw\tunits\tcombination\r\n2\t3\t 1, 2, 3, 4, 5, 6\r\n")
                      : kHandRecord;
    const PurchaseReport report =
            purchaseReport(parsePurchaseRecord(bytes, kGame6of43, QString()), history, &prizes);
    // The record of case 5 holds a single draw, so its entry is the first whatever the draw's
    // number.
    const int index = draw == 5 ? 0 : draw - 1;
    QCOMPARE(purchasedDrawText(report.draws[index], kGame6of43), text);
}

// Follows one kept file through a first writing, a repetition and a later publication. Prizes are
// merged by draw, and the file comes out the same however the published one was ordered or
// spelled.
void TestPurchaseRecord::keptPrizesMergeAndKeepTheirBytes()
{
    WorkDir dir;
    const QString path = keptPrizesPath(dir.path(), kGame6of43);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("shokin.txt"));
    const QByteArray heading = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                               "1等賞金,2等賞金,3等賞金,4等賞金,5等賞金\r\n";
    // A published file read with its prizes: draws 2 and 1, out of order.
    const ResultsCsv first = parseResultsCsv(
            QStringLiteral("抽せん回,本数字１,本数字２,本数字３,本数字４,本数字５,本数字６,"
                           "ボーナス数字,１等賞金,２等賞金,３等賞金,４等賞金,５等賞金\n"
                           "2,15,10,11,12,13,14,16,該当なし,\"12,000,000円\",400000,7000,1000\n"
                           "1,1,2,3,4,5,6,7,200000000,10000000,300000,6800,1000\n")
                    .toUtf8(),
            kGame6of43, PrizeColumns::Read);
    QVERIFY(first.ok());
    QCOMPARE(keepPublishedPrizes(path, kGame6of43, first.draws),
             QStringLiteral("2 回分の賞金を shokin.txt に記録しました。"));
    // What is normalised on the way: draws and numbers are sorted, full-width headings become the
    // plain ones, 該当なし becomes 0, and the quotes, commas and 円 of an amount are dropped.
    const QByteArray twoDraws = heading + "1,1,2,3,4,5,6,7,200000000,10000000,300000,6800,1000\r\n"
                                          "2,10,11,12,13,14,15,16,0,12000000,400000,7000,1000\r\n";
    // The text is compared before the bytes so that a wrong value shows up readably; the byte
    // comparison after it then checks the encoding.
    QCOMPARE(decodeFileText(readBytes(path)), QString::fromUtf8(twoDraws));
    // Shift-JIS, as the program's other files.
    QCOMPARE(readBytes(path), encodeFileText(QString::fromUtf8(twoDraws)));
    // The kept file is the fixture worked by hand.
    QCOMPARE(readBytes(path), readBytes(fixturePath(QStringLiteral("purchase/shokin.txt"))));
    // The same again changes nothing and says nothing.
    QCOMPARE(keepPublishedPrizes(path, kGame6of43, first.draws), QString());
    // A later file: draw 2 given anew replaces the one kept, draw 3 is added.
    const ResultsCsv later = parseResultsCsv(
            (heading + "3,20,21,22,23,24,25,26,150000000,9000000,250000,6000,1000\r\n"
                       "2,10,11,12,13,14,15,16,0,12000001,400000,7000,1000\r\n"),
            kGame6of43, PrizeColumns::Read);
    QVERIFY(later.ok());
    // The 2 counts the draws changed: draw 2, whose second prize differs by a single yen, and draw
    // 3, which is new. Draw 1 is not in the later file and stays as it was.
    QCOMPARE(keepPublishedPrizes(path, kGame6of43, later.draws),
             QStringLiteral("2 回分の賞金を shokin.txt に記録しました。"));
    QCOMPARE(decodeFileText(readBytes(path)),
             QString::fromUtf8(heading + "1,1,2,3,4,5,6,7,200000000,10000000,300000,6800,1000\r\n"
                                         "2,10,11,12,13,14,15,16,0,12000001,400000,7000,1000\r\n"
                                         "3,20,21,22,23,24,25,26,150000000,9000000,250000,6000,"
                                         "1000\r\n"));
}

void TestPurchaseRecord::keptPrizesOfSevenOfThirtySeven()
{
    WorkDir dir;
    const QString path = keptPrizesPath(dir.path(), kGame7of37);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("shokin7.txt"));
    // Filled in by hand instead of parsed, with the counts this game needs: seven numbers, two
    // bonus numbers and six prizes.
    PublishedDraw d;
    d.game = &kGame7of37;
    d.draw = 600;
    d.main = {2, 5, 9, 14, 20, 31, 37};
    d.bonus = {1, 36};
    d.prizes = {600000000, 7000000, 700000, 9000, 1400, 1000};
    QCOMPARE(keepPublishedPrizes(path, kGame7of37, {d}),
             QStringLiteral("1 回分の賞金を shokin7.txt に記録しました。"));
    QCOMPARE(decodeFileText(readBytes(path)),
             QStringLiteral("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,"
                            "BONUS数字1,BONUS数字2,1等賞金,2等賞金,3等賞金,4等賞金,5等賞金,"
                            "6等賞金\r\n"
                            "600,2,5,9,14,20,31,37,1,36,600000000,7000000,700000,9000,1400,"
                            "1000\r\n"));
    // It reads back as a results file of the game with its prizes.
    const ResultsCsv back = parseResultsCsv(readBytes(path), kGame7of37, PrizeColumns::Read);
    QVERIFY2(back.ok(), qPrintable(back.problems.join(QLatin1Char('\n'))));
    QCOMPARE(back.draws.size(), 1);
    // The numbers and the prizes are compared separately, since a draw can agree in one and differ
    // in the other.
    QVERIFY(back.draws[0].sameNumbers(d));
    QCOMPARE(back.draws[0].prizes, d.prizes);
}

// The kept file follows the rule of the purchase record: one damaged line and nothing is written.
// This holds even though the prizes offered include draw 1, the very draw whose line is damaged.
void TestPurchaseRecord::damagedKeptPrizesAreLeftAsTheyAre()
{
    WorkDir dir;
    const QString path = keptPrizesPath(dir.path(), kGame6of43);
    QByteArray kept = readBytes(fixturePath(QStringLiteral("purchase/shokin.txt")));
    kept.replace(",6800,", ",6800yen?,");
    QVERIFY(writeBytes(path, kept));
    const ResultsCsv csv =
            parseResultsCsv(readBytes(fixturePath(QStringLiteral("purchase/shokin.txt"))),
                            kGame6of43, PrizeColumns::Read);
    const QString note = keepPublishedPrizes(path, kGame6of43, csv.draws);
    QVERIFY2(note.startsWith(QStringLiteral("shokin.txt に直すべき行があるため、賞金は記録して"
                                            "いません（履歴への取り込みは済んでいます）。\n"
                                            "shokin.txt 2行目: ")),
             qPrintable(note));
    QCOMPARE(readBytes(path), kept);
}

// No draws with an empty problem means that the file does not offer the full set of prizes, which
// is no error. A problem is reported when the columns are there but cannot be read.
void TestPurchaseRecord::prizesOfAResultsFile_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("problem");
    const QByteArray heading = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                               "1等賞金,2等賞金,3等賞金,4等賞金,5等賞金\r\n";
    QTest::newRow("every prize column")
            << heading + "1,1,2,3,4,5,6,7,0,10000000,300000,6800,1000\r\n"
            << 1 << QString();
    QTest::newRow("full-width headings")
            << readBytes(fixturePath(QStringLiteral("backtest/prizes_chusen_utf8.csv"))) << 30
            << QString();
    // A first prize alone is not enough to keep; such a file is treated like one without prize
    // columns, and nothing is said about it.
    QTest::newRow("only the first prize")
            << readBytes(fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv"))) << 0
            << QString();
    QTest::newRow("no prize column")
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\r\n"
                          "1,1,2,3,4,5,6,7\r\n")
            << 0 << QString();
    // One unreadable amount drops every draw of the file: draw 1 reads well, yet the count is 0.
    // The dash is refused because no prize has to be written as 0 or 該当なし.
    QTest::newRow("a prize that does not read")
            << heading + "1,1,2,3,4,5,6,7,0,10000000,300000,6800,1000\r\n"
                         "2,10,11,12,13,14,15,16,0,12000000,-,7000,1000\r\n"
            << 0
            << QStringLiteral("賞金の列を読めないため、賞金は記録していません（履歴への取り込みと"
                              "は別です）。\n3行目: 3等賞金「-」が金額の形ではありません"
                              "（105,250,000、0 または 該当なし）");
}

void TestPurchaseRecord::prizesOfAResultsFile()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, draws);
    QFETCH(QString, problem);
    const PublishedPrizes prizes = publishedPrizesOf(csv, kGame6of43);
    QCOMPARE(prizes.draws.size(), draws);
    QCOMPARE(prizes.problem, problem);
}

// Runs without a GUI application, so no display is needed. The moc output has to be included after
// the class because Q_OBJECT stands in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPurchaseRecord)
#include "tst_purchaserecord.moc"
