#include "base/errortext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "history/damagedline.h"
#include "history/drawhistory.h"
#include "models/form1.h"

#include <QtTest>

#include <algorithm>
#include <random>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kz;

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void drawTable_data();
    void drawTable();
    void numbersInCommonMatchesTextComparison_data();
    void numbersInCommonMatchesTextComparison();
    void drawOfEachGame_data();
    void drawOfEachGame();
    void lineTestOfEachGame_data();
    void lineTestOfEachGame();
    void lineTestOfSevenEqualsSubstringSearch();
};

namespace {

NumberMask maskOf(const QList<int> &numbers)
{
    NumberMask mask = 0;
    for (const int n : numbers)
        mask |= NumberMask(1) << n;
    return mask;
}

const Game *gameNamed(const QString &id)
{
    return gameById(id.toStdString());
}

} // namespace

void TestHistory::drawTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("heading only") << QByteArray("head") << QStringList{"head"};
    QTest::newRow("two equals") << QByteArray("h\r\n1= 1, 2, 3, 4, 5, 6= 7\r\n")
                                << QStringList{"h", " 1, 2, 3, 4, 5, 6= 7"};
    QTest::newRow("no equals") << QByteArray("h\r\n 1, 2, 3, 4, 5, 6, 7")
                               << QStringList{"h", " 1, 2, 3, 4, 5, 6, 7"};
    QTest::newRow("empty line shifts")
            << QByteArray("h\r\n\r\nx=a\r\n") << QStringList{"h", "", "a"};
    QTest::newRow("lf alone") << QByteArray("h\na=1\nb=2\n") << QStringList{"h", "1", "2"};
    QTest::newRow("lf and crlf mixed")
            << QByteArray("h\r\na=1\nb=2\r\n\nc=3") << QStringList{"h", "1", "2", "", "3"};
    QTest::newRow("cr then lf is one end")
            << QByteArray("h\r\r\na=1\n\r") << QStringList{"h", "", "1", ""};
    QTest::newRow("lone cr") << QByteArray("h\ra=1\rb=2") << QStringList{"h", "1", "2"};
}

void TestHistory::drawTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), file));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    QVERIFY(form.tdataread());
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(form.tdata.texts(), texts);
    QCOMPARE(form.maxn(), texts.size() - 1);
}

void TestHistory::numbersInCommonMatchesTextComparison_data()
{
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("combination");
    QTest::newRow("well-formed") << " 1, 8,13,25,30,41,22"
                                 << " 1, 8,13,22,31,40";
    QTest::newRow("leading zero") << "01, 8,13,25,30,41,22"
                                  << " 1, 8,13,22,31,40";
    QTest::newRow("repeated number") << "13,13,13,25,30,41,22"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("short") << " 1, 8"
                           << " 1, 8,13,22,31,40";
    QTest::newRow("empty") << ""
                           << " 1, 8,13,22,31,40";
    QTest::newRow("one char pieces") << "1,8,3,2,3,4,5"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("space separators") << " 1  8 13 25 30 41 22"
                                      << " 1, 8,13,25,30,41";
    QTest::newRow("sloppy combination") << " 1, 8,13,25,30,41,22"
                                        << "1,8,13,25,30,41";
}

void TestHistory::numbersInCommonMatchesTextComparison()
{
    QFETCH(QString, draw);
    QFETCH(QString, combination);
    const DrawHistory h =
            DrawHistory::fromLines({QStringLiteral("h"), QStringLiteral("x=") + draw}, kGame6of43);
    int expected = 0;
    for (int p = 1; p <= 6; ++p) {
        const QString pc = draw.mid(3 * p - 3, 2);
        if (!pc.isEmpty() && combination.contains(pc))
            ++expected;
    }
    QCOMPARE(numbersInCommon(h, 1, combination,
                             occurrenceMask(combination, kGame6of43.highestNumber)),
             expected);
}

void TestHistory::drawOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<QList<int>>("main");
    QTest::addColumn<QStringList>("bonusPieces");
    QTest::addColumn<QList<int>>("bonus");
    QTest::addColumn<QList<int>>("occurring");
    QTest::newRow("6 of 43") << "6of43"
                             << "1= 1, 8,13,25,30,41,22" << true << QList<int>{1, 8, 13, 25, 30, 41}
                             << QStringList{"22"} << QList<int>{22}
                             << QList<int>{1, 8, 13, 25, 30, 41, 22};
    // The bonus is the last two characters, whatever stands before them.
    QTest::newRow("6 of 43, long separator")
            << "6of43"
            << "1= 1, 2, 3, 4, 5, 6 = 7" << true << QList<int>{1, 2, 3, 4, 5, 6}
            << QStringList{" 7"} << QList<int>{7} << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("5 of 31") << "5of31"
                             << "第1回= 3, 9,14,22,30,17" << true << QList<int>{3, 9, 14, 22, 30}
                             << QStringList{"17"} << QList<int>{17}
                             << QList<int>{3, 9, 14, 22, 30, 17};
    // 39 is no number of 7 of 37.
    QTest::newRow("7 of 37, a bonus above 37")
            << "7of37"
            << "第1回= 2, 8,10,13,21,27,30, 5,39" << true << QList<int>{2, 8, 10, 13, 21, 27, 30}
            << QStringList{" 5", "39"} << QList<int>{5} << QList<int>{2, 8, 10, 13, 21, 27, 30, 5};
    QTest::newRow("7 of 37") << "7of37"
                             << "第2回= 1, 4,12,19,25,33,37, 6,20" << true
                             << QList<int>{1, 4, 12, 19, 25, 33, 37} << QStringList{" 6", "20"}
                             << QList<int>{6, 20} << QList<int>{1, 4, 12, 19, 25, 33, 37, 6, 20};
    // The seventh piece is a main number of 7 of 37: repeated, the line is not simple.
    QTest::newRow("7 of 37, seventh repeats the first")
            << "7of37"
            << "3= 1, 4,12,19,25,33, 1, 6,20" << false << QList<int>{} << QStringList{" 6", "20"}
            << QList<int>{6, 20} << QList<int>{1, 4, 12, 19, 25, 33, 6, 20};
    QTest::newRow("7 of 37, short")
            << "7of37"
            << "4= 1, 4,12,19,25,33,37, 6" << true << QList<int>{1, 4, 12, 19, 25, 33, 37}
            << QStringList{" 6", ""} << QList<int>{6} << QList<int>{1, 4, 12, 19, 25, 33, 37, 6};
}

