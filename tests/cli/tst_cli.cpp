#include "app/form1.h"
#include "base/textfile.h"
#include "cli/cli.h"
#include "fakeplatform.h"
#include "sheet/combination.h"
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
    void generateGivesTheWindowsRows_data();
    void generateGivesTheWindowsRows();
    void hopelessLimitsAreRefused();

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
    // The same lines ended by LF alone, as the programs of this desktop write them.
    CliStreams lf;
    lf.in = "A\t 3,11,17,25,38,43\n\n5,6,7,8,9,10\n 1, 2, 3, 4, 5, 6\n";
    QCOMPARE(run({QStringLiteral("paste"), QStringLiteral("--row"), row}, lf), int(ExitOk));
    QCOMPARE(lf.out, expected);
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

// A history of 200 random draws, so that every generator's rules can be met.
static void makeLongHistory(const WorkDir &dir)
{
    QRandomGenerator random(42);
    QStringList draws;
    for (int k = 0; k < 200; ++k) {
        QList<int> numbers;
        while (numbers.size() < 7) {
            const int n = int(random.bounded(43)) + 1;
            if (!numbers.contains(n))
                numbers << n;
        }
        const int bonus = numbers.takeLast();
        std::sort(numbers.begin(), numbers.end());
        draws << drawText({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]}, bonus);
    }
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
}

void TestCli::generateGivesTheWindowsRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("semi") << "semi" << QStringList{"--fixed", "13, 1,22"} << "MnuSemiatmk" << QList<int>{}
                          << QStringList{"13, 1,22"};
    QTest::newRow("strong1") << "strong1" << QStringList{} << "mkrnd1" << QList<int>{} << QStringList{};
    QTest::newRow("strong2") << "strong2" << QStringList{"--limits", "3,9"} << "mkrnd2" << QList<int>{}
                             << QStringList{"3,9"};
    QTest::newRow("weak1") << "weak1" << QStringList{} << "mkjrnd1" << QList<int>{} << QStringList{};
    QTest::newRow("weak2") << "weak2" << QStringList{} << "mkjrnd2" << QList<int>{} << QStringList{"0,7"};
    QTest::newRow("amazing") << "amazing" << QStringList{} << "mksprnd1" << QList<int>{} << QStringList{};
    QTest::newRow("recommended top20") << "recommended" << QStringList{"--top20"} << "mkmyoso"
                                       << QList<int>{AnswerNo} << QStringList{};
    QTest::newRow("oneortwo even") << "oneortwo" << QStringList{"--even"} << "mk1or2" << QList<int>{AnswerNo}
                                   << QStringList{};
}

void TestCli::generateGivesTheWindowsRows()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(QString, menu);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, inputs);
    WorkDir dir;
    makeLongHistory(dir);
    CliStreams streams;
    QCOMPARE(run(QStringList{QStringLiteral("generate"), name, QStringLiteral("--seed"), QStringLiteral("77")} + options,
                 streams),
             int(ExitOk));
    QVERIFY2(streams.err.isEmpty(), streams.err.constData());
    QCOMPARE(streams.out.size(), 190);
    const QStringList rows = QString::fromLatin1(streams.out).split(QStringLiteral("\r\n")).mid(0, 10);
    for (const QString &row : rows)
        QVERIFY2(isCombinationText(row), qPrintable(row));
    QStringList sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rows, sorted);

    // The window's own command with the same seed and answers gives the same rows.
    FakePlatform platform;
    platform.boxAnswers = answers;
    platform.inputAnswers = inputs;
    Form1 form(platform);
    form.startdir = dir.path();
    form.sheetlayout();
    form.fixedSeed = 77;
    form.rnd.seed(77);
    static const QMap<QString, void (Form1::*)()> handlers = {
        {QStringLiteral("MnuSemiatmk"), &Form1::MnuSemiatmk_Click}, {QStringLiteral("mkrnd1"), &Form1::mkrnd1_Click},
        {QStringLiteral("mkrnd2"), &Form1::mkrnd2_Click},           {QStringLiteral("mkjrnd1"), &Form1::mkjrnd1_Click},
        {QStringLiteral("mkjrnd2"), &Form1::mkjrnd2_Click},         {QStringLiteral("mksprnd1"), &Form1::mksprnd1_Click},
        {QStringLiteral("mkmyoso"), &Form1::mkmyoso_Click},         {QStringLiteral("mk1or2"), &Form1::mk1or2_Click}};
    (form.*handlers.value(menu))();
    QCOMPARE(sheetRows(form), rows);

    // The same seed again gives the same file.
    CliStreams again;
    run(QStringList{QStringLiteral("generate"), name, QStringLiteral("--seed"), QStringLiteral("77")} + options, again);
    QCOMPARE(again.out, streams.out);
}

void TestCli::hopelessLimitsAreRefused()
{
    WorkDir dir;
    makeLongHistory(dir);
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("generate"), QStringLiteral("strong2"), QStringLiteral("--limits"),
                  QStringLiteral("150,160"), QStringLiteral("--seed"), QStringLiteral("1")},
                 streams),
             int(ExitRefused));
    QVERIFY(streams.out.isEmpty());
    // The window's message: the limits asked and what this history's combinations reach.
    const QString err = QString::fromUtf8(streams.err);
    QVERIFY2(err.contains(QStringLiteral("150")) && err.contains(QStringLiteral("入力し直して下さい。")), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
