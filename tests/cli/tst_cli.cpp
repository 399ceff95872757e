#include "cli/cli.h"
#include "platform/textfile.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void unreadableHistoryIsRefused();
    void outputForPeopleFollowsTheTerminal();
    void checkPrintsTheResultFile_data();
    void checkPrintsTheResultFile();
    void orderPrintsTheSortedSheet();
    void pasteFillsFromTheRowGiven_data();
    void pasteFillsFromTheRowGiven();
    void validateNamesTheFirstFaultyRow_data();
    void validateNamesTheFirstFaultyRow();
    void statsPrintsTheBest25();
    void lintListsTheFaultyLines();

private:
    // A history of three draws and a folder to run in.
    void makeHistory(const WorkDir &dir);
};

void TestCli::makeHistory(const WorkDir &dir)
{
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7), drawText({1, 2, 3, 4, 5, 8}, 6),
                                     drawText({10, 11, 12, 13, 14, 15}, 1)})));
}

static int run(const QStringList &args, CliStreams &streams)
{
    return runCli(args, streams);
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("missing file") << QStringList{"check"};
    QTest::newRow("extra argument") << QStringList{"lint", "x"};
    QTest::newRow("unknown option") << QStringList{"check", "f.txt", "--fast"};
    QTest::newRow("dir without value") << QStringList{"--dir"};
    QTest::newRow("dir not a folder") << QStringList{"--dir", "/no/such/folder", "lint"};
    QTest::newRow("odd and even") << QStringList{"generate", "oneortwo", "--odd", "--even"};
    QTest::newRow("bad generator") << QStringList{"generate", "lucky"};
    QTest::newRow("bad window") << QStringList{"stats", "--window", "5"};
    QTest::newRow("bad row") << QStringList{"paste", "--row", "11"};
    QTest::newRow("bad seed") << QStringList{"generate", "strong1", "--seed", "x"};
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitUsage));
    QVERIFY(streams.out.isEmpty());
    QVERIFY(!streams.err.isEmpty());
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("使い方: kazumiru-cli [--dir DIR]");
    QTest::newRow("version") << QStringList{"--version"} << QStringLiteral("kazumiru-cli ");
    for (const char *command : {"check", "generate", "stats", "validate", "order", "paste", "lint"})
        QTest::newRow(command) << QStringList{QString::fromLatin1(command), "--help"}
                               << QStringLiteral("使い方: kazumiru-cli ") + QString::fromLatin1(command);
}

void TestCli::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitOk));
    QVERIFY2(QString::fromUtf8(streams.out).startsWith(expected), streams.out.constData());
    QVERIFY(streams.err.isEmpty());
}

void TestCli::unreadableHistoryIsRefused()
{
    WorkDir dir;
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("--dir"), dir.path(), QStringLiteral("lint")}, streams), int(ExitRefused));
    QCOMPARE(QString::fromUtf8(streams.err),
             QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n"));
}

void TestCli::outputForPeopleFollowsTheTerminal()
{
    WorkDir dir;
    CliStreams streams;
    streams.utf8Terminal = false;
    QCOMPARE(run({QStringLiteral("lint")}, streams), int(ExitRefused));
    QCOMPARE(streams.err, encodeFileText(QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n")));
    QVERIFY(streams.err != QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n").toUtf8());
}

void TestCli::checkPrintsTheResultFile_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray empty = QByteArray("\"\",\"\"\n").repeated(8) + "\r\n";
    QTest::newRow("as checked") << false
                                << QByteArray("\" 1, 2, 3, 4, 5, 6\",\"1=1\",\"2=2\",\"\"\n"
                                              "\"10,11,12,20,21,22\",\"3=5\",\"\"\n") + empty;
    QTest::newRow("reversed") << true
                              << QByteArray("\" 1, 2, 3, 4, 5, 6\",\"2=2\",\"1=1\",\"\"\n"
                                            "\"10,11,12,20,21,22\",\"3=5\",\"\"\n") + empty;
}

void TestCli::checkPrintsTheResultFile()
{
    QFETCH(bool, reverse);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    makeHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), " 1, 2, 3, 4, 5, 6\r\n10,11,12,20,21,22\r\n"));
    QStringList args{QStringLiteral("check"), QStringLiteral("mine.txt")};
    if (reverse)
        args << QStringLiteral("--reverse");
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitOk));
    QCOMPARE(streams.out, expected);
    QVERIFY(streams.err.isEmpty());
}

