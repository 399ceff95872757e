#include "base/textfile.h"
#include "history/historylint.h"
#include "history/resultsimport.h"
#include "testutil.h"

#include <QtTest>

#include <optional>

using namespace kz;

using History = std::optional<QByteArray>;
Q_DECLARE_METATYPE(History)

// "第" and "回" in Shift-JIS and in UTF-8.
#define SJ_DAI "\x91\xe6"
#define SJ_KAI "\x89\xf1"
#define U8_DAI "\xe7\xac\xac"
#define U8_KAI "\xe5\x9b\x9e"
// The heading of a history the import creates, Shift-JIS, CR LF.
#define SJ_NEW_HEADING "[ Kazumiru \x82\xcc\x93\x96\x91\x49\x94\xd4\x8d\x86\xcc\xa7\xb2\xd9 ]\r\n"

// A results file of the rows given ("draw,six numbers,bonus"), lines ended by LF.
static ResultsCsv csvOf(const QByteArray &rows)
{
    return parseResultsCsv("回,数字1,数字2,数字3,数字4,数字5,数字6,数字B\n" + rows, kGame6of43);
}

class TestResultsImport : public QObject
{
    Q_OBJECT
private slots:
    void appendsInTheFilesOwnForm_data();
    void appendsInTheFilesOwnForm();
    void refusesWithTheReason_data();
    void refusesWithTheReason();
    void publishedFilesOnTopOfEachOther();
    void refusalTextListsTheFirstOnes();
    void importsADrawOfEachGame_data();
    void importsADrawOfEachGame();
};

void TestResultsImport::appendsInTheFilesOwnForm_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("range");
    const QByteArray crlf = "h\r\n" SJ_DAI "1" SJ_KAI "= 1, 2, 3, 4, 5, 6, 7\r\n";
    QTest::newRow("crlf") << History(crlf) << QByteArray("2,14,13,12,11,10,9,8\n")
                          << crlf + SJ_DAI "2" SJ_KAI "= 9,10,11,12,13,14, 8\r\n"
                          << "第2回";
    QTest::newRow("lf, ascii so shift-jis")
            << History("h\n1= 1, 2, 3, 4, 5, 6, 7\n") << QByteArray("2,9,10,11,12,13,14,8\n")
            << QByteArray("h\n1= 1, 2, 3, 4, 5, 6, 7\n" SJ_DAI "2" SJ_KAI "= 9,10,11,12,13,14, 8\n")
            << "第2回";
    QTest::newRow("lone cr") << History("h\r1= 1, 2, 3, 4, 5, 6, 7\r")
                             << QByteArray("2,9,10,11,12,13,14,8\n")
                             << QByteArray("h\r1= 1, 2, 3, 4, 5, 6, 7\r" SJ_DAI "2" SJ_KAI
                                           "= 9,10,11,12,13,14, 8\r")
                             << "第2回";
    QTest::newRow("more lf than crlf")
            << History("h\n1= 1, 2, 3, 4, 5, 6, 7\r\n2= 1, 2, 3, 4, 5, 6, 8\n")
            << QByteArray("3,1,2,3,4,5,6,9\n")
            << QByteArray("h\n1= 1, 2, 3, 4, 5, 6, 7\r\n2= 1, 2, 3, 4, 5, 6, 8\n" SJ_DAI "3" SJ_KAI
                          "= 1, 2, 3, 4, 5, 6, 9\n")
            << "第3回";
    QTest::newRow("last line without end")
            << History("h\r\n1= 1, 2, 3, 4, 5, 6, 7") << QByteArray("2,9,10,11,12,13,14,8\n")
            << QByteArray("h\r\n1= 1, 2, 3, 4, 5, 6, 7\r\n" SJ_DAI "2" SJ_KAI
                          "= 9,10,11,12,13,14, 8\r\n")
            << "第2回";
    QTest::newRow("heading only without end")
            << History("head") << QByteArray("1,1,2,3,4,5,6,7\n2,9,10,11,12,13,14,8\n")
            << QByteArray("head\r\n" SJ_DAI "1" SJ_KAI "= 1, 2, 3, 4, 5, 6, 7\r\n" SJ_DAI "2" SJ_KAI
                          "= 9,10,11,12,13,14, 8\r\n")
            << "第1回～第2回";
    QTest::newRow("utf-8 file gets utf-8 lines")
            << History("\xe8\xa6\x8b\xe5\x87\xba\xe3\x81\x97\n" U8_DAI "1" U8_KAI
                       "= 1, 2, 3, 4, 5, 6, 7\n")
            << QByteArray("2,9,10,11,12,13,14,8\n")
            << QByteArray("\xe8\xa6\x8b\xe5\x87\xba\xe3\x81\x97\n" U8_DAI "1" U8_KAI
                          "= 1, 2, 3, 4, 5, 6, 7\n" U8_DAI "2" U8_KAI "= 9,10,11,12,13,14, 8\n")
            << "第2回";
    QTest::newRow("utf-8 mark on an ascii file")
            << History("\xEF\xBB\xBFh\r\n") << QByteArray("1,1,2,3,4,5,6,7\n")
            << QByteArray("\xEF\xBB\xBFh\r\n" U8_DAI "1" U8_KAI "= 1, 2, 3, 4, 5, 6, 7\r\n")
            << "第1回";
    QTest::newRow("no history yet")
            << History() << QByteArray("2,9,10,11,12,13,14,8\n1,1,2,3,4,5,6,7\n")
            << QByteArray(SJ_NEW_HEADING SJ_DAI "1" SJ_KAI "= 1, 2, 3, 4, 5, 6, 7\r\n" SJ_DAI
                                                "2" SJ_KAI "= 9,10,11,12,13,14, 8\r\n")
            << "第1回～第2回";
    QTest::newRow("empty history file")
            << History(QByteArray()) << QByteArray("1,1,2,3,4,5,6,7\n")
            << QByteArray(SJ_NEW_HEADING SJ_DAI "1" SJ_KAI "= 1, 2, 3, 4, 5, 6, 7\r\n") << "第1回";
    // Held draws agree, the rest follow on; rows in any order, one given twice.
    QTest::newRow("held and new, any order")
            << History("h\r\n1= 1, 2, 3, 4, 5, 6, 7\r\n2= 9,10,11,12,13,14, 8\r\n")
            << QByteArray("4,43,42,41,40,39,38,37\n2,14,13,12,11,10,9,8\n3,1,2,3,4,5,43,6\n"
                          "4,38,39,40,41,42,43,37\n")
            << QByteArray("h\r\n1= 1, 2, 3, 4, 5, 6, 7\r\n2= 9,10,11,12,13,14, 8\r\n" SJ_DAI
                          "3" SJ_KAI "= 1, 2, 3, 4, 5,43, 6\r\n" SJ_DAI "4" SJ_KAI
                          "=38,39,40,41,42,43,37\r\n")
            << "第3回～第4回";
    // A damaged line the file does not give is no business of the import.
    QTest::newRow("damaged line elsewhere")
            << History("h\r\n1=garbage\r\n") << QByteArray("2,9,10,11,12,13,14,8\n")
            << QByteArray("h\r\n1=garbage\r\n" SJ_DAI "2" SJ_KAI "= 9,10,11,12,13,14, 8\r\n")
            << "第2回";
    // Everything is held already: nothing to write, and that is no refusal.
    QTest::newRow("nothing new") << History("h\r\n1= 1, 2, 3, 4, 5, 6, 7\r\n")
                                 << QByteArray("1,6,5,4,3,2,1,7\n") << QByteArray() << QString();
}

