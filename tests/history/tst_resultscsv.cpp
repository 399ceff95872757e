#include "base/textfile.h"
#include "history/resultscsv.h"
#include "testutil.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <QtTest>

using namespace kz;

// A draw as the tests write it: "draw@line: draw text".
static QStringList describe(const ResultsCsv &csv)
{
    QStringList out;
    for (const PublishedDraw &d : csv.draws)
        out.append(QString::number(d.draw) + QLatin1Char('@') + QString::number(d.line) +
                   QStringLiteral(": ") + d.drawText());
    return out;
}

static const QByteArray kHeading =
        "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\r\n";

class TestResultsCsv : public QObject
{
    Q_OBJECT
private slots:
    void readsPublishedLayouts_data();
    void readsPublishedLayouts();
    void findsColumnsByWholeHeading_data();
    void findsColumnsByWholeHeading();
    void namesEachBadRow_data();
    void namesEachBadRow();
    void readsTheColumnsOfEachGame_data();
    void readsTheColumnsOfEachGame();
    void refusesFilesWithoutDraws_data();
    void refusesFilesWithoutDraws();
    void readsNoFurtherThanAFileCanBeResults();
    void readsPrizesWhenAsked_data();
    void readsPrizesWhenAsked();
    void readsEachGamesLayoutsInEitherCode_data();
    void readsEachGamesLayoutsInEitherCode();
    void namesTheGameOfAnotherGamesFile_data();
    void namesTheGameOfAnotherGamesFile();
};

void TestResultsCsv::readsPublishedLayouts_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("draws");
    // Shift-JIS, CR LF, "第n回" values, a weekday column and quoted prize money
    // with commas beside the numbers.
    QTest::newRow("開催回 shift-jis crlf")
            << "import/kaisai_sjis_crlf.csv"
            << QStringList{"1@2:  2, 8,10,13,27,30,39", "2@3:  1, 9,16,20,21,43, 5",
                           "3@4:  1, 5,15,31,36,38,13"};
    // UTF-8 with a mark, LF, every field quoted, full-width digits in the
    // headings, a title line above them, newest first, a note over two lines.
    QTest::newRow("抽せん回 utf-8 bom lf quoted")
            << "import/chusen_utf8bom_lf.csv"
            << QStringList{"6@3:  3, 7,18,22,30,41,11", "4@4:  6,12,19,25,35,40,33",
                           "5@6:  2,14,23,28,33,42, 1"};
    // UTF-8 without a mark, lone CR, full-width digits in values, no line end
    // after the last row.
    QTest::newRow("回 utf-8 cr") << "import/kai_utf8_cr.csv"
                                 << QStringList{"1@2:  2, 8,10,13,27,30,39",
                                                "2@3:  1, 9,16,20,21,43, 5"};
}

void TestResultsCsv::readsPublishedLayouts()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, draws);
    const ResultsCsv csv = parseResultsCsv(readBytes(fixturePath(fixture)), kGame6of43);
    QCOMPARE(csv.problems, QStringList());
    QCOMPARE(describe(csv), draws);
}

