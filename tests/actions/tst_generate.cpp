// The generate action: the ten rows of every generator from a fixed seed, as
// golden files of the combination file the command line writes, and every way
// it makes none.
#include "actions/generate.h"
#include "actions/historyload.h"
#include "history/drawhistory.h"
#include "sheet/combinationfile.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kz;

Q_DECLARE_METATYPE(kz::Generator)
Q_DECLARE_METATYPE(kz::GenerateStop)

namespace {

DrawHistory damagedHistory()
{
    return readHistoryFile(fixturePath(QStringLiteral("generators/damaged_history.txt")),
                           kGame6of43)
            .history;
}

DrawHistory twoDraws()
{
    return historyOf({drawText({1, 5, 9, 20, 33, 41}, 7), drawText({2, 6, 19, 25, 35, 39}, 36)});
}

GenerateRequest requestOf(Generator generator, const QString &option, const QString &value)
{
    GenerateRequest request;
    request.generator = generator;
    if (option == QLatin1String("limits"))
        request.limits = value;
    else if (option == QLatin1String("fixed"))
        request.fixed = value;
    else if (option == QLatin1String("even"))
        request.parity = StartParity::Even;
    else if (option == QLatin1String("top20"))
        request.mode = RecommendedMode::FromTopTwenty;
    return request;
}

} // namespace

class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreTheGoldenFile_data();
    void rowsAreTheGoldenFile();
    void makesNone_data();
    void makesNone();
    void winLimitsOfTheAnswer_data();
    void winLimitsOfTheAnswer();
    void startTableGivenIsTheOneUsed();
    void historyOfAFolder();
};

void TestGenerate::rowsAreTheGoldenFile_data()
{
    QTest::addColumn<Generator>("generator");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("golden");

    const struct
    {
        const char *name;
        Generator generator;
    } all[] = {{"semi", Generator::SemiAuto},
               {"strong1", Generator::Strong1},
               {"strong2", Generator::Strong2},
               {"weak1", Generator::Weak1},
               {"weak2", Generator::Weak2},
               {"amazing", Generator::Amazing},
               {"recommended", Generator::Recommended},
               {"oneortwo", Generator::OneOrTwo}};
    for (const auto &g : all)
        QTest::addRow("%s defaults", g.name)
                << g.generator << QString() << QString() << quint64(7)
                << QStringLiteral("%1_seed7.txt").arg(QLatin1String(g.name));
    QTest::newRow("semi fixed 3 40")
            << Generator::SemiAuto << QStringLiteral("fixed") << QStringLiteral(" 3,40")
            << quint64(11) << QStringLiteral("semi_fixed_3_40_seed11.txt");
    QTest::newRow("strong2 limits 1,4")
            << Generator::Strong2 << QStringLiteral("limits") << QStringLiteral("1,4")
            << quint64(11) << QStringLiteral("strong2_limits_1_4_seed11.txt");
    QTest::newRow("weak2 limits 2,3")
            << Generator::Weak2 << QStringLiteral("limits") << QStringLiteral("2,3") << quint64(11)
            << QStringLiteral("weak2_limits_2_3_seed11.txt");
    QTest::newRow("recommended top 20")
            << Generator::Recommended << QStringLiteral("top20") << QString() << quint64(11)
            << QStringLiteral("recommended_top20_seed11.txt");
    QTest::newRow("oneortwo even") << Generator::OneOrTwo << QStringLiteral("even") << QString()
                                   << quint64(11) << QStringLiteral("oneortwo_even_seed11.txt");
}

void TestGenerate::rowsAreTheGoldenFile()
{
    QFETCH(Generator, generator);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(quint64, seed);
    QFETCH(QString, golden);

    const GenerateResult result =
            generateTen(damagedHistory(), requestOf(generator, option, value), seed);
    QCOMPARE(result.stop, GenerateStop::Made);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(result.rows.size(), 10);
    QCOMPARE(combinationFileBytes(result.rows),
             readBytes(dataPath(QStringLiteral("generate/") + golden)));
}

