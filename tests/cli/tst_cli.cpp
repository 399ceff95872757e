#include "base/textfile.h"
#include "cli/cli.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"
#include "sheet/combination.h"
#include "sheet/combinationfile.h"
#include "testutil.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
    void pasteGivesTheWindowsPaste_data();
    void pasteGivesTheWindowsPaste();
    void validateNamesTheFirstFaultyRow_data();
    void validateNamesTheFirstFaultyRow();
    void statsPrintsTheBest25();
    void lintListsTheFaultyLines();
    void generateGivesTheWindowsRows_data();
    void generateGivesTheWindowsRows();
    void hopelessLimitsAreRefused();
    void answersTheWindowEndsOnAreExplained_data();
    void answersTheWindowEndsOnAreExplained();
    void onlyPasteReadsStandardInput_data();
    void onlyPasteReadsStandardInput();
    void pasteInputIsBounded_data();
    void pasteInputIsBounded();
    // The built program, with the process's own streams.
    void programLeavesStandardInputAlone();
    void programRefusesALargeStandardInput();
    void lostOutputFailsTheRun_data();
    void lostOutputFailsTheRun();

private:
    // A history of three draws and a folder to run in.
    void makeHistory(const WorkDir &dir);
};

void TestCli::makeHistory(const WorkDir &dir)
{
    QVERIFY(writeBytes(
            dir.file(QStringLiteral("atarigrp.txt")),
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
    // A word the first line of the message must hold: what was refused.
    QTest::addColumn<QString>("named");
    QTest::newRow("nothing") << QStringList{} << "COMMAND";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "frobnicate";
    QTest::newRow("missing file") << QStringList{"check"} << "引数";
    QTest::newRow("extra argument") << QStringList{"lint", "x"} << "引数";
    QTest::newRow("unknown option") << QStringList{"check", "f.txt", "--fast"} << "--fast";
    QTest::newRow("unknown short option") << QStringList{"check", "f.txt", "-q"} << "-q";
    QTest::newRow("unknown option before the command") << QStringList{"--fast", "lint"} << "--fast";
    QTest::newRow("dir without value") << QStringList{"--dir"} << "--dir";
    QTest::newRow("limits without value")
            << QStringList{"generate", "strong2", "--limits"} << "--limits";
    QTest::newRow("value for a flag")
            << QStringList{"check", "f.txt", "--reverse=yes"} << "--reverse";
    QTest::newRow("dir empty") << QStringList{"--dir=", "lint"} << "--dir";
    QTest::newRow("dir not a folder")
            << QStringList{"--dir", "/no/such/folder", "lint"} << "/no/such/folder";
    QTest::newRow("odd and even") << QStringList{"generate", "oneortwo", "--odd", "--even"}
                                  << "両立";
    QTest::newRow("top10 and top20")
            << QStringList{"generate", "recommended", "--top10", "--top20"} << "両立";
    QTest::newRow("bad generator") << QStringList{"generate", "lucky"} << "lucky";
    QTest::newRow("bad window") << QStringList{"stats", "--window", "5"} << "--window";
    QTest::newRow("bad row") << QStringList{"paste", "--row", "11"} << "--row";
    QTest::newRow("row zero") << QStringList{"paste", "--row", "0"} << "--row";
    QTest::newRow("bad seed") << QStringList{"generate", "strong1", "--seed", "x"} << "--seed";
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    CliStreams streams;
    QCOMPARE(run(args, streams), int(ExitUsage));
    QVERIFY(streams.out.isEmpty());
    const QString err = QString::fromUtf8(streams.err);
    QVERIFY2(err.section(QLatin1Char('\n'), 0, 0).contains(named), qPrintable(err));
    // The parser's own texts are English; the tool speaks Japanese.
    for (const char *english : {"Unknown", "Missing", "Unexpected"})
        QVERIFY2(!err.contains(QLatin1String(english)), qPrintable(err));
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << QStringList{"--help"}
                          << QStringLiteral("使い方: kazumiru-cli [--dir DIR]");
    QTest::newRow("version") << QStringList{"--version"} << QStringLiteral("kazumiru-cli ");
    for (const char *command : {"check", "generate", "stats", "validate", "order", "paste", "lint"})
        QTest::newRow(command) << QStringList{QString::fromLatin1(command), "--help"}
                               << QStringLiteral("使い方: kazumiru-cli ") +
                                          QString::fromLatin1(command);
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
    QCOMPARE(run({QStringLiteral("--dir"), dir.path(), QStringLiteral("lint")}, streams),
             int(ExitRefused));
    QCOMPARE(QString::fromUtf8(streams.err),
             QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n"));
}

void TestCli::outputForPeopleFollowsTheTerminal()
{
    WorkDir dir;
    CliStreams streams;
    streams.utf8Terminal = false;
    QCOMPARE(run({QStringLiteral("lint")}, streams), int(ExitRefused));
    QCOMPARE(streams.err, encodeFileText(QStringLiteral(
                                  "atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n")));
    QVERIFY(streams.err !=
            QStringLiteral("atarigrp.txt ﾌｧｲﾙをKazumiru と同じﾌｫﾙﾀﾞｰに置いて下さい\n").toUtf8());
}

void TestCli::checkPrintsTheResultFile_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray empty = QByteArray("\"\",\"\"\n").repeated(8) + "\r\n";
    QTest::newRow("as checked") << false
                                << QByteArray("\" 1, 2, 3, 4, 5, 6\",\"1=1\",\"2=2\",\"\"\n"
                                              "\"10,11,12,20,21,22\",\"3=5\",\"\"\n") +
                                           empty;
    QTest::newRow("reversed") << true
                              << QByteArray("\" 1, 2, 3, 4, 5, 6\",\"2=2\",\"1=1\",\"\"\n"
                                            "\"10,11,12,20,21,22\",\"3=5\",\"\"\n") +
                                         empty;
}

void TestCli::checkPrintsTheResultFile()
{
    QFETCH(bool, reverse);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    makeHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")),
                       " 1, 2, 3, 4, 5, 6\r\n10,11,12,20,21,22\r\n"));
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
    QCOMPARE(run({QStringLiteral("order"), dir.file(QStringLiteral("mine.txt"))}, streams),
             int(ExitOk));
    QCOMPARE(streams.out, QByteArray("\r\n").repeated(9) + " 3,11,17,25,38,43\r\n");
}