void TestResultsImport::appendsInTheFilesOwnForm()
{
    QFETCH(History, history);
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, contents);
    QFETCH(QString, range);
    const ImportPlan plan = planImport(history, csvOf(rows));
    QCOMPARE(plan.problems, QStringList());
    QCOMPARE(plan.contents, contents);
    QCOMPARE(addedRangeText(plan), range);
    QCOMPARE(plan.addsDraws(), !contents.isEmpty());
}

void TestResultsImport::refusesWithTheReason_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("problems");
    const QByteArray one = "h\r\n1= 1, 2, 3, 4, 5, 6, 7\r\n";
    QTest::newRow("main number differs")
            << History(one) << QByteArray("1,1,2,3,4,5,8,7\n2,9,10,11,12,13,14,8\n")
            << QStringList{"第1回: 履歴は「 1, 2, 3, 4, 5, 6, 7」、CSV（2行目）は"
                           "「 1, 2, 3, 4, 5, 8, 7」で、数字が違います"};
    QTest::newRow("bonus differs")
            << History(one) << QByteArray("1,1,2,3,4,5,6,9\n")
            << QStringList{"第1回: 履歴は「 1, 2, 3, 4, 5, 6, 7」、CSV（2行目）は"
                           "「 1, 2, 3, 4, 5, 6, 9」で、数字が違います"};
    QTest::newRow("history line not a draw")
            << History("h\r\n" SJ_DAI "1" SJ_KAI "=01, 2, 3, 4, 5, 6, 7\r\n")
            << QByteArray("1,1,2,3,4,5,6,7\n2,9,10,11,12,13,14,8\n")
            << QStringList{
                       "第1回: 履歴の行「第1回=01, 2, 3, 4, 5, 6, 7」が当選番号の形ではありません"
                       "（1番目の数字「01」は「 1」と書きます）。CSV（2行目）は"
                       "「 1, 2, 3, 4, 5, 6, 7」"};
    QTest::newRow("empty history line")
            << History("h\r\n\r\n") << QByteArray("1,1,2,3,4,5,6,7\n")
            << QStringList{"第1回: 履歴の行「」が当選番号の形ではありません（空行です（これより後"
                           "の回数が1つずれます））。CSV（2行目）は「 1, 2, 3, 4, 5, 6, 7」"};
    QTest::newRow("gaps")
            << History(one) << QByteArray("3,1,2,3,4,5,6,7\n7,1,2,3,4,5,6,7\n4,1,2,3,4,5,6,7\n")
            << QStringList{"第2回、第5回～第6回がありません（履歴は第1回まで）。間の回のない"
                           "取込はできません"};
    QTest::newRow("gap onto no history")
            << History() << QByteArray("461,1,2,3,4,5,6,7\n462,1,2,3,4,5,6,7\n")
            << QStringList{"第1回～第460回がありません（履歴にはまだ当選番号がありません）。間の"
                           "回のない取込はできません"};
    QTest::newRow("one draw, two sets of numbers")
            << History(one) << QByteArray("2,9,10,11,12,13,14,8\n2,9,10,11,12,13,15,8\n")
            << QStringList{"第2回が2行にあり、数字が違います（2行目「 9,10,11,12,13,14, 8」、"
                           "3行目「 9,10,11,12,13,15, 8」）"};
    QTest::newRow("bad row") << History(one) << QByteArray("2,9,10,11,12,13,14,48\n")
                             << QStringList{"2行目: 数字B「48」が 1～43 の範囲外です"};
    QTest::newRow("every problem of the history at once")
            << History(one) << QByteArray("1,1,2,3,4,5,6,8\n3,1,2,3,4,5,6,7\n")
            << QStringList{"第1回: 履歴は「 1, 2, 3, 4, 5, 6, 7」、CSV（2行目）は"
                           "「 1, 2, 3, 4, 5, 6, 8」で、数字が違います",
                           "第2回がありません（履歴は第1回まで）。間の回のない取込はできません"};
}

