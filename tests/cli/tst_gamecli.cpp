// kazumiru-cli --game: every command plays the game named, on that game's
// own history file of the folder; without the option nothing changes.
#include "base/textfile.h"
#include "cli/cli.h"
#include "history/drawhistory.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

// Each test builds its own WorkDir, writes the history and ticket files it needs, runs one command
// line through runIn and compares exit code, stdout and stderr. QtTest calls the private slots in
// turn and pairs a test with its table by name, so renaming a slot means renaming its _data slot
// too. No state passes from one test to the next apart from the constant kTickets.
class TestGameCli : public QObject
{
    Q_OBJECT
private slots:
    void historyFileIsTheGames_data();
    void historyFileIsTheGames();
    void unknownGameIsAUsageError_data();
    void unknownGameIsAUsageError();
    void checkOfSevenNumbers_data();
    void checkOfSevenNumbers();
    void summaryCountsTheSixTiers();
    void statsCountsMainAndBothBonusNumbers();
    void lintAndValidateFollowTheGame_data();
    void lintAndValidateFollowTheGame();
    void orderSortsSevenNumbers();
    void fiveOfThirtyOneChecks();
    void defaultGameIsUnchanged();
};

namespace {

// Six tickets against the four draws of the fixture:
//   draw 1:  1  2  3  4  5  6  7 + 8  9
//   draw 2:  3  9 14 20 25 31 37 + 1 36
//   draw 3: 10 11 12 13 14 15 16 +17 18
//   draw 4:  2  8 10 13 21 27 30 + 5 33
const QByteArray kTickets = " 1, 2, 3, 4, 5, 6, 8\r\n"  // six of draw 1 and its bonus 8
                            "10,11,12,13,14,20,25\r\n"  // five of draw 3; three of draw 2
                            " 1, 2, 3, 4, 9,14,36\r\n"  // four of draw 1; three of 2, both bonus
                            " 1, 2, 3, 4, 5, 6, 7\r\n"  // all of draw 1
                            " 2, 8,10,13,21,27,33\r\n"  // six of draw 4 and its bonus 33
                            " 2, 8,10,13,21,27,31\r\n"; // six of draw 4, no bonus

// Call this before anything else creates atarigrp7.txt in the folder: QFile::copy does not
// overwrite and returns false when the target exists. The return type has to stay void, because
// QVERIFY leaves the function with a bare return.
void placeSevenHistory(const WorkDir &dir)
{
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("games/atarigrp7.txt")),
                        dir.file(QStringLiteral("atarigrp7.txt"))));
}

// Puts --dir and the work folder in front of the arguments, so callers pass just what differs,
// beginning with --game or the command. The exit code comes back as a plain int, and QCOMPARE
// wants equal types on both sides, hence the int(Exit...) casts in the tests.
int runIn(const WorkDir &dir, const QStringList &args, CliStreams &streams)
{
    return runCli(QStringList{QStringLiteral("--dir"), dir.path()} + args, streams);
}

} // namespace

void TestGameCli::historyFileIsTheGames_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file");
    QTest::newRow("6of43") << "6of43"
                           << "atarigrp.txt";
    QTest::newRow("7of37") << "7of37"
                           << "atarigrp7.txt";
    QTest::newRow("5of31") << "5of31"
                           << "atarigrp5.txt";
}

// Proves which file a game reads by its absence: lint must refuse and name exactly that file,
// although both other histories lie in the folder. Reading either of those instead would give a
// different message.
void TestGameCli::historyFileIsTheGames()
{
    QFETCH(QString, game);
    QFETCH(QString, file);
    // A folder with the histories of the other two games only: the game's
    // own file is the one missing.
    WorkDir dir;
    for (const char *name : {"atarigrp.txt", "atarigrp7.txt", "atarigrp5.txt"}) {
        // For 7of37 this writes atarigrp.txt and atarigrp5.txt and leaves out atarigrp7.txt.
        if (file != QLatin1String(name))
            QVERIFY(writeBytes(dir.file(QString::fromLatin1(name)),
                               "[ x ]\r\n第1回= 1, 2, 3, 4, 5, 6, 7\r\n"));
    }
    CliStreams streams;
    QCOMPARE(runIn(dir, {QStringLiteral("--game"), game, QStringLiteral("lint")}, streams),
             int(ExitRefused));
    QCOMPARE(QString::fromUtf8(streams.err),
             file + QStringLiteral(" ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n"));
}