void TestCli::pasteFillsFromTheRowGiven_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("row 1")
            << "1"
            << QByteArray(" 3,11,17,25,38,43\r\n 5,6,7,8,9,10\r\n 1, 2, 3, 4, 5, 6\r\n") +
                       QByteArray("\r\n").repeated(7);
    QTest::newRow("row 9 drops the third line")
            << "9" << QByteArray("\r\n").repeated(8) + " 3,11,17,25,38,43\r\n 5,6,7,8,9,10\r\n";
}

void TestCli::pasteFillsFromTheRowGiven()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    QBuffer input;
    input.setData("A\t 3,11,17,25,38,43\r\n\r\n5,6,7,8,9,10\r\n 1, 2, 3, 4, 5, 6\r\n");
    QVERIFY(input.open(QIODevice::ReadOnly));
    CliStreams streams;
    streams.in = &input;
    QCOMPARE(run({QStringLiteral("paste"), QStringLiteral("--row"), row}, streams), int(ExitOk));
    QCOMPARE(streams.out, expected);
    // The same lines ended by LF alone, as the programs of this desktop write them.
    QBuffer lfInput;
    lfInput.setData("A\t 3,11,17,25,38,43\n\n5,6,7,8,9,10\n 1, 2, 3, 4, 5, 6\n");
    QVERIFY(lfInput.open(QIODevice::ReadOnly));
    CliStreams lf;
    lf.in = &lfInput;
    QCOMPARE(run({QStringLiteral("paste"), QStringLiteral("--row"), row}, lf), int(ExitOk));
    QCOMPARE(lf.out, expected);
}