void TestGenerate::makesNone_data()
{
    QTest::addColumn<bool>("shortHistory");
    QTest::addColumn<Generator>("generator");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<GenerateStop>("stop");
    QTest::addColumn<QString>("message"); // its first line

    const QString fewStrong2 =
            QStringLiteral("強ランダム２ でデータを作るには、当選番号が3回分以上必要です。");
    QTest::newRow("two draws, strong 2") << true << Generator::Strong2 << QString() << QString()
                                         << GenerateStop::NotMade << fewStrong2;
    // The history is refused before the answer is looked at.
    QTest::newRow("two draws, strong 2, answer without comma")
            << true << Generator::Strong2 << QStringLiteral("limits") << QStringLiteral("x")
            << GenerateStop::NotMade << fewStrong2;
    QTest::newRow("two draws, 1-or-2")
            << true << Generator::OneOrTwo << QString() << QString() << GenerateStop::NotMade
            << QStringLiteral("1or2ﾗﾝﾀﾞﾑ でデータを作るには、当選番号が3回分以上必要です。");
    QTest::newRow("limits without comma")
            << false << Generator::Weak2 << QStringLiteral("limits") << QStringLiteral("7")
            << GenerateStop::AnswerNotTaken
            << QStringLiteral(
                       "--limits の値 \"7\" は受け付けられません。X,Y の形 (コンマで区切った "
                       "2 つの数、例 0,7) で指定して下さい。");
    QTest::newRow("limits empty")
            << false << Generator::Strong2 << QStringLiteral("limits") << QString()
            << GenerateStop::AnswerNotTaken
            << QStringLiteral("--limits の値 \"\" は受け付けられません。X,Y の形 (コンマで区切った "
                              "2 つの数、例 0,7) で指定して下さい。");
    const QString fixedForm = QStringLiteral(
            "\" は受け付けられません。1 文字以上 15 文字以内 (例 \" 7,17\") で指定して下さい。");
    QTest::newRow("fixed empty") << false << Generator::SemiAuto << QStringLiteral("fixed")
                                 << QString() << GenerateStop::AnswerNotTaken
                                 << QStringLiteral("--fixed の値 \"") + fixedForm;
    QTest::newRow("fixed of 16 characters")
            << false << Generator::SemiAuto << QStringLiteral("fixed")
            << QStringLiteral("1234567890123456") << GenerateStop::AnswerNotTaken
            << QStringLiteral("--fixed の値 \"1234567890123456") + fixedForm;
    QTest::newRow("fixed number out of range")
            << false << Generator::SemiAuto << QStringLiteral("fixed") << QStringLiteral("99")
            << GenerateStop::InputMistake << QStringLiteral("入力ミスです。");
    QTest::newRow("fixed number twice")
            << false << Generator::SemiAuto << QStringLiteral("fixed") << QStringLiteral(" 7, 7")
            << GenerateStop::InputMistake << QStringLiteral("入力ミスです。");
}

void TestGenerate::makesNone()
{
    QFETCH(bool, shortHistory);
    QFETCH(Generator, generator);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(GenerateStop, stop);
    QFETCH(QString, message);

    const GenerateResult result = generateTen(shortHistory ? twoDraws() : damagedHistory(),
                                              requestOf(generator, option, value), 1);
    QCOMPARE(result.stop, stop);
    QVERIFY(!result.ok());
    QVERIFY(result.rows.isEmpty());
    QCOMPARE(result.message.split(QLatin1Char('\r')).first(), message);
    QCOMPARE(fewDrawsMessage(shortHistory ? twoDraws() : damagedHistory(), generator).has_value(),
             shortHistory);
}

void TestGenerate::winLimitsOfTheAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("1,4") << QStringLiteral("1,4") << 1 << 4;
    QTest::newRow("the default") << QString() << 0 << 7;
    QTest::newRow("blanks") << QStringLiteral(" 2, 3") << 2 << 3;
}

void TestGenerate::winLimitsOfTheAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, x);
    QFETCH(int, y);

    const std::optional<WinLimits> limits =
            winLimitsAnswer(damagedHistory(), answer.isEmpty() ? GenerateRequest().limits : answer);
    QVERIFY(limits.has_value());
    QCOMPARE(limits->x, x);
    QCOMPARE(limits->y, y);
}

void TestGenerate::startTableGivenIsTheOneUsed()
{
    const DrawHistory history = damagedHistory();
    GenerateRequest request;
    request.generator = Generator::Weak1;
    StartTable counted;
    countStarts(counted, history);
    const GenerateResult own = generateTen(history, request, 5);
    QVERIFY(own.ok());
    QCOMPARE(generateTen(history, request, 5, {}, &counted).rows, own.rows);

    // A table filled from another history opens the rows with its own starts.
    StartTable other;
    countStarts(other, historyOf({drawText({20, 25, 30, 35, 40, 43}, 1),
                                  drawText({21, 25, 30, 35, 40, 43}, 1)}));
    const GenerateResult stale = generateTen(history, request, 5, {}, &other);
    QVERIFY(stale.ok());
    QVERIFY(stale.rows != own.rows);
}

void TestGenerate::historyOfAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HistoryLoad none = loadHistory(dir.path(), kGame6of43);
    QVERIFY(!none.ok());
    QCOMPARE(none.messages, QStringList{historyPlacingMessage(kGame6of43)});

    // A history that is there but cannot be read says why first.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("atarigrp.txt")));
    HistoryLoad folder = loadHistory(dir.path(), kGame6of43);
    QCOMPARE(folder.messages.size(), 2);
    QVERIFY(folder.messages[0].contains(historyFilePath(dir.path(), kGame6of43)));
    QCOMPARE(folder.messages[1], historyPlacingMessage(kGame6of43));
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("atarigrp.txt")));

    QVERIFY(writeBytes(historyFilePath(dir.path(), kGame6of43),
                       readBytes(fixturePath(QStringLiteral("generators/damaged_history.txt")))));
    const HistoryLoad read = loadHistory(dir.path(), kGame6of43);
    QVERIFY(read.ok());
    QCOMPARE(latestDraw(read.history), latestDraw(damagedHistory()));
    QVERIFY(latestDraw(read.history) > 3);
}

QTEST_GUILESS_MAIN(TestGenerate)
#include "tst_generate.moc"