void TestHistory::drawOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, line);
    QFETCH(bool, simple);
    QFETCH(QList<int>, main);
    QFETCH(QStringList, bonusPieces);
    QFETCH(QList<int>, bonus);
    QFETCH(QList<int>, occurring);
    const Game &g = *gameNamed(game);
    const DrawHistory h = DrawHistory::fromLines({QStringLiteral("h"), line}, g);
    QCOMPARE(h.game(), g);
    QCOMPARE(h.simpleMain(1), simple);
    QCOMPARE(h.mainMask(1), maskOf(main));
    QCOMPARE(bonusPieces.size(), g.bonusPerDraw);
    for (int i = 1; i <= g.bonusPerDraw; ++i)
        QCOMPARE(h.bonusPiece(1, i).toString(), bonusPieces[i - 1]);
    QCOMPARE(h.bonusMask(1), maskOf(bonus));
    QCOMPARE(h.occurrences(1), maskOf(occurring));
    // The table one draw shorter and grown again is the same table.
    DrawHistory grown = h.upTo(0);
    QCOMPARE(grown.game(), g);
    grown.appendNextOf(h);
    QCOMPARE(grown.bonusMask(1), h.bonusMask(1));
    QCOMPARE(grown.mainMask(1), h.mainMask(1));
}

void TestHistory::lineTestOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QList<int>>("combination");
    QTest::addColumn<int>("hits");
    const QString seven = QStringLiteral(" 2, 8,10,13,21,27,30, 5,39");
    QTest::newRow("7 of 37, all seven")
            << "7of37" << seven << QList<int>{2, 8, 10, 13, 21, 27, 30} << 7;
    // The seventh main piece counts, the bonus pieces do not.
    QTest::newRow("7 of 37, the seventh and a bonus")
            << "7of37" << seven << QList<int>{5, 30, 31, 32, 33, 34, 35} << 1;
    QTest::newRow("7 of 37, none") << "7of37" << seven << QList<int>{1, 3, 5, 11, 20, 31, 37} << 0;
    // Read as 6 of 43, the seventh piece is the bonus.
    QTest::newRow("6 of 43 reads six of them")
            << "6of43" << seven << QList<int>{5, 30, 31, 32, 33, 34} << 0;
    // A line without its spaces: main pieces "2,", ",1", ",1", ",2", ",2", ",3" and
    // ",5" (which no number below 50 can give).
    const QString squeezed = QStringLiteral("2,8,10,13,21,27,30,5,39");
    QTest::newRow("7 of 37, squeezed, three found")
            << "7of37" << squeezed << QList<int>{1, 2, 3, 5, 7, 8, 10} << 3;
    QTest::newRow("7 of 37, squeezed, five found")
            << "7of37" << squeezed << QList<int>{3, 5, 9, 12, 15, 18, 25} << 5;
    QTest::newRow("7 of 37, squeezed, six found")
            << "7of37" << squeezed << QList<int>{2, 4, 5, 7, 12, 21, 33} << 6;
    QTest::newRow("5 of 31") << "5of31" << QStringLiteral(" 3, 9,14,22,30,17")
                             << QList<int>{3, 14, 17, 30, 31} << 3;
}

void TestHistory::lineTestOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, draw);
    QFETCH(QList<int>, combination);
    QFETCH(int, hits);
    QCOMPARE(LineTest(draw, *gameNamed(game)).hits(maskOf(combination)), hits);
}

void TestHistory::lineTestOfSevenEqualsSubstringSearch()
{
    // Numbers above 37 are never in a combination of 7 of 37.
    QVERIFY(PieceTest(QStringLiteral("39"), kGame7of37.highestNumber).never());
    QVERIFY(!PieceTest(QStringLiteral("39"), kGame6of43.highestNumber).never());
    const QStringList draws{QStringLiteral("2,8,10,13,21,27,30,5,39"),
                            QStringLiteral(" 2  8 10 13 21 27 30  5 39"),
                            QStringLiteral("1,2,3,4,5,6,7,8,9"), QStringLiteral(" 9,38,40, 1,3")};
    std::mt19937 gen(37);
    for (const QString &draw : draws) {
        const LineTest test(draw, kGame7of37);
        for (int round = 0; round < 2000; ++round) {
            QList<int> numbers;
            while (numbers.size() < kGame7of37.numbersPerTicket) {
                const int v = 1 + int(gen() % 37);
                if (!numbers.contains(v))
                    numbers << v;
            }
            std::sort(numbers.begin(), numbers.end());
            QString text;
            for (const int v : numbers)
                text += (text.isEmpty() ? QString() : QStringLiteral(",")) +
                        QStringLiteral("%1").arg(v, 2);
            int expected = 0;
            for (int p = 0; p < 7; ++p) {
                const QString pc = draw.mid(3 * p, 2);
                if (!pc.isEmpty() && text.contains(pc))
                    ++expected;
            }
            QCOMPARE(test.hits(maskOf(numbers)), expected);
        }
    }
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