void TestCli::pasteGivesTheWindowsPaste_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    // A line without a comma is written into its row and then written over:
    // at row A the heading cell above holds text, so the next line goes there.
    QTest::newRow("a heading line at row A") << QStringLiteral("sheet/paste_heading.txt") << 1
                                             << QStringLiteral("sheet/paste_heading_row1.txt");
    QTest::newRow("labels and LF line ends at row A")
            << QStringLiteral("sheet/paste_labels.txt") << 1
            << QStringLiteral("sheet/paste_labels_row1.txt");
    QTest::newRow("lines at row C") << QStringLiteral("sheet/paste_lines.txt") << 3
                                    << QStringLiteral("sheet/paste_lines_row3.txt");
}

void TestCli::pasteGivesTheWindowsPaste()
{
    QFETCH(QString, input);
    QFETCH(int, row);
    QFETCH(QString, expected);
    const QByteArray text = readBytes(dataPath(input));
    const QByteArray golden = readBytes(dataPath(expected));

    WorkDir dir;
    QBuffer in;
    in.setData(text);
    QVERIFY(in.open(QIODevice::ReadOnly));
    CliStreams streams;
    streams.in = &in;
    QCOMPARE(run({QStringLiteral("paste"), QStringLiteral("--row"), QString::number(row)}, streams),
             int(ExitOk));
    QCOMPARE(streams.out, golden);

    // The window's paste of the same text into its empty sheet.
    FakePlatform platform;
    platform.clipboard = decodeFileText(text);
    Form1 form(platform);
    form.startdir = dir.path();
    form.sheetlayout();
    form.MSFlexGrid2.setRow(row);
    form.mnupaste1_Click();
    QCOMPARE(combinationFileBytes(sheetRows(form)), golden);
}