void TestResultsCsv::findsColumnsByWholeHeading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("other columns between")
            << QByteArray("x,抽選回,y,抽選日,曜日,本数字1,本数字2,本数字3,本数字4,本数字5,"
                          "本数字6,z,数字B\n"
                          "a,7,b,2001/1/4,木,1,2,3,4,5,6,c,7\n")
            << QStringList{"7@2:  1, 2, 3, 4, 5, 6, 7"} << QStringList();
    // Headings that hold a known one inside them are other columns.
    QTest::newRow("whole headings only")
            << QByteArray("前回,回,数字1の回数,本数字1,本数字2,本数字3,本数字4,本数字5,本数字6,"
                          "ボーナス数字,第1数字口数\n"
                          "2,3,99,10,20,30,40,41,42,43,0\n")
            << QStringList{"3@2: 10,20,30,40,41,42,43"} << QStringList();
    QTest::newRow("full-width letters, blanks, lower case")
            << QByteArray(" 開催回 ,\xE3\x80\x80第１数字,第２数字,第３数字,第４数字,第５数字,"
                          "第６数字,ｂｏｎｕｓ数字\r\n"
                          "12,43,42,41,40,39,38,1\r\n")
            << QStringList{"12@2: 38,39,40,41,42,43, 1"} << QStringList();
    QTest::newRow("half-width katakana")
            << QByteArray("回,数字1,数字2,数字3,数字4,数字5,数字6,ﾎﾞｰﾅｽ数字\n1,1,2,3,4,5,6,7\n")
            << QStringList{"1@2:  1, 2, 3, 4, 5, 6, 7"} << QStringList();
    QTest::newRow("no date column") << QByteArray("回,数字1,数字2,数字3,数字4,数字5,数字6,数字B\n"
                                                  "1,1,2,3,4,5,6,7\n")
                                    << QStringList{"1@2:  1, 2, 3, 4, 5, 6, 7"} << QStringList();
    QTest::newRow("bonus missing")
            << QByteArray("回,数字1,数字2,数字3,数字4,数字5,数字6,数字B2\n1,1,2,3,4,5,6,7\n")
            << QStringList()
            << QStringList{
                       "1行目: 見出し「BONUS数字」（または ボーナス数字、数字B）の列がありません"};
    QTest::newRow("a number missing")
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第6数字,BONUS数字\n")
            << QStringList()
            << QStringList{"1行目: 見出し「第5数字」（または 本数字5、数字5）の列がありません"};
    QTest::newRow("two draw columns")
            << QByteArray(
                       "回,開催回,数字1,数字2,数字3,数字4,数字5,数字6,数字B\n1,1,1,2,3,4,5,6,7\n")
            << QStringList()
            << QStringList{"1行目: 見出し「回」と「開催回」が同じ項目の列です（どちらを読むか決めら"
                           "れません）"};
}

void TestResultsCsv::findsColumnsByWholeHeading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, draws);
    QFETCH(QStringList, problems);
    const ResultsCsv csv = parseResultsCsv(file, kGame6of43);
    QCOMPARE(csv.problems, problems);
    QCOMPARE(describe(csv), draws);
}