void TestResultsImport::refusesWithTheReason()
{
    QFETCH(History, history);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, problems);
    const ImportPlan plan = planImport(history, csvOf(rows));
    QCOMPARE(plan.problems, problems);
    QVERIFY(!plan.addsDraws());
    QVERIFY(plan.added.isEmpty());
    QVERIFY(plan.contents.isEmpty());
}

// Published files of both layouts into an empty folder and on top of each
// other: a history the program reads as these draws and its check finds
// clean; a file already taken in adds nothing.
void TestResultsImport::publishedFilesOnTopOfEachOther()
{
    const ImportPlan first = planImport(
            std::nullopt,
            parseResultsCsv(readBytes(fixturePath("import/kaisai_sjis_crlf.csv")), kGame6of43));
    QCOMPARE(first.problems, QStringList());
    QCOMPARE(addedRangeText(first), QStringLiteral("第1回～第3回"));
    const ImportPlan second = planImport(
            first.contents,
            parseResultsCsv(readBytes(fixturePath("import/chusen_utf8bom_lf.csv")), kGame6of43));
    QCOMPARE(second.problems, QStringList());
    QCOMPARE(second.held, 0);
    QCOMPARE(addedRangeText(second), QStringLiteral("第4回～第6回"));
    QCOMPARE(second.addedLines,
             QStringList({"第4回= 6,12,19,25,35,40,33", "第5回= 2,14,23,28,33,42, 1",
                          "第6回= 3, 7,18,22,30,41,11"}));
    const QByteArray expected = SJ_NEW_HEADING SJ_DAI
            "1" SJ_KAI "= 2, 8,10,13,27,30,39\r\n" SJ_DAI "2" SJ_KAI
            "= 1, 9,16,20,21,43, 5\r\n" SJ_DAI "3" SJ_KAI "= 1, 5,15,31,36,38,13\r\n" SJ_DAI
            "4" SJ_KAI "= 6,12,19,25,35,40,33\r\n" SJ_DAI "5" SJ_KAI
            "= 2,14,23,28,33,42, 1\r\n" SJ_DAI "6" SJ_KAI "= 3, 7,18,22,30,41,11\r\n";
    QCOMPARE(second.contents, expected);

    const QStringList lines = splitLines(decodeFileText(second.contents));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lintHistory(lines, kGame6of43), QList<LintFinding>());

    // Again, and a third layout of draws the history holds: nothing to write.
    for (const char *again : {"import/chusen_utf8bom_lf.csv", "import/kai_utf8_cr.csv"}) {
        const ImportPlan plan = planImport(
                second.contents, parseResultsCsv(readBytes(fixturePath(again)), kGame6of43));
        QCOMPARE(plan.problems, QStringList());
        QVERIFY(!plan.addsDraws());
        QVERIFY(plan.contents.isEmpty());
        QVERIFY(plan.held > 0);
    }
}