void TestCli::validateNamesTheFirstFaultyRow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");
    QTest::newRow("valid") << QByteArray(" 1, 2, 3, 4, 5, 6\r\n\r\n43,42,41,40,39,38")
                           << int(ExitOk) << QString();
    QTest::newRow("row B and E faulty")
            << QByteArray(" 1, 2, 3, 4, 5, 6\r\n07, 8, 9,10,11,12\r\n\r\n\r\nx") << int(ExitRefused)
            << QStringLiteral(" データ B に、入力ミスがあります。\n");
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
    const QStringList lines =
            QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("history_slips.txt")),
                        dir.file(QStringLiteral("atarigrp.txt"))));
    CliStreams streams;
    QCOMPARE(run({QStringLiteral("lint")}, streams), int(ExitRefused));
    QList<int> draws;
    for (const QString &line :
         QString::fromUtf8(streams.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QCOMPARE(line.count(QLatin1Char('\t')), 2);
        draws << line.section(QLatin1Char('\t'), 0, 0).toInt();
    }
    QCOMPARE(draws, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16}));
    // A status of 1 always comes with a word on standard error.
    QVERIFY2(QString::fromUtf8(streams.err).contains(QStringLiteral(" 13 ")),
             streams.err.constData());

    WorkDir clean;
    makeHistory(clean);
    CliStreams cleanStreams;
    QCOMPARE(run({QStringLiteral("lint")}, cleanStreams), int(ExitOk));
    QVERIFY(cleanStreams.out.isEmpty());

    // A history of its heading alone holds no draw to check: said, and refused.
    WorkDir headingOnly;
    QVERIFY(writeBytes(headingOnly.file(QStringLiteral("atarigrp.txt")), QByteArray(400, '\0')));
    CliStreams noDraws;
    QCOMPARE(run({QStringLiteral("lint")}, noDraws), int(ExitRefused));
    QVERIFY(noDraws.out.isEmpty());
    QVERIFY2(QString::fromUtf8(noDraws.err).contains(QStringLiteral("抽せん結果の行がありません")),
             noDraws.err.constData());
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
        draws << drawText({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]},
                          bonus);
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
    QTest::newRow("semi") << "semi" << QStringList{"--fixed", "13, 1,22"} << "MnuSemiatmk"
                          << QList<int>{} << QStringList{"13, 1,22"};
    QTest::newRow("strong1") << "strong1" << QStringList{} << "mkrnd1" << QList<int>{}
                             << QStringList{};
    QTest::newRow("strong2") << "strong2" << QStringList{"--limits", "3,9"} << "mkrnd2"
                             << QList<int>{} << QStringList{"3,9"};
    QTest::newRow("weak1") << "weak1" << QStringList{} << "mkjrnd1" << QList<int>{}
                           << QStringList{};
    QTest::newRow("weak2") << "weak2" << QStringList{} << "mkjrnd2" << QList<int>{}
                           << QStringList{"0,7"};
    QTest::newRow("amazing") << "amazing" << QStringList{} << "mksprnd1" << QList<int>{}
                             << QStringList{};
    QTest::newRow("recommended top20") << "recommended" << QStringList{"--top20"} << "mkmyoso"
                                       << QList<int>{AnswerNo} << QStringList{};
    QTest::newRow("oneortwo even") << "oneortwo" << QStringList{"--even"} << "mk1or2"
                                   << QList<int>{AnswerNo} << QStringList{};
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
    QCOMPARE(run(QStringList{QStringLiteral("generate"), name, QStringLiteral("--seed"),
                             QStringLiteral("77")} +
                         options,
                 streams),
             int(ExitOk));
    QVERIFY2(streams.err.isEmpty(), streams.err.constData());
    QCOMPARE(streams.out.size(), 190);
    const QStringList rows =
            QString::fromLatin1(streams.out).split(QStringLiteral("\r\n")).mid(0, 10);
    for (const QString &row : rows)
        QVERIFY2(isCombinationText(row, kGame6of43), qPrintable(row));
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
    static const QMap<QString, void (Form1::*)()> handlers = {
            {QStringLiteral("MnuSemiatmk"), &Form1::MnuSemiatmk_Click},
            {QStringLiteral("mkrnd1"), &Form1::mkrnd1_Click},
            {QStringLiteral("mkrnd2"), &Form1::mkrnd2_Click},
            {QStringLiteral("mkjrnd1"), &Form1::mkjrnd1_Click},
            {QStringLiteral("mkjrnd2"), &Form1::mkjrnd2_Click},
            {QStringLiteral("mksprnd1"), &Form1::mksprnd1_Click},
            {QStringLiteral("mkmyoso"), &Form1::mkmyoso_Click},
            {QStringLiteral("mk1or2"), &Form1::mk1or2_Click}};
    (form.*handlers.value(menu))();
    QCOMPARE(sheetRows(form), rows);

    // The same seed again gives the same file.
    CliStreams again;
    run(QStringList{QStringLiteral("generate"), name, QStringLiteral("--seed"),
                    QStringLiteral("77")} +
                options,
        again);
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
    QVERIFY2(err.contains(QStringLiteral("150")) &&
                     err.contains(QStringLiteral("入力し直して下さい。")),
             qPrintable(err));
}