void TestResultsCsv::namesEachBadRow_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("out of range") << QByteArray("1,2000/10/5,1,2,3,4,5,44,7\r\n")
                                  << QStringList{"2行目: 第6数字「44」が 1～43 の範囲外です"};
    QTest::newRow("zero") << QByteArray("1,2000/10/5,0,2,3,4,5,6,7\r\n")
                          << QStringList{"2行目: 第1数字「0」が 1～43 の範囲外です"};
    QTest::newRow("not whole") << QByteArray("1,2000/10/5,1,2.5,3,4,5,6,7\r\n")
                               << QStringList{"2行目: 第2数字「2.5」が整数ではありません"};
    QTest::newRow("empty number") << QByteArray("1,2000/10/5,1,2,,4,5,6,7\r\n")
                                  << QStringList{"2行目: 第3数字がありません"};
    QTest::newRow("short row") << QByteArray("1,2000/10/5,1,2,3,4,5,6\r\n")
                               << QStringList{"2行目: BONUS数字がありません"};
    QTest::newRow("repeated main") << QByteArray("1,2000/10/5,9,2,3,9,5,6,7\r\n")
                                   << QStringList{"2行目: 数字 9 が2回あります"};
    QTest::newRow("bonus among main") << QByteArray("1,2000/10/5,1,2,3,4,5,6,4\r\n")
                                      << QStringList{"2行目: BONUS数字 4 が本数字と同じです"};
    QTest::newRow("no such day")
            << QByteArray("1,2001/2/29,1,2,3,4,5,6,7\r\n")
            << QStringList{"2行目: 日付「2001/2/29」が日付の形ではありません（2000/10/5 "
                           "のように書きます）"};
    QTest::newRow("other date form")
            << QByteArray("1,2000-10-05,1,2,3,4,5,6,7\r\n")
            << QStringList{"2行目: 日付「2000-10-05」が日付の形ではありません（2000/10/5 "
                           "のように書きます）"};
    QTest::newRow("empty date") << QByteArray("1,,1,2,3,4,5,6,7\r\n")
                                << QStringList{"2行目: 日付がありません"};
    QTest::newRow("draw text")
            << QByteArray("第一回,2000/10/5,1,2,3,4,5,6,7\r\n")
            << QStringList{"2行目: 開催回「第一回」が回数の形ではありません（123 または 第123回）"};
    // A draw number of digits is only out of range, however large.
    QTest::newRow("draw zero") << QByteArray("0,2000/10/5,1,2,3,4,5,6,7\r\n")
                               << QStringList{
                                          "2行目: 開催回「0」が回数の範囲外です（1～999999999）"};
    QTest::newRow("draw beyond 32 bits")
            << QByteArray("2147483647,2000/10/5,1,2,3,4,5,6,7\r\n")
            << QStringList{"2行目: 開催回「2147483647」が回数の範囲外です（1～999999999）"};
    QTest::newRow("last draw number read")
            << QByteArray("999999999,2000/10/5,1,2,3,4,5,6,7\r\n第0回,2000/10/5,1,2,3,4,5,6,7\r\n")
            << QStringList{"3行目: 開催回「第0回」が回数の範囲外です（1～999999999）"};
    // Control characters of the file are shown as codes, never copied raw.
    QTest::newRow("NUL in a quoted field")
            << QByteArray("1,2000/10/5,\"1\x00\",2,3,4,5,6,7\r\n", 30)
            << QStringList{"2行目: 第1数字「1\\x00」が整数ではありません"};
    QTest::newRow("escape and line break in a quoted field")
            << QByteArray("\"\x1b[2J1\r\n\",2000/10/5,1,2,3,4,5,6,7\r\n")
            << QStringList{
                       "2行目: 開催回「\\x1b[2J1」が回数の形ではありません（123 または 第123回）"};
    // Every bad row is named, each by the line it starts on; blank rows are
    // passed over.
    QTest::newRow("several, lines counted through a quoted line end")
            << QByteArray("1,2000/10/5,1,2,3,4,5,6,7,\"a\r\nb\"\r\n"
                          "\r\n"
                          ",,,,,,,,\r\n"
                          "2,2000/10/12,1,2,3,4,5,6,77\r\n"
                          "3,2000/10/19,1,2,3,4,5,6,7\r\n"
                          "x,2000/10/26,1,2,3,4,5,6,7\r\n")
            << QStringList{"6行目: BONUS数字「77」が 1～43 の範囲外です",
                           "8行目: 開催回「x」が回数の形ではありません（123 または 第123回）"};
    QTest::newRow("unclosed quote")
            << QByteArray("1,2000/10/5,1,2,3,4,5,6,7\r\n2,2000/10/12,\"1,2,3,4,5,6,7\r\n")
            << QStringList{"3行目: 引用符「\"」が閉じていません"};
}

void TestResultsCsv::namesEachBadRow()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, problems);
    const ResultsCsv csv = parseResultsCsv(kHeading + rows, kGame6of43);
    QCOMPARE(csv.problems, problems);
}

void TestResultsCsv::refusesFilesWithoutDraws_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    const QString noHeading =
            QStringLiteral("当選番号の見出しの行が見つかりません（開催回、日付、"
                           "第1数字～第6数字、BONUS数字 などの見出しの行が要ります）");
    QTest::newRow("empty") << QByteArray() << noHeading;
    QTest::newRow("garbage") << QByteArray("\x00\xff\x81\x40garbage\r\n\x1a", 14) << noHeading;
    QTest::newRow("a history file instead")
            << QByteArray("[ head ]\r\n第1回= 1, 2, 3, 4, 5, 6, 7\r\n") << noHeading;
    QTest::newRow("date heading alone") << QByteArray("日付\r\n2000/10/5\r\n") << noHeading;
    QTest::newRow("heading only") << kHeading
                                  << QStringLiteral("見出しの行の後に当選番号の行がありません");
}

