// kazumiru-cli purchase: the report of a record worked out by hand, the
// record's bytes after adding and removing, the refusals and their statuses,
// programs adding at once; the prizes the import keeps and the backtest reads.
#include "../backtest/backtestfixture.h"
#include "cli/cli.h"
#include "purchase/purchaserecord.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace kz;

namespace {

// Result of one command run through cli(). The code starts at -1, so a Run that was never filled
// cannot pass for a success.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Runs the command inside the test process through runCli. No --dir is passed, so a test must have
// set up its WorkDir first, and file names such as sheet.txt are given relative to it. Both
// streams are decoded as UTF-8, which lets the tests compare text instead of bytes.
Run cli(const QStringList &arguments)
{
    CliStreams streams;
    Run run;
    run.code = runCli(arguments, streams);
    run.out = QString::fromUtf8(streams.out);
    run.err = QString::fromUtf8(streams.err);
    return run;
}

// Copies files of tests/fixtures/purchase into the working folder.
void copyFixtures(const WorkDir &dir, const QStringList &names)
{
    // QFile::copy refuses to overwrite, so an older copy is removed first and a test may call this
    // again for the same name.
    for (const QString &name : names) {
        QFile::remove(dir.file(name));
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("purchase/") + name), dir.file(name)));
    }
}

// Last line of the messages that end in ExitUsage. The ExitRefused messages in refusals_data() do
// not carry it, because there the command line was well formed and the data was not.
const QString kUseHelp = QStringLiteral("使い方は kazumiru-cli purchase --help で。\n");

} // namespace

// Each test slot builds its own WorkDir, so no record passes from one slot to the next and their
// order does not matter. Most commands run in this process through cli(); the two slots about
// locking and killing start the real program, since they need separate processes.
class TestPurchaseCli : public QObject
{
    Q_OBJECT
private slots:
    void reportIsTheHandCount();
    void reportWithoutPrizesOrRecord();
    void addListRemoveKeepTheBytes();
    void refusals_data();
    void refusals();
    void damagedLineIsNamedAndKept();
    void programsAddingAtOnceAllLand();
    void killedWhileAddingLeavesTheRecordWhole();
    void importKeepsThePrizesForTheBacktest();
};

void TestPurchaseCli::reportIsTheHandCount()
{
    WorkDir dir;
    // All three inputs are present here: the history, the record and the prizes. Leaving out
    // kounyu.txt or shokin.txt changes the report, as reportWithoutPrizesOrRecord() shows.
    copyFixtures(dir, {"atarigrp.txt", "kounyu.txt", "shokin.txt"});
    const Run run = cli({QStringLiteral("purchase"), QStringLiteral("report")});
    QCOMPARE(run.code, int(ExitOk));
    QCOMPARE(run.out.toUtf8(), readBytes(dataPath(QStringLiteral("purchase/report_hand.txt"))));
    // Gaps in the data do not fail the report. They are told on standard error, one line for each
    // kind with the draws concerned, so standard output stays exactly the table. Draw 4 is the one
    // after the history's last, so its tickets have nothing to be checked against yet.
    QCOMPARE(run.err, QStringLiteral("まだ履歴にない回 (照合していません): 4\n"
                                     "賞金の分からない回 (0 円として計算): 3\n"
                                     "1等の賞金が 0 の回 (0 円として計算): 2\n"));
}

void TestPurchaseCli::reportWithoutPrizesOrRecord()
{
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt"});
    // No record: nothing bought, nothing expected.
    Run run = cli({QStringLiteral("purchase"), QStringLiteral("report")});
    QCOMPARE(run.code, int(ExitOk));
    // All five tiers are printed even when nothing was bought, so a script reading the report
    // finds the same rows with zeros.
    QCOMPARE(run.out, QStringLiteral("draws\t0\ntickets\t0\nspent\t0\n"
                                     "tier\t1\t0\t0.000000\t0\t0\ntier\t2\t0\t0.000000\t0\t0\n"
                                     "tier\t3\t0\t0.000000\t0\t0\ntier\t4\t0\t0.000000\t0\t0\n"
                                     "tier\t5\t0\t0.000000\t0\t0\n"));
    QCOMPARE(run.err, QString());
    // The record without prizes: the wins beside chance only.
    copyFixtures(dir, {"kounyu.txt"});
    run = cli({QStringLiteral("purchase"), QStringLiteral("report")});
    QCOMPARE(run.code, int(ExitOk));
    // The expected text is cut from the full hand count: section() keeps what stands before the
    // first "won" line. The money lines fall away without prizes, and the waiting line follows
    // directly.
    const QString hand =
            QString::fromUtf8(readBytes(dataPath(QStringLiteral("purchase/report_hand.txt"))));
    QCOMPARE(run.out, hand.section(QStringLiteral("won\t"), 0, 0) + QStringLiteral("waiting\t5\n"));
    // Only the note about draw 4 remains. The two notes about prizes seen in
    // reportIsTheHandCount() need a prize file to be measured against.
    QCOMPARE(run.err, QStringLiteral("まだ履歴にない回 (照合していません): 4\n"));
}