void TestCli::answersTheWindowEndsOnAreExplained_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("option");
    QTest::newRow("limits without a comma")
            << QStringList{"strong2", "--limits", "abc"} << int(ExitRefused) << "--limits";
    QTest::newRow("limits empty") << QStringList{"weak2", "--limits", ""} << int(ExitRefused)
                                  << "--limits";
    QTest::newRow("limits with spaces only")
            << QStringList{"strong2", "--limits", "3 9"} << int(ExitRefused) << "--limits";
    QTest::newRow("fixed empty") << QStringList{"semi", "--fixed", ""} << int(ExitRefused)
                                 << "--fixed";
    QTest::newRow("fixed of 16 characters")
            << QStringList{"semi", "--fixed", "13, 1,22,30,41, "} << int(ExitRefused) << "--fixed";
    QTest::newRow("fixed of 15 characters")
            << QStringList{"semi", "--fixed", "13, 1,22,30,41,"} << int(ExitOk) << "";
    QTest::newRow("limits with a comma")
            << QStringList{"strong2", "--limits", "0,9"} << int(ExitOk) << "";
}

void TestCli::answersTheWindowEndsOnAreExplained()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, option);
    WorkDir dir;
    makeLongHistory(dir);
    CliStreams streams;
    QCOMPARE(run(QStringList{QStringLiteral("generate")} + args +
                         QStringList{QStringLiteral("--seed"), QStringLiteral("5")},
                 streams),
             exit);
    const QString err = QString::fromUtf8(streams.err);
    if (exit == ExitOk) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(streams.out.size(), 190);
        return;
    }
    QVERIFY(streams.out.isEmpty());
    // The message names the option and quotes the value refused.
    QVERIFY2(err.contains(option) &&
                     err.contains(QLatin1Char('"') + args.last() + QLatin1Char('"')),
             qPrintable(err));
}

void TestCli::onlyPasteReadsStandardInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("reads");
    // "paste" as a file name, not as the command.
    QTest::newRow("validate paste") << QStringList{"validate", "paste"} << false;
    QTest::newRow("check paste") << QStringList{"check", "paste"} << false;
    QTest::newRow("order paste") << QStringList{"order", "paste"} << false;
    QTest::newRow("stats") << QStringList{"stats"} << false;
    QTest::newRow("lint") << QStringList{"lint"} << false;
    QTest::newRow("generate") << QStringList{"generate", "strong1", "--seed", "3"} << false;
    QTest::newRow("help of paste") << QStringList{"paste", "--help"} << false;
    QTest::newRow("paste with a bad row") << QStringList{"paste", "--row", "x"} << false;
    QTest::newRow("paste") << QStringList{"paste"} << true;
}

void TestCli::onlyPasteReadsStandardInput()
{
    QFETCH(QStringList, args);
    QFETCH(bool, reads);
    WorkDir dir;
    makeLongHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("paste")), " 1, 2, 3, 4, 5, 6\r\n"));
    QBuffer input;
    input.setData(" 7, 8, 9,10,11,12\r\n");
    QVERIFY(input.open(QIODevice::ReadOnly));
    CliStreams streams;
    streams.in = &input;
    run(args, streams);
    QCOMPARE(input.pos() > 0, reads);
}

namespace {

// A standard input of a given size that counts what was taken from it.
class SizedInput : public QIODevice
{
public:
    explicit SizedInput(qint64 size)
        : m_size(size)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 served = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        static const QByteArray line(" 1, 2, 3, 4, 5, 6\r\n");
        const qint64 n = std::min(maxSize, m_size - served);
        for (qint64 i = 0; i < n; ++i)
            data[i] = line.at((served + i) % line.size());
        served += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_size;
};

} // namespace

void TestCli::pasteInputIsBounded_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("exit");
    QTest::newRow("1 MB") << qint64(1024 * 1024) << int(ExitOk);
    QTest::newRow("1 MB and a byte") << qint64(1024 * 1024 + 1) << int(ExitRefused);
    QTest::newRow("8 GB") << (qint64(8) << 30) << int(ExitRefused);
}