// Covers an unlisted name, a bad name with no command after it, an empty value, which must not
// fall back to the default game, and a known name in the wrong case.
void TestGameCli::unknownGameIsAUsageError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown name") << QStringList{"--game", "8of40", "lint"};
    QTest::newRow("unknown name, no command") << QStringList{"--game", "6of45"};
    QTest::newRow("empty name") << QStringList{"--game=", "lint"};
    QTest::newRow("name in capitals") << QStringList{"--game", "7OF37", "lint"};
}

void TestGameCli::unknownGameIsAUsageError()
{
    QFETCH(QStringList, args);
    WorkDir dir;
    // With a good 7of37 history in place, accepting "7OF37" would let lint run and end with
    // ExitOk, so the test can tell a rejected name from a missing file.
    placeSevenHistory(dir);
    CliStreams streams;
    QCOMPARE(runIn(dir, args, streams), int(ExitUsage));
    QVERIFY(streams.out.isEmpty());
    // Just the first line of stderr is compared, so further text may follow it. The start and end
    // are checked apart, which leaves whatever stands between them open.
    const QString first = QString::fromUtf8(streams.err).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(first.startsWith(QStringLiteral("不明なゲームです: ")), qPrintable(first));
    QVERIFY2(first.endsWith(QStringLiteral("(6of43, 7of37, 5of31 のどれかを指定して下さい。)")),
             qPrintable(first));
}

// Expected output is one row per ticket, then empty rows up to ten, then a CRLF; the rows
// themselves end in LF. Near misses must leave no trace: the second ticket has 14, 20 and 25 of
// draw 2 but neither of its bonus numbers, so it shows 3=4 alone.
void TestGameCli::checkOfSevenNumbers_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QByteArray>("expected");
    // Each win as draw=tier: six and a bonus is tier 2, six alone tier 3,
    // five tier 4, four tier 5, three and a bonus tier 6.
    const QByteArray tail = QByteArray("\"\",\"\"\n").repeated(4) + "\r\n";
    QTest::newRow("as checked") << false
                                << QByteArray("\" 1, 2, 3, 4, 5, 6, 8\",\"1=2\",\"\"\n"
                                              "\"10,11,12,13,14,20,25\",\"3=4\",\"\"\n"
                                              "\" 1, 2, 3, 4, 9,14,36\",\"1=5\",\"2=6\",\"\"\n"
                                              "\" 1, 2, 3, 4, 5, 6, 7\",\"1=1\",\"\"\n"
                                              "\" 2, 8,10,13,21,27,33\",\"4=2\",\"\"\n"
                                              "\" 2, 8,10,13,21,27,31\",\"4=3\",\"\"\n") +
                                           tail;
    // The third ticket is the only one with two wins, so it is the only row that differs: 2=6 now
    // comes before 1=5. Ticket order stays the same.
    QTest::newRow("reversed") << true
                              << QByteArray("\" 1, 2, 3, 4, 5, 6, 8\",\"1=2\",\"\"\n"
                                            "\"10,11,12,13,14,20,25\",\"3=4\",\"\"\n"
                                            "\" 1, 2, 3, 4, 9,14,36\",\"2=6\",\"1=5\",\"\"\n"
                                            "\" 1, 2, 3, 4, 5, 6, 7\",\"1=1\",\"\"\n"
                                            "\" 2, 8,10,13,21,27,33\",\"4=2\",\"\"\n"
                                            "\" 2, 8,10,13,21,27,31\",\"4=3\",\"\"\n") +
                                         tail;
}