void TestResultsCsv::refusesFilesWithoutDraws()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const ResultsCsv csv = parseResultsCsv(file, kGame6of43);
    QCOMPARE(csv.problems, QStringList{problem});
    QVERIFY(csv.draws.isEmpty());
}

// A long file that is something else is refused without reading all of it.
void TestResultsCsv::readsNoFurtherThanAFileCanBeResults()
{
    QByteArray titled;
    for (int i = 0; i < 100; ++i)
        titled += "title\r\n";
    const ResultsCsv late =
            parseResultsCsv(titled + kHeading + "1,2000/10/5,1,2,3,4,5,6,7\r\n", kGame6of43);
    QCOMPARE(late.problems.size(), 1);
    QVERIFY(late.problems[0].startsWith(QStringLiteral("当選番号の見出しの行が見つかりません")));

    QByteArray bad = kHeading;
    for (int i = 0; i < 150; ++i)
        bad += "1,2000/10/5,1,2,3,4,5,6,99\r\n";
    const ResultsCsv csv = parseResultsCsv(bad, kGame6of43);
    QCOMPARE(csv.problems.size(), 101);
    QCOMPARE(csv.problems.first(), QStringLiteral("2行目: BONUS数字「99」が 1～43 の範囲外です"));
    QCOMPARE(csv.problems[99], QStringLiteral("101行目: BONUS数字「99」が 1～43 の範囲外です"));
    QCOMPARE(csv.problems.last(),
             QStringLiteral("100 行に誤りがあるため、これより後の行は調べていません"));
}

void TestResultsCsv::readsPrizesWhenAsked_data()
{
    QTest::addColumn<QByteArray>("prizes");
    QTest::addColumn<QList<qint64>>("yen");
    QTest::addColumn<QStringList>("problems");
    const QList<qint64> none;
    QTest::newRow("published forms") << QByteArray("\"105,250,000\",該当なし,0,,1000")
                                     << QList<qint64>{105250000, 0, 0, 0, 1000} << QStringList();
    QTest::newRow("full-width, yen sign behind")
            << QByteArray("\"１２，３４５，６００円\",\" 9800 \",１,2円,\"1,000\"")
            << QList<qint64>{12345600, 9800, 1, 2, 1000} << QStringList();
    QTest::newRow("words") << QByteArray("キャリーオーバー,1,2,3,4") << none
                           << strs({"2行目: 1等賞金「キャリーオーバー」が金額の形ではありません"
                                    "（105,250,000、0 または 該当なし）"});
    QTest::newRow("a sign") << QByteArray("1,2,3,4,+5") << none
                            << strs({"2行目: ５等賞金「+5」が金額の形ではありません"
                                     "（105,250,000、0 または 該当なし）"});
    QTest::newRow("a separator at the end")
            << QByteArray("1,2,\"3,\",4,5") << none
            << strs({"2行目: 3等賞金「3,」が金額の形ではありません（105,250,000、0 または "
                     "該当なし）"});
    QTest::newRow("beyond any prize")
            << QByteArray("\"100,000,000,000\",2,3,4,5") << none
            << strs({"2行目: 1等賞金「100,000,000,000」が金額の形ではありません"
                     "（105,250,000、0 または 該当なし）"});
}