void TestResultsImport::refusalTextListsTheFirstOnes()
{
    QStringList problems;
    for (int i = 1; i <= 23; ++i)
        problems.append(QStringLiteral("p") + QString::number(i));
    const QString text = problemsText(problems);
    QCOMPARE(text.count(QLatin1Char('\n')), 20);
    QVERIFY(text.startsWith(QStringLiteral("p1\np2\n")));
    QVERIFY(text.endsWith(QStringLiteral("\np20\nほか 3 件")));
    QCOMPARE(problemsText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\nb"));
}

void TestResultsImport::importsADrawOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<History>("history");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("problems");
    const QByteArray seven = "回,数字1,数字2,数字3,数字4,数字5,数字6,数字7,数字B1,数字B2\n";
    QTest::newRow("7 of 37") << "7of37"
                             << seven + "1,2,8,10,13,21,27,30,5,19\n2,1,4,12,19,25,33,37,6,20\n"
                             << History("h\r\n1= 2, 8,10,13,21,27,30, 5,19\r\n")
                             << QByteArray("h\r\n1= 2, 8,10,13,21,27,30, 5,19\r\n" SJ_DAI "2" SJ_KAI
                                           "= 1, 4,12,19,25,33,37, 6,20\r\n")
                             << QStringList();
    // The history's line is a draw and its second bonus number differs.
    QTest::newRow("7 of 37, second bonus differs")
            << "7of37" << seven + "1,2,8,10,13,21,27,30,5,19\n"
            << History("h\r\n1= 2, 8,10,13,21,27,30, 5,18\r\n") << QByteArray()
            << QStringList{"第1回: 履歴は「 2, 8,10,13,21,27,30, 5,18」、CSV（2行目）は"
                           "「 2, 8,10,13,21,27,30, 5,19」で、数字が違います"};
    // The bonus numbers of a row in falling order are written ascending.
    QTest::newRow("7 of 37, bonus numbers falling")
            << "7of37" << seven + "2,1,4,12,19,25,33,37,20,6\n"
            << History("h\r\n1= 2, 8,10,13,21,27,30, 5,19\r\n")
            << QByteArray("h\r\n1= 2, 8,10,13,21,27,30, 5,19\r\n" SJ_DAI "2" SJ_KAI
                          "= 1, 4,12,19,25,33,37, 6,20\r\n")
            << QStringList();
    // A held line with its bonus numbers falling is no draw of the history.
    QTest::newRow("7 of 37, held bonus numbers falling")
            << "7of37" << seven + "1,2,8,10,13,21,27,30,5,19\n"
            << History("h\r\n1= 2, 8,10,13,21,27,30,19, 5\r\n") << QByteArray()
            << QStringList{
                       "第1回: 履歴の行「1= 2, 8,10,13,21,27,30,19, 5」が当選番号の形ではありま"
                       "せん（ボーナス数字が小さい順ではありません（19 の次が 5））。CSV（2行目）は"
                       "「 2, 8,10,13,21,27,30, 5,19」"};
    QTest::newRow("5 of 31")
            << "5of31" << QByteArray("回,数字1,数字2,数字3,数字4,数字5,数字B\n2,30,22,14,9,3,17\n")
            << History("h\r\n1= 1, 2, 3, 4, 5,31\r\n")
            << QByteArray("h\r\n1= 1, 2, 3, 4, 5,31\r\n" SJ_DAI "2" SJ_KAI "= 3, 9,14,22,30,17\r\n")
            << QStringList();
}

void TestResultsImport::importsADrawOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, csv);
    QFETCH(History, history);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, problems);
    const Game &g = *gameById(game.toStdString());
    const ImportPlan plan = planImport(history, parseResultsCsv(csv, g, PrizeColumns::Ignored));
    QCOMPARE(plan.problems, problems);
    QCOMPARE(plan.contents, contents);
    if (!contents.isEmpty()) {
        const QStringList lines = decodeFileText(contents).split(QStringLiteral("\r\n"));
        QCOMPARE(lintHistory(lines.mid(0, lines.size() - 1), g), QList<LintFinding>());
    }
}

QTEST_GUILESS_MAIN(TestResultsImport)
#include "tst_resultsimport.moc"