void TestPurchaseCli::addListRemoveKeepTheBytes()
{
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt", "sheet.txt"});
    // The three adds go to draws 2, 4 and 1 in that order, so the record has to place a later
    // purchase before earlier ones.
    Run run = cli({QStringLiteral("purchase"), QStringLiteral("add"), QStringLiteral("--draw"),
                   QStringLiteral("2"), QStringLiteral("--units"), QStringLiteral("3"),
                   QStringLiteral("sheet.txt")});
    QCOMPARE(run.code, int(ExitOk));
    // The message counts rows and tickets apart: the sheet has 3 combinations, and 3 units of each
    // make 9 tickets.
    QCOMPARE(run.err, QStringLiteral("第2回に 3 組 9 口を記録しました。\n"));
    // Without --draw: the draw after the history's last.
    run = cli({QStringLiteral("purchase"), QStringLiteral("add"), QStringLiteral("sheet.txt")});
    QCOMPARE(run.code, int(ExitOk));
    // Without --units each combination counts once, so 3 combinations are 3 tickets.
    QCOMPARE(run.err, QStringLiteral("第4回に 3 組 3 口を記録しました。\n"));
    run = cli({QStringLiteral("purchase"), QStringLiteral("add"), QStringLiteral("--draw"),
               QStringLiteral("1"), QStringLiteral("sheet.txt")});
    QCOMPARE(run.code, int(ExitOk));
    QCOMPARE(readBytes(dir.file(QStringLiteral("kounyu.txt"))),
             readBytes(dataPath(QStringLiteral("purchase/kounyu_added.txt"))));
    run = cli({QStringLiteral("purchase"), QStringLiteral("list")});
    QCOMPARE(run.code, int(ExitOk));
    // Draw 1 was added last and is listed first: the rows go by draw, not by time of adding.
    // Within a draw they keep the order of the sheet. The list has no heading line and ends its
    // lines with a bare newline, unlike the file.
    QCOMPARE(run.out, QStringLiteral("1\t1\t 1, 2, 3,10,11,12\n"
                                     "1\t1\t 1, 2, 3, 4, 5, 7\n"
                                     "1\t1\t20,21,22,23,24,25\n"
                                     "2\t3\t 1, 2, 3,10,11,12\n"
                                     "2\t3\t 1, 2, 3, 4, 5, 7\n"
                                     "2\t3\t20,21,22,23,24,25\n"
                                     "4\t1\t 1, 2, 3,10,11,12\n"
                                     "4\t1\t 1, 2, 3, 4, 5, 7\n"
                                     "4\t1\t20,21,22,23,24,25\n"));
    run = cli({QStringLiteral("purchase"), QStringLiteral("remove"), QStringLiteral("--draw"),
               QStringLiteral("2")});
    QCOMPARE(run.code, int(ExitOk));
    // The count told is in tickets, not lines: three lines of 3 units each are 9.
    QCOMPARE(run.err, QStringLiteral("第2回の 9 口の記録を消しました。\n"));
    // Removing takes out the lines of draw 2 and nothing else: the heading, the CRLF line ends and
    // the padding inside the combinations must come through unchanged.
    QCOMPARE(readBytes(dir.file(QStringLiteral("kounyu.txt"))),
             QByteArray("draw\tunits\tcombination\r\n"
                        "1\t1\t 1, 2, 3,10,11,12\r\n"
                        "1\t1\t 1, 2, 3, 4, 5, 7\r\n"
                        "1\t1\t20,21,22,23,24,25\r\n"
                        "4\t1\t 1, 2, 3,10,11,12\r\n"
                        "4\t1\t 1, 2, 3, 4, 5, 7\r\n"
                        "4\t1\t20,21,22,23,24,25\r\n"));
    // Nothing but the record and the files put there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"atarigrp.txt", "kounyu.txt", "sheet.txt"}));
}