void TestGameCli::checkOfSevenNumbers()
{
    QFETCH(bool, reverse);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    placeSevenHistory(dir);
    // A 6-of-43 history beside it is not read.
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       "[ x ]\r\n第1回= 1, 2, 3, 4, 5, 6, 8\r\n"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), kTickets));
    QStringList args{QStringLiteral("--game"), QStringLiteral("7of37"), QStringLiteral("check"),
                     dir.file(QStringLiteral("mine.txt"))};
    if (reverse)
        args << QStringLiteral("--reverse");
    CliStreams streams;
    QCOMPARE(runIn(dir, args, streams), int(ExitOk));
    QCOMPARE(streams.out, expected);
    QVERIFY(streams.err.isEmpty());
}

// Takes the same six tickets as the check test and expects its wins as counts per tier.
void TestGameCli::summaryCountsTheSixTiers()
{
    WorkDir dir;
    placeSevenHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), kTickets));
    CliStreams streams;
    QCOMPARE(runIn(dir,
                   {QStringLiteral("--game"), QStringLiteral("7of37"), QStringLiteral("summary"),
                    dir.file(QStringLiteral("mine.txt"))},
                   streams),
             int(ExitOk));
    const QStringList lines =
            QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading, ten sheet rows labelled from A, one total and two lines of chances make 14.
    // Unused rows still carry tabs and zeros, so SkipEmptyParts drops just the empty piece after
    // the last newline.
    QCOMPARE(lines.size(), 14);
    // The first two columns, label and ticket, are skipped; tier n therefore stands at index n + 1
    // in every row, and the sum at index 8.
    QCOMPARE(lines[0].split(QLatin1Char('\t')).mid(2),
             (QStringList{"1等", "2等", "3等", "4等", "5等", "6等", "計"}));
    QCOMPARE(lines[1], QStringLiteral("A\t 1, 2, 3, 4, 5, 6, 8\t0\t1\t0\t0\t0\t0\t1"));
    QCOMPARE(lines[3], QStringLiteral("C\t 1, 2, 3, 4, 9,14,36\t0\t0\t0\t0\t1\t1\t2"));
    QCOMPARE(lines[7], QStringLiteral("G\t\t0\t0\t0\t0\t0\t0\t0"));
    // The leading tab is the empty ticket column. Tier 2 counts two, from the first and fifth
    // tickets, and the third ticket wins twice, so six tickets give seven wins.
    QCOMPARE(lines[11].section(QLatin1Char('\t'), 1), QStringLiteral("\t1\t2\t1\t1\t1\t1\t7"));
    // By chance, one ticket over four draws: 4 * ways / C(37,7), with
    // 142,100 ways for tier 5 and 242,550 for tier 6 of 10,295,472.
    const QStringList chance = lines[12].split(QLatin1Char('\t'));
    // Tier 5 is four of the 7 main numbers and three of the other 30: 35 * 4,060 = 142,100 ways.
    QCOMPARE(chance[6], QStringLiteral("0.055209"));
    // Tier 6 is three main numbers and four others with at least one bonus number among them: 35 *
    // (27,405 - 20,475) = 242,550 ways. The six-ticket figure below is multiplied before rounding;
    // six times the rounded 0.094236 would give 0.565416.
    QCOMPARE(chance[7], QStringLiteral("0.094236"));
    // And for the six tickets of the sheet.
    QCOMPARE(lines[13].split(QLatin1Char('\t'))[7], QStringLiteral("0.565414"));
}