void TestResultsCsv::readsPrizesWhenAsked()
{
    QFETCH(QByteArray, prizes);
    QFETCH(QList<qint64>, yen);
    QFETCH(QStringList, problems);
    const QByteArray file = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,"
                            "1等賞金,2等賞金,3等賞金,4等賞金,５等賞金\n"
                            "1,2,9,12,16,29,40,8," +
                            prizes + "\n";
    const ResultsCsv read = parseResultsCsv(file, kGame6of43, PrizeColumns::Read);
    QCOMPARE(read.problems, problems);
    if (problems.isEmpty()) {
        QCOMPARE(read.draws.size(), 1);
        const auto &p = read.draws[0].prizes;
        const auto tiersEnd = p.begin() + kGame6of43.tierCount;
        QCOMPARE(QList<qint64>(p.begin(), tiersEnd), yen);
        QVERIFY(std::all_of(tiersEnd, p.end(), [](qint64 y) { return y == 0; }));
    }
    // The import passes the prize columns over whatever they hold.
    const ResultsCsv imported = parseResultsCsv(file, kGame6of43);
    QCOMPARE(imported.problems, QStringList());
    QCOMPARE(imported.draws.size(), 1);
    QCOMPARE(imported.draws[0].prizes, (std::array<qint64, kMaxTiers>{}));
}

void TestResultsCsv::readsTheColumnsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QStringList>("problems");
    const QByteArray seven = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,"
                             "BONUS数字1,BONUS数字2,1等賞金,2等賞金,3等賞金,4等賞金,5等賞金,"
                             "6等賞金\n";
    QTest::newRow("7 of 37") << "7of37"
                             << seven + "1,30,2,27,8,21,13,10,5,19,600000000,0,1,2,3,1000\n"
                             << QStringList{"1@2:  2, 8,10,13,21,27,30, 5,19"} << QStringList();
    QTest::newRow("7 of 37, bonus numbers alike")
            << "7of37" << seven + "1,30,2,27,8,21,13,10,5,5,0,0,0,0,0,0\n"
            << QStringList() << QStringList{"2行目: BONUS数字2 5 がBONUS数字1と同じです"};
    QTest::newRow("7 of 37, second bonus a main number")
            << "7of37" << seven + "1,30,2,27,8,21,13,10,5,30,0,0,0,0,0,0\n"
            << QStringList() << QStringList{"2行目: BONUS数字2 30 が本数字と同じです"};
    QTest::newRow("7 of 37, above 37")
            << "7of37" << seven + "1,30,2,27,8,21,13,38,5,19,0,0,0,0,0,0\n"
            << QStringList() << QStringList{"2行目: 第7数字「38」が 1～37 の範囲外です"};
    QTest::newRow("7 of 37, the sixth tier's prize")
            << "7of37" << seven + "1,30,2,27,8,21,13,10,5,19,0,0,0,0,0,x\n"
            << QStringList()
            << QStringList{"2行目: 6等賞金「x」が金額の形ではありません（105,250,000、0 または "
                           "該当なし）"};
    // A file of another game is named as such, never read with its columns
    // shifted; a heading that is no game's keeps the reasons of the game played.
    QTest::newRow("7 of 37, a file of 6 of 43")
            << "7of37" << QByteArray(kHeading) + "1,2000/10/5,1,2,3,4,5,6,7\r\n"
            << QStringList()
            << QStringList{"この CSV は 6数字 (1～43) の当選番号です（選んでいるゲームは 7数字 "
                           "(1～37)）"};
    QTest::newRow("7 of 37, the second bonus column missing")
            << "7of37"
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,"
                          "BONUS数字1\n1,30,2,27,8,21,13,10,5\n")
            << QStringList()
            << QStringList{"1行目: 見出し「BONUS数字2」（または "
                           "ボーナス数字2、数字B2）の列がありません",
                           "1行目: 見出し「1等賞金」の列がありません",
                           "1行目: 見出し「2等賞金」の列がありません",
                           "1行目: 見出し「3等賞金」の列がありません",
                           "1行目: 見出し「4等賞金」の列がありません",
                           "1行目: 見出し「5等賞金」の列がありません",
                           "1行目: 見出し「6等賞金」の列がありません"};
    QTest::newRow("7 of 37, no heading")
            << "7of37" << QByteArray("a,b\n1,2\n") << QStringList()
            << QStringList{"当選番号の見出しの行が見つかりません（開催回、日付、第1数字～第7数字、"
                           "BONUS数字1～BONUS数字2 などの見出しの行が要ります）"};
    const QByteArray five = "回,数字1,数字2,数字3,数字4,数字5,数字B,1等賞金,2等賞金,3等賞金,"
                            "4等賞金\n";
    QTest::newRow("5 of 31") << "5of31" << five + "7,30,22,14,9,3,17,1,2,3,4\n"
                             << QStringList{"7@2:  3, 9,14,22,30,17"} << QStringList();
    QTest::newRow("5 of 31, above 31")
            << "5of31" << five + "7,30,22,14,9,3,32,1,2,3,4\n"
            << QStringList() << QStringList{"2行目: 数字B「32」が 1～31 の範囲外です"};
    QTest::newRow("5 of 31, no heading")
            << "5of31" << QByteArray("a,b\n1,2\n") << QStringList()
            << QStringList{"当選番号の見出しの行が見つかりません（開催回、日付、第1数字～第5数字、"
                           "BONUS数字 などの見出しの行が要ります）"};
}