void TestPurchaseCli::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    // Puts "purchase" before the arguments, so the rows below list only what differs. The status
    // is converted to int because QTest checks each streamed value against the type of its column.
    const auto row = [](const char *name, QStringList arguments, CliExit code, QString err) {
        QTest::newRow(name) << (QStringList{QStringLiteral("purchase")} + arguments) << int(code)
                            << err;
    };
    // The history ends at draw 3, so 4 is the highest draw that can be recorded. A 5 is a valid
    // number and is refused only on account of the history, hence ExitRefused; a 0 in the next row
    // breaks the option's own range and is a usage error.
    row("draw past the next", {"add", "--draw", "5", "sheet.txt"}, ExitRefused,
        QStringLiteral("第5回は記録できません。記録できるのは第1回～第4回 (履歴の次の回まで) "
                       "です。\n"));
    row("draw 0", {"add", "--draw", "0", "sheet.txt"}, ExitUsage,
        QStringLiteral("--draw は 1～99999 の数字で指定して下さい。\n") + kUseHelp);
    row("draw not a number", {"add", "--draw", "next", "sheet.txt"}, ExitUsage,
        QStringLiteral("--draw は 1～99999 の数字で指定して下さい。\n") + kUseHelp);
    row("units 0", {"add", "--units", "0", "sheet.txt"}, ExitUsage,
        QStringLiteral("--units は 1～10000 の数字で指定して下さい。\n") + kUseHelp);
    row("no file", {"add", "--draw", "2"}, ExitUsage,
        QStringLiteral("記録する組合せファイル FILE を指定して下さい。\n") + kUseHelp);
    row("missing file", {"add", "nothing.txt"}, ExitRefused,
        QStringLiteral("nothing.txt は存在しないﾌｧｲﾙです。\n"));
    // The history is a readable file but no sheet of combinations, and the message names the first
    // row at fault, A.
    row("no combination file", {"add", "atarigrp.txt"}, ExitRefused,
        QStringLiteral(
                "atarigrp.txt を購入として記録できません。 データ A に、入力ミスがあります。\n"));
    // The file empty.txt is no fixture; refusals() writes it before running the command.
    row("an empty sheet", {"add", "empty.txt"}, ExitRefused,
        QStringLiteral("empty.txt を購入として記録できません。組合せデータがありません。\n"));
    row("remove without a draw", {"remove"}, ExitUsage,
        QStringLiteral("消す回を --draw N で指定して下さい。\n") + kUseHelp);
    // The folder has no record at all here, and the answer is that draw 9 has no purchases, not
    // that a file is absent.
    row("remove a draw not recorded", {"remove", "--draw", "9"}, ExitRefused,
        QStringLiteral("第9回の購入記録はありません。\n"));
    row("unknown action", {"buy"}, ExitUsage,
        QStringLiteral("ACTION が不明です: buy (add、list、remove、report)\n") + kUseHelp);
    row("file to report", {"report", "sheet.txt"}, ExitUsage,
        QStringLiteral("FILE は add にだけ指定します。\n") + kUseHelp);
    row("draw to report", {"report", "--draw", "2"}, ExitUsage,
        QStringLiteral("--draw は add と remove にだけ指定します。\n") + kUseHelp);
    // The draw is given as remove needs it, so --units is the only thing wrong and the message has
    // to be about that.
    row("units to remove", {"remove", "--draw", "2", "--units", "2"}, ExitUsage,
        QStringLiteral("--units は add にだけ指定します。\n") + kUseHelp);
}

void TestPurchaseCli::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, err);
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt", "sheet.txt"});
    // Two blank lines rather than zero bytes: the file can be read but holds no combination.
    QVERIFY(writeBytes(dir.file(QStringLiteral("empty.txt")), "\r\n\r\n"));
    const Run run = cli(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, QString());
    // The folder starts without kounyu.txt, so its presence would mean that a refused command had
    // written something.
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("kounyu.txt"))));
}