void TestGameCli::statsCountsMainAndBothBonusNumbers()
{
    WorkDir dir;
    placeSevenHistory(dir);
    CliStreams streams;
    QCOMPARE(runIn(dir,
                   {QStringLiteral("--game"), QStringLiteral("7of37"), QStringLiteral("stats")},
                   streams),
             int(ExitOk));
    const QStringList lines =
            QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The four draws hold 36 numbers, 27 of them different: nine come twice and 18 once. The list
    // is expected to stop at 25 lines, so 16 of the 18 single ones appear.
    QCOMPARE(lines.size(), 25);
    // Nine numbers come twice (1, 5, 8, 9 once as a bonus number).
    QSet<int> twice;
    // Numbers with the higher count must come first. They are gathered in a set, so their order
    // among equals is not tested.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(lines[i].section(QLatin1Char('\t'), 1), QStringLiteral("2"));
        twice.insert(lines[i].section(QLatin1Char('\t'), 0, 0).toInt());
    }
    QCOMPARE(twice, (QSet<int>{1, 2, 3, 5, 8, 9, 10, 13, 14}));
    for (int i = 9; i < 25; ++i)
        QCOMPARE(lines[i].section(QLatin1Char('\t'), 1), QStringLiteral("1"));
}

// The exit column is an int, and QtTest checks the type of each value against its column, so the
// enum values are cast.
void TestGameCli::lintAndValidateFollowTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Findings go to stdout and the summary to stderr. The first column is 2 for the draw on the
    // file's third line, so the heading is not counted. The last draw lacks both bonus numbers but
    // yields one finding, for the first.
    QTest::newRow("lint 7of37")
            << "7of37" << QStringList{"lint"} << int(ExitRefused)
            << "2\t7番目の数字「38」が 1～37 の範囲外です\t第2回= 1, 2, 3, 4, 5, 6,38, 7, 8\n"
               "3\tボーナス数字1がありません\t第3回= 1, 2, 3, 4, 5, 6, 7\n"
            << "atarigrp7.txt に書式の合わない行が 2 行あります。\n";
    QTest::newRow("lint clean 7of37")
            << "7of37" << QStringList{"lint", "--dir-is-clean"} << int(ExitOk) << ""
            << "履歴に問題はありません。(全 4 回)\n";
    // six.txt holds a ticket of seven numbers and then one of six, so 7of37 faults the second, B,
    // and 6of43 below faults the first, A.
    QTest::newRow("validate 7of37: six numbers")
            << "7of37" << QStringList{"validate", "six.txt"} << int(ExitRefused) << ""
            << " データ B に、入力ミスがあります。\n";
    QTest::newRow("validate 7of37: 38")
            << "7of37" << QStringList{"validate", "high.txt"} << int(ExitRefused) << ""
            << " データ A に、入力ミスがあります。\n";
    // The folder has no atarigrp.txt in this row, and the expected message is still about the
    // ticket: validate has to work without a history.
    QTest::newRow("validate 6of43: seven numbers")
            << "6of43" << QStringList{"validate", "six.txt"} << int(ExitRefused) << ""
            << " データ A に、入力ミスがあります。\n";
    QTest::newRow("validate 7of37: valid")
            << "7of37" << QStringList{"validate", "seven.txt"} << int(ExitOk) << ""
            << "";
}

void TestGameCli::lintAndValidateFollowTheGame()
{
    QFETCH(QString, game);
    QFETCH(QStringList, command);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    WorkDir dir;
    // "--dir-is-clean" is a marker for this test, not an option of the program. removeAll takes it
    // out before the command is run, and its count, nonzero when the marker was there, selects the
    // valid fixture over the faulty history written below.
    if (command.removeAll(QStringLiteral("--dir-is-clean")))
        placeSevenHistory(dir);
    else
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp7.txt")),
                           encodeFileText(QStringLiteral("[ x ]\r\n"
                                                         "第1回= 1, 2, 3, 4, 5, 6, 7, 8, 9\r\n"
                                                         "第2回= 1, 2, 3, 4, 5, 6,38, 7, 8\r\n"
                                                         "第3回= 1, 2, 3, 4, 5, 6, 7\r\n"))));
    QVERIFY(writeBytes(dir.file(QStringLiteral("six.txt")),
                       " 1, 2, 3, 4, 5, 6, 7\r\n 1, 2, 3, 4, 5, 6\r\n"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("high.txt")), " 1, 2, 3, 4, 5, 6,38\r\n"));
    QVERIFY(writeBytes(dir.file(QStringLiteral("seven.txt")), kTickets));
    CliStreams streams;
    QCOMPARE(runIn(dir, QStringList{QStringLiteral("--game"), game} + command, streams), exit);
    QCOMPARE(QString::fromUtf8(streams.out), out);
    QCOMPARE(QString::fromUtf8(streams.err), err);
}