void TestResultsCsv::readsTheColumnsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, draws);
    QFETCH(QStringList, problems);
    const Game &g = *gameById(game.toStdString());
    const ResultsCsv csv = parseResultsCsv(file, g, PrizeColumns::Read);
    QCOMPARE(csv.problems, problems);
    QCOMPARE(describe(csv), draws);
    QCOMPARE(csv.game, &g);
    for (const PublishedDraw &d : csv.draws) {
        QCOMPARE(d.game, &g);
        QCOMPARE(d.drawText().size(), g.drawTextWidth());
    }
    if (game == QStringLiteral("7of37") && !csv.draws.isEmpty()) {
        const PublishedDraw &d = csv.draws.first();
        QCOMPARE(QList<qint64>(d.prizes.begin(), d.prizes.end()),
                 (QList<qint64>{600000000, 0, 1, 2, 3, 1000}));
        QCOMPARE(d.bonusMask(), (NumberMask(1) << 5) | (NumberMask(1) << 19));
    }
}

void TestResultsCsv::readsEachGamesLayoutsInEitherCode_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<int>("first"); // the draws the file gives, from first to last
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("history"); // the golden history holding them
    QTest::newRow("7 of 37, 開催回")
            << "7of37"
            << "games/kaisai7_sjis_crlf.csv" << 1 << 36 << "games/atarigrp7.txt";
    QTest::newRow("7 of 37, 抽せん回")
            << "7of37"
            << "games/chusen7_utf8_lf.csv" << 25 << 36 << "games/atarigrp7.txt";
    QTest::newRow("5 of 31, 開催回")
            << "5of31"
            << "games/kaisai5_utf8bom_crlf.csv" << 1 << 36 << "games/atarigrp5.txt";
    QTest::newRow("5 of 31, 抽せん回")
            << "5of31"
            << "games/chusen5_sjis_crlf.csv" << 21 << 36 << "games/atarigrp5.txt";
}

// Each published layout as it comes and in the other code page: the same
// draws, each the draw text of the golden history.
void TestResultsCsv::readsEachGamesLayoutsInEitherCode()
{
    QFETCH(QString, game);
    QFETCH(QString, csv);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, history);
    const Game &g = *gameById(game.toStdString());
    const QByteArray bytes = readBytes(dataPath(csv));
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF") || csv.contains(QLatin1String("utf8"));
    QString text = utf8 ? QStringDecoder(QStringDecoder::Utf8).decode(bytes)
                        : QStringDecoder("windows-31j").decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QByteArray other =
            utf8 ? QByteArray(QStringEncoder("windows-31j").encode(text)) : text.toUtf8();
    const TextLines lines = readTextLines(dataPath(history));
    QVERIFY(lines.ok());
    for (const QByteArray &file : {bytes, other}) {
        const ResultsCsv read = parseResultsCsv(file, g);
        QCOMPARE(read.problems, QStringList());
        QCOMPARE(read.draws.size(), last - first + 1);
        QList<int> numbers;
        for (const PublishedDraw &d : read.draws) {
            numbers << d.draw;
            QCOMPARE(QStringLiteral("第") + QString::number(d.draw) + QStringLiteral("回=") +
                             d.drawText(),
                     lines.lines[d.draw]);
        }
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers.first(), first);
        QCOMPARE(numbers.last(), last);
    }
}