void TestPurchaseCli::damagedLineIsNamedAndKept()
{
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt", "sheet.txt"});
    QByteArray damaged = readBytes(fixturePath(QStringLiteral("purchase/kounyu.txt")));
    // Drops the last number of one line, leaving five where six are needed. Should the fixture
    // lose this text, replace() changes nothing and the refusals expected below do not come.
    damaged.replace("2\t1\t10,11,12,13,20,21", "2\t1\t10,11,12,13,20");
    QVERIFY(writeBytes(dir.file(QStringLiteral("kounyu.txt")), damaged));
    const QString problem = QStringLiteral("kounyu.txt 5行目: 組合せ「10,11,12,13,20」は 1～43 "
                                           "の異なる 6 個の数字ではありません\n");
    Run run = cli({QStringLiteral("purchase"), QStringLiteral("report")});
    // The report gives no partial figures: one unreadable line would make its totals wrong, so
    // standard output stays empty. The list below is more lenient but ends with the same status.
    QCOMPARE(run.code, int(ExitRefused));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, problem);
    // The list shows the lines that read, and names the one that does not.
    run = cli({QStringLiteral("purchase"), QStringLiteral("list")});
    QCOMPARE(run.code, int(ExitRefused));
    QCOMPARE(run.out.count(QLatin1Char('\n')), 5);
    QCOMPARE(run.err, problem);
    for (const QStringList &change :
         {QStringList{"add", "sheet.txt"}, QStringList{"remove", "--draw", "1"}}) {
        run = cli(QStringList{QStringLiteral("purchase")} + change);
        QCOMPARE(run.code, int(ExitRefused));
        QCOMPARE(run.err, QStringLiteral("kounyu.txt に直すべき行があるため、購入記録を変更できま"
                                         "せん。記録は元のままです。\n") +
                                  problem);
    }
    // Compared with the bytes written above, so a change that dropped or tidied the damaged line
    // would be noticed.
    QCOMPARE(readBytes(dir.file(QStringLiteral("kounyu.txt"))), damaged);
}

void TestPurchaseCli::programsAddingAtOnceAllLand()
{
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt", "sheet.txt"});
    // Eight programs add at once, each its own units for draw 4; each takes
    // the lock in turn and adds to the record as the one before left it.
    constexpr int kPrograms = 8;
    // QProcess cannot be copied or moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int k = 1; k <= kPrograms; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(dir.path());
        // Started without waiting, so the programs overlap. The units differ from 1 to 8 and serve
        // as a mark of which program wrote which lines.
        p->start(QStringLiteral(KZ_CLI_PATH),
                 {QStringLiteral("--dir"), dir.path(), QStringLiteral("purchase"),
                  QStringLiteral("add"), QStringLiteral("--units"), QString::number(k),
                  QStringLiteral("sheet.txt")});
        programs.push_back(std::move(p));
    }
    // Waiting for them one after another is enough, since the others go on running meanwhile.
    for (const auto &p : programs) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    const Run list = cli({QStringLiteral("purchase"), QStringLiteral("list")});
    QCOMPARE(list.code, int(ExitOk));
    QStringList units;
    for (const QString &line : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        units << line.section(QLatin1Char('\t'), 1, 1);
    // Three lines from each of 8 programs make 24. If one program overwrote what another had just
    // added, three lines would be lacking.
    QCOMPARE(units.size(), 3 * kPrograms);
    // The order in which the programs got the lock is not known, so both lists are sorted before
    // comparing.
    units.sort();
    QStringList expected;
    for (int k = 1; k <= kPrograms; ++k)
        expected << QString::number(k) << QString::number(k) << QString::number(k);
    expected.sort();
    QCOMPARE(units, expected);
    // The lock and the temporaries are gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"atarigrp.txt", "kounyu.txt", "sheet.txt"}));
}

void TestPurchaseCli::killedWhileAddingLeavesTheRecordWhole()
{
#ifdef Q_OS_UNIX
    WorkDir dir;
    copyFixtures(dir, {"atarigrp.txt", "sheet.txt"});
    const QString record = dir.file(QStringLiteral("kounyu.txt"));
    QVERIFY(writeBytes(record, readBytes(fixturePath(QStringLiteral("purchase/kounyu.txt")))));
    // Programs killed outright at moments spread over their run: each leaves
    // the record as it was or with its three lines added, never in between.
    for (int k = 0; k < 12; ++k) {
        // Read anew in each round, because the program of the round before may or may not have
        // finished its add.
        const QByteArray before = readBytes(record);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(KZ_CLI_PATH),
                {QStringLiteral("--dir"), dir.path(), QStringLiteral("purchase"),
                 QStringLiteral("add"), QStringLiteral("sheet.txt")});
        QVERIFY(p.waitForStarted(10000));
        // The delays run from 0 to 44 ms in steps of 4, counted from the start of the program.
        QThread::msleep(ulong(k * 4));
        // On Unix this sends SIGKILL, which cannot be caught, so the program gets no chance to
        // clean up.
        p.kill();
        // The exit status is not checked: a quick program may have ended by itself before the
        // kill, and both outcomes are allowed.
        QVERIFY(p.waitForFinished(10000));
        const QByteArray after = readBytes(record);
        // The new lines can be expected at the very end because draw 4 is the highest that can be
        // recorded, so its lines sort after all others.
        QVERIFY(after == before || after == before + "4\t1\t 1, 2, 3,10,11,12\r\n"
                                                     "4\t1\t 1, 2, 3, 4, 5, 7\r\n"
                                                     "4\t1\t20,21,22,23,24,25\r\n");
    }
    // The next program takes over the lock of a killed one and removes its temporaries.
    const Run run =
            cli({QStringLiteral("purchase"), QStringLiteral("add"), QStringLiteral("--draw"),
                 QStringLiteral("1"), QStringLiteral("sheet.txt")});
    QCOMPARE(run.err, QStringLiteral("第1回に 3 組 3 口を記録しました。\n"));
    QCOMPARE(run.code, int(ExitOk));
    // Up to 12 interrupted adds and the last one have gone into this file, and it must still parse
    // without a faulty line.
    QVERIFY(parsePurchaseRecord(readBytes(record), kGame6of43, QString()).ok());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"atarigrp.txt", "kounyu.txt", "sheet.txt"}));