// The folder holds no history at all, so order must manage without one.
void TestGameCli::orderSortsSevenNumbers()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")),
                       "\r\n37,25, 3,11,36,17, 1\r\n 2, 8,10,13,21,27,33\r\n"));
    CliStreams streams;
    QCOMPARE(runIn(dir,
                   {QStringLiteral("--game"), QStringLiteral("7of37"), QStringLiteral("order"),
                    dir.file(QStringLiteral("mine.txt"))},
                   streams),
             int(ExitOk));
    // Numbers are sorted within each ticket, and the filled rows move to the end of the ten-row
    // sheet. The blank line of the input joins the seven unused rows, which makes eight empty
    // lines in front.
    QCOMPARE(streams.out,
             QByteArray("\r\n").repeated(8) + " 1, 3,11,17,25,36,37\r\n 2, 8,10,13,21,27,33\r\n");
}

void TestGameCli::fiveOfThirtyOneChecks()
{
    WorkDir dir;
    // Five main numbers and one bonus number, 17 characters.
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp5.txt")),
                       encodeFileText(QStringLiteral("[ x ]\r\n第1回= 1, 2, 3, 4, 5, 6\r\n"
                                                     "第2回=10,20,25,30,31, 2\r\n"))));
    // Four and the bonus is tier 2; three of draw 2 is tier 4.
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")),
                       " 1, 2, 3, 4, 6\r\n 1, 3,10,20,25\r\n"));
    CliStreams streams;
    QCOMPARE(runIn(dir,
                   {QStringLiteral("--game"), QStringLiteral("5of31"), QStringLiteral("check"),
                    dir.file(QStringLiteral("mine.txt"))},
                   streams),
             int(ExitOk));
    // The second ticket also has 1 and 3 of draw 1, but two numbers win nothing, so only 2=4 is
    // listed. Two tickets leave eight empty rows.
    QCOMPARE(streams.out, QByteArray("\" 1, 2, 3, 4, 6\",\"1=2\",\"\"\n"
                                     "\" 1, 3,10,20,25\",\"2=4\",\"\"\n") +
                                  QByteArray("\"\",\"\"\n").repeated(8) + "\r\n");
    QVERIFY(streams.err.isEmpty());
}

// Runs the same check without --game and with --game 6of43 and expects identical bytes. The 7of37
// history beside it must make no difference.
void TestGameCli::defaultGameIsUnchanged()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       encodeFileText(QStringLiteral("[ Kazumiru の当選番号ﾌｧｲﾙ ]\r\n"
                                                     "第1回= 1, 2, 3, 4, 5, 6, 7\r\n"
                                                     "第2回= 1, 2, 3, 4, 5, 8, 6\r\n"))));
    placeSevenHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), " 1, 2, 3, 4, 5, 6\r\n"));
    // Draw 1 has all six numbers, tier 1. Draw 2 has 1 to 5 and the bonus 6, tier 2.
    const QByteArray expected = QByteArray("\" 1, 2, 3, 4, 5, 6\",\"1=1\",\"2=2\",\"\"\n") +
                                QByteArray("\"\",\"\"\n").repeated(9) + "\r\n";
    // The streams are created inside the loop, so the second run is not compared with output left
    // from the first.
    for (const QStringList &game : {QStringList{}, QStringList{"--game", "6of43"}}) {
        CliStreams streams;
        QCOMPARE(runIn(dir, game + QStringList{"check", dir.file(QStringLiteral("mine.txt"))},
                       streams),
                 int(ExitOk));
        QCOMPARE(streams.out, expected);
        QVERIFY(streams.err.isEmpty());
    }
}

// Runs on QCoreApplication, so no display is needed. The moc file is included after it because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestGameCli)
#include "tst_gamecli.moc"