void TestCli::pasteInputIsBounded()
{
    QFETCH(qint64, size);
    QFETCH(int, exit);
    WorkDir dir;
    SizedInput input(size);
    CliStreams streams;
    streams.in = &input;
    QCOMPARE(run({QStringLiteral("paste")}, streams), exit);
    if (exit == ExitOk) {
        QCOMPARE(streams.out, QByteArray(" 1, 2, 3, 4, 5, 6\r\n").repeated(10));
        return;
    }
    QVERIFY(streams.out.isEmpty());
    QVERIFY2(QString::fromUtf8(streams.err).contains(QStringLiteral("1 MB")),
             streams.err.constData());
    // Reading stopped just past the limit.
    QVERIFY2(input.served <= 1024 * 1024 + 64 * 1024, qPrintable(QString::number(input.served)));
}

static QString cliProgram()
{
    return QStringLiteral(KZ_CLI_PATH);
}

void TestCli::programLeavesStandardInputAlone()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("paste")), " 1, 2, 3, 4, 5, 6\r\n"));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // Standard input stays open and empty: a program that read it would wait.
    process.start(cliProgram(), {QStringLiteral("validate"), QStringLiteral("paste")});
    QVERIFY(process.waitForStarted());
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    QVERIFY2(finished, "validate waited for standard input");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), int(ExitOk));
}

void TestCli::programRefusesALargeStandardInput()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("big.txt")),
                       QByteArray(" 1, 2, 3, 4, 5, 6\r\n").repeated(110000)));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setStandardInputFile(dir.file(QStringLiteral("big.txt")));
    process.start(cliProgram(), {QStringLiteral("paste")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), int(ExitRefused));
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("1 MB")));
}

void TestCli::lostOutputFailsTheRun_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output"); // "full", "closed" or "file"
    QTest::addColumn<int>("exit");
    const QStringList check{"check", "mine.txt"};
    QTest::newRow("check into a full device") << check << "full" << int(ExitRefused);
    QTest::newRow("check into a closed output") << check << "closed" << int(ExitRefused);
    QTest::newRow("help into a full device") << QStringList{"--help"} << "full" << int(ExitRefused);
    QTest::newRow("stats into a closed output")
            << QStringList{"stats"} << "closed" << int(ExitRefused);
    QTest::newRow("order into a full device")
            << QStringList{"order", "mine.txt"} << "full" << int(ExitRefused);
    // Nothing to write, nothing lost.
    QTest::newRow("validate into a closed output")
            << QStringList{"validate", "mine.txt"} << "closed" << int(ExitOk);
    QTest::newRow("check into a file") << check << "file" << int(ExitOk);
}

void TestCli::lostOutputFailsTheRun()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(int, exit);
#ifndef Q_OS_UNIX
    QSKIP("needs /dev/full and a way to close a child's output");
#else
    if (output == QLatin1String("full") && !QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");
    WorkDir dir;
    makeHistory(dir);
    QVERIFY(writeBytes(dir.file(QStringLiteral("mine.txt")),
                       " 1, 2, 3, 4, 5, 6\r\n10,11,12,20,21,22\r\n"));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    if (output == QLatin1String("full"))
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    else if (output == QLatin1String("file"))
        process.setStandardOutputFile(dir.file(QStringLiteral("out.csv")));
    else
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    process.start(cliProgram(), args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exit);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (exit == ExitOk) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
        if (output == QLatin1String("file"))
            QCOMPARE(readBytes(dir.file(QStringLiteral("out.csv"))),
                     QByteArray("\" 1, 2, 3, 4, 5, 6\",\"1=1\",\"2=2\",\"\"\n"
                                "\"10,11,12,20,21,22\",\"3=5\",\"\"\n") +
                             QByteArray("\"\",\"\"\n").repeated(8) + "\r\n");
        return;
    }
    QVERIFY2(err.contains(QStringLiteral("標準出力に書き込めませんでした。")), qPrintable(err));
    const QString cause = output == QLatin1String("full")
                                  ? QStringLiteral("ディスクの空き容量が足りません。")
                                  : QStringLiteral("標準出力が閉じています。");
    QVERIFY2(err.contains(cause), qPrintable(err));
#endif
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