#else
    QSKIP("a kill of its own");
#endif
}

void TestPurchaseCli::importKeepsThePrizesForTheBacktest()
{
    WorkDir dir;
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("backtest/history.txt")),
                        dir.file(QStringLiteral("atarigrp.txt"))));
    for (const char *name : {"sheet.txt", "prizes_kaisai_sjis.csv", "prizes_chusen_utf8.csv"})
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("backtest/") + QLatin1String(name)),
                            dir.file(QLatin1String(name))));
    const QStringList backtest{QStringLiteral("backtest"), QStringLiteral("--sheet"),
                               QStringLiteral("sheet.txt"), QStringLiteral("--from"),
                               QStringLiteral("11")};
    const Run bare = cli(backtest);
    QCOMPARE(bare.code, int(ExitOk));
    // The newline in front ties the match to the start of a line. The cost line appears only when
    // prizes are known, which makes it the sign for them throughout this test.
    QVERIFY(!bare.out.contains(QStringLiteral("\ncost\t")));
    const Run given = cli(backtest + QStringList{QStringLiteral("--prizes"),
                                                 QStringLiteral("prizes_kaisai_sjis.csv")});
    QCOMPARE(given.code, int(ExitOk));
    QVERIFY(given.out.contains(QStringLiteral("\ncost\t")));

    // The history holds every draw of the file: only its prizes are new.
    Run import = cli({QStringLiteral("import"), QStringLiteral("prizes_kaisai_sjis.csv")});
    QCOMPARE(import.code, int(ExitOk));
    // Two separate results: the 30 draws bring no new numbers, yet their prizes are still written.
    QCOMPARE(import.err,
             QStringLiteral(
                     "新しい当選番号はありません（ファイルの 30 回分はすべて履歴と同じです）\n"
                     "30 回分の賞金を shokin.txt に記録しました。\n"));
    QVERIFY(QFileInfo::exists(dir.file(QStringLiteral("shokin.txt"))));
    // The other layout of the same prizes changes nothing.
    import = cli({QStringLiteral("import"), QStringLiteral("prizes_chusen_utf8.csv")});
    QCOMPARE(import.code, int(ExitOk));
    // The second message is absent this time, because the prizes read equal those already kept.
    QCOMPARE(import.err,
             QStringLiteral(
                     "新しい当選番号はありません（ファイルの 30 回分はすべて履歴と同じです）\n"));
    // Without --prizes the backtest now counts the kept prizes, byte for byte
    // as with the file given; with --prizes the file given counts.
    const Run kept = cli(backtest);
    QCOMPARE(kept.code, int(ExitOk));
    QCOMPARE(kept.out, given.out);
    QCOMPARE(kept.err, given.err);
    // A dry run keeps nothing.
    QFile::remove(dir.file(QStringLiteral("shokin.txt")));
    import = cli({QStringLiteral("import"), QStringLiteral("--dry-run"),
                  QStringLiteral("prizes_kaisai_sjis.csv")});
    QCOMPARE(import.code, int(ExitOk));
    // The file was removed just before, so finding it here could only come from the dry run.
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("shokin.txt"))));
    // With the kept prizes gone the backtest falls back to its first output, so shokin.txt was all
    // that made the difference.
    QCOMPARE(cli(backtest).out, bare.out);
}

QTEST_GUILESS_MAIN(TestPurchaseCli)
#include "tst_purchasecli.moc"