void TestResultsCsv::namesTheGameOfAnotherGamesFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("problems");
    const QByteArray six = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字\n"
                           "1,2,9,12,16,29,40,8\n";
    const QByteArray sixLow = "回,数字1,数字2,数字3,数字4,数字5,数字6,数字B\n1,2,9,12,16,29,30,8\n";
    const QByteArray seven = "抽せん回,本数字1,本数字2,本数字3,本数字4,本数字5,本数字6,本数字7,"
                             "ボーナス数字1,ボーナス数字2\n1,30,2,27,8,21,13,10,5,19\n";
    const QByteArray five = "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,BONUS数字,\n"
                            "1,3,9,14,22,30,17,\n";
    const auto named = [](const char *held, const char *played) {
        return QStringList{QStringLiteral("この CSV は ") + QString::fromUtf8(held) +
                           QStringLiteral(" の当選番号です（選んでいるゲームは ") +
                           QString::fromUtf8(played) + QStringLiteral("）")};
    };
    QTest::newRow("6 of 43 file, 7 of 37 played")
            << "7of37" << six << named("6数字 (1～43)", "7数字 (1～37)");
    // Its first five numbers would be a 5-of-31 draw: the sixth column says
    // otherwise.
    QTest::newRow("6 of 43 file of low numbers, 5 of 31 played")
            << "5of31" << sixLow << named("6数字 (1～43)", "5数字 (1～31)");
    QTest::newRow("7 of 37 file, 6 of 43 played")
            << "6of43" << seven << named("7数字 (1～37)", "6数字 (1～43)");
    QTest::newRow("7 of 37 file, 5 of 31 played")
            << "5of31" << seven << named("7数字 (1～37)", "5数字 (1～31)");
    QTest::newRow("5 of 31 file, 6 of 43 played")
            << "6of43" << five << named("5数字 (1～31)", "6数字 (1～43)");
    QTest::newRow("5 of 31 file, 7 of 37 played")
            << "7of37" << five << named("5数字 (1～31)", "7数字 (1～37)");
    QTest::newRow("6 of 43 file, 6 of 43 played") << "6of43" << six << QStringList();
    // Headings of another game whose rows do not read as its draws keep the
    // reasons of the game played: a 6-of-43 file without its sixth number.
    QTest::newRow("6 of 43 file without its sixth number, numbers above 31")
            << "6of43"
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,BONUS数字\n"
                          "1,2,9,12,16,40,8\n")
            << QStringList{"1行目: 見出し「第6数字」（または 本数字6、数字6）の列がありません"};
    // A column of another game beside all of the game's own is passed over
    // as ever when no game's layout fits the row.
    QTest::newRow("6 of 43 file with a seventh number column")
            << "6of43"
            << QByteArray("開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,"
                          "BONUS数字\n1,2,9,12,16,29,40,41,8\n")
            << QStringList();
}

void TestResultsCsv::namesTheGameOfAnotherGamesFile()
{
    QFETCH(QString, game);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, problems);
    const Game &g = *gameById(game.toStdString());
    for (const PrizeColumns prizes : {PrizeColumns::Ignored, PrizeColumns::Read}) {
        const ResultsCsv read = parseResultsCsv(file, g, prizes);
        // The files have no prize columns: read with them, only a file of
        // another game gives the same one problem.
        if (prizes == PrizeColumns::Read &&
            !problems.value(0).startsWith(QStringLiteral("この CSV は")))
            continue;
        QCOMPARE(read.problems, problems);
        QCOMPARE(read.draws.isEmpty(), !problems.isEmpty());
        QCOMPARE(read.game, &g);
    }
}

QTEST_GUILESS_MAIN(TestResultsCsv)
#include "tst_resultscsv.moc"