void TestCli::orderPrintsTheSortedSheet()
{
    WorkDir dir;
    makeHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), "\r\n25, 3,43,11,38,17\r\n"));
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("order"), dir.file(QStringLiteral("mine.txt"))}, streams), int(ExitOk));
    QCOMPARE(streams.out, QByteArray("\r\n").repeated(9) + " 3,11,17,25,38,43\r\n");
}

void TestCli::pasteFillsFromTheRowGiven_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("row 1") << "1" << QByteArray(" 3,11,17,25,38,43\r\n 5,6,7,8,9,10\r\n 1, 2, 3, 4, 5, 6\r\n")
                                          + QByteArray("\r\n").repeated(7);
    QTest::newRow("row 9 drops the third line")
        << "9" << QByteArray("\r\n").repeated(8) + " 3,11,17,25,38,43\r\n 5,6,7,8,9,10\r\n";
}

void TestCli::pasteFillsFromTheRowGiven()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    CliStreams streams;
    streams.in = "A\t 3,11,17,25,38,43\r\n\r\n5,6,7,8,9,10\r\n 1, 2, 3, 4, 5, 6\r\n";
    QCOMPARE(run({QStringLiteral("paste"), QStringLiteral("--row"), row}, streams), int(ExitOk));
    QCOMPARE(streams.out, expected);
}

void TestCli::validateNamesTheFirstFaultyRow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");
    QTest::newRow("valid") << QByteArray(" 1, 2, 3, 4, 5, 6\r\n\r\n43,42,41,40,39,38") << int(ExitOk) << QString();
    QTest::newRow("row B and E faulty") << QByteArray(" 1, 2, 3, 4, 5, 6\r\n07, 8, 9,10,11,12\r\n\r\n\r\nx")
                                        << int(ExitRefused) << QStringLiteral(" データ B に、入力ミスがあります。\n");
}

void TestCli::validateNamesTheFirstFaultyRow()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exit);
    QFETCH(QString, message);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")), file));
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("validate"), QStringLiteral("mine.txt")}, streams), exit);
    QVERIFY(streams.out.isEmpty());
    QCOMPARE(QString::fromUtf8(streams.err), message);
}

void TestCli::statsPrintsTheBest25()
{
    WorkDir dir;
    makeHistory(dir);
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("stats")}, streams), int(ExitOk));
    const QStringList lines = QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 25);
    // 1 appears in all three draws (as the bonus of the third).
    QCOMPARE(lines[0], QStringLiteral("1\t3"));
    int total = 0;
    for (const QString &line : lines)
        total += line.section(QLatin1Char('\t'), 1).toInt();
    // 1:3, 2 to 6: 2 each, 7, 8 and 10 to 15: 1 each; the rest 0.
    QCOMPARE(total, 3 + 5 * 2 + 8);
}

void TestCli::lintListsTheFaultyLines()
{
    WorkDir dir;
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("history_slips.txt")), dir.file(QStringLiteral("atarigrp.txt"))));
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("lint")}, streams), int(ExitRefused));
    QList<int> draws;
    for (const QString &line : QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QCOMPARE(line.count(QLatin1Char('\t')), 2);
        draws << line.section(QLatin1Char('\t'), 0, 0).toInt();
    }
    QCOMPARE(draws, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16}));

    WorkDir clean;
    makeHistory(clean);
    CliStreams cleanStreams;
    QCOMPARE(run({QStringLiteral("lint")}, cleanStreams), int(ExitOk));
    QVERIFY(cleanStreams.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
