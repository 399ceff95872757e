// The prize check: tiers, the results grid, the command's order of steps and
// its exactness on damaged histories.
#include "base/textfile.h"
#include "check/prizecheck.h"
#include "checkref.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>

using namespace kz;

namespace {

struct Env : FormFixture
{
    void historyFile(const QByteArray &bytes) const
    {
        QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), bytes));
    }
    QStringList results(int k) const { return resultCells(form, k); }
};

// Every result cell of the grid equals the model's wins, with an empty cell
// after the longest row and nothing but empty cells after each row's wins.
void compareWithModel(const Env &env, const QStringList &historyLines)
{
    const Grid &g = env.form.MSFlexGrid1;
    for (int k = 1; k <= 10; ++k) {
        const QString c = env.form.MSFlexGrid2.textMatrix(k, 1);
        const QStringList expected = ref::wins(historyLines, c);
        QVERIFY2(g.cols() - 1 > expected.size(), qPrintable(QStringLiteral("row %1").arg(k)));
        for (int m = 1; m < g.cols(); ++m) {
            const QString want = m <= expected.size() ? expected[m - 1] : QString();
            if (g.textMatrix(k, m) != want)
                QFAIL(qPrintable(QStringLiteral("row %1 col %2: got '%3' want '%4' (c='%5')")
                                         .arg(k)
                                         .arg(m)
                                         .arg(g.textMatrix(k, m), want, c)));
        }
    }
}

} // namespace

class TestPrizeCheck : public QObject
{
    Q_OBJECT

private slots:
    void tiers_data();
    void tiers();
    void winsInDrawOrder();
    void gridShape_data();
    void gridShape();
    void selectsResultsOfCurrentRow_data();
    void selectsResultsOfCurrentRow();
    void emptyRowsStayEmpty();
    void emptySheetDoesNothing();
    void faultyRowEndsCommand();
    void missingHistoryClearsGrid();
    void failedReadKeepsLastTableInLabel();
    void damagedFixtureByHand();
    void damagedHistoriesMatchModel_data();
    void damagedHistoriesMatchModel();
    void repeatedDrawsWidenGrid();
    void prizeTierNeedsNoGrid();
    void tiersOfOtherGames_data();
    void tiersOfOtherGames();
};

void TestPrizeCheck::tiers_data()
{
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("result");
    const QString d = drawText({1, 8, 13, 25, 30, 41}, 22);
    QTest::newRow("six") << d << combo({1, 8, 13, 25, 30, 41}) << QStringLiteral("1=1");
    QTest::newRow("six in another order")
            << d << combo({41, 30, 25, 13, 8, 1}) << QStringLiteral("1=1");
    QTest::newRow("five and bonus") << d << combo({1, 8, 13, 25, 30, 22}) << QStringLiteral("1=2");
    QTest::newRow("five") << d << combo({1, 8, 13, 25, 30, 43}) << QStringLiteral("1=3");
    QTest::newRow("four") << d << combo({1, 8, 13, 25, 42, 43}) << QStringLiteral("1=4");
    QTest::newRow("four and bonus") << d << combo({1, 8, 13, 25, 22, 43}) << QStringLiteral("1=4");
    QTest::newRow("three") << d << combo({1, 8, 13, 40, 42, 43}) << QStringLiteral("1=5");
    QTest::newRow("two and bonus") << d << combo({1, 8, 22, 40, 42, 43}) << QStringLiteral("");
    QTest::newRow("none") << d << combo({2, 3, 4, 5, 6, 7}) << QStringLiteral("");
    // The digits of 1 and 8 inside 11 and 18 are no match for " 1" and " 8".
    QTest::newRow("digit inside a number")
            << d << combo({11, 18, 31, 35, 40, 42}) << QStringLiteral("");
    QTest::newRow("empty draw") << QString() << combo({1, 8, 13, 25, 30, 41}) << QStringLiteral("");
    QTest::newRow("short draw") << QStringLiteral(" 1, 8,13") << combo({1, 8, 13, 25, 30, 41})
                                << QStringLiteral("1=5");
    QTest::newRow("zero-padded piece") << QStringLiteral("01,08,13,25,30,41,22")
                                       << combo({1, 8, 13, 25, 30, 41}) << QStringLiteral("1=4");
}

void TestPrizeCheck::tiers()
{
    QFETCH(QString, draw);
    QFETCH(QString, combination);
    QFETCH(QString, result);
    Env env;
    env.history({draw});
    setSheet(env.form, {combination});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 1), result);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 2), QString());
}

void TestPrizeCheck::winsInDrawOrder()
{
    Env env;
    QStringList draws;
    for (int j = 1; j <= 45; ++j)
        draws << drawText({20, 24, 26, 29, 32, 34}, 36);
    draws[4] = drawText({1, 2, 3, 20, 21, 22}, 23); // 5: three
    draws[16] = drawText({1, 2, 3, 4, 21, 22}, 5);  // 17: four
    draws[39] = drawText({1, 2, 3, 4, 5, 22}, 6);   // 40: five and bonus
    env.history(draws);
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.results(1), (strs({"5=5", "17=4", "40=2"})));
}

void TestPrizeCheck::gridShape_data()
{
    QTest::addColumn<int>("maxn");
    QTest::addColumn<int>("cols");
    QTest::addColumn<double>("fontSize");
    QTest::newRow("9 draws") << 9 << 11 << 12.0;
    QTest::newRow("10 draws") << 10 << 12 << 12.0;
    QTest::newRow("123 draws") << 123 << 23 << 12.0;
    QTest::newRow("9999 draws") << 9999 << 1010 << 12.0;
    QTest::newRow("10000 draws") << 10000 << 1011 << 10.0;
    QTest::newRow("heading only") << 0 << 11 << 12.0;
}

void TestPrizeCheck::gridShape()
{
    QFETCH(int, maxn);
    QFETCH(int, cols);
    QFETCH(double, fontSize);
    Env env;
    QStringList draws;
    for (int j = 1; j <= maxn; ++j)
        draws << drawText({2, 4, 6, 9, 12, 14}, 16);
    env.history(draws);
    env.form.MSFlexGrid3.setVisible(true);
    env.form.Label2.visible = true;
    setSheet(env.form, {combo({1, 3, 5, 7, 8, 10})});
    env.form.MnuYdatachk_Click();
    const Grid &g = env.form.MSFlexGrid1;
    QCOMPARE(env.form.resultColumns(), cols - 1);
    QCOMPARE(g.cols(), cols);
    QCOMPARE(g.fontSize(), fontSize);
    QCOMPARE(g.colWidth(0), 340);
    QCOMPARE(g.colAlignment(0), 4);
    QCOMPARE(g.textMatrix(0, 0), QString());
    for (int m = 1; m < cols; ++m) {
        QCOMPARE(g.colWidth(m), 840);
        QCOMPARE(g.textMatrix(0, m), QString::number(m));
    }
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(g.textMatrix(k, 0), QString(QChar(64 + k)));
    QVERIFY(g.visible());
    QVERIFY(env.form.Label1.visible);
    QVERIFY(env.form.Command2Visible);
    // The other panels have been hidden first.
    QVERIFY(!env.form.MSFlexGrid3.visible());
    QVERIFY(!env.form.Label2.visible);
    QCOMPARE(env.fake.busyDepth, 0);
    QVERIFY(env.fake.busyCalls >= 2);
    // The newest draw; for a file of the heading line only that is the heading.
    QCOMPARE(env.form.Label4.caption,
             QStringLiteral("第%1回:").arg(maxn) +
                     (maxn > 0 ? drawText({2, 4, 6, 9, 12, 14}, 16)
                               : QStringLiteral("[ テスト用の当選番号 ]")));
}

void TestPrizeCheck::selectsResultsOfCurrentRow_data()
{
    QTest::addColumn<int>("sheetRow");
    QTest::newRow("A") << 1;
    QTest::newRow("D") << 4;
    QTest::newRow("J") << 10;
}

void TestPrizeCheck::selectsResultsOfCurrentRow()
{
    QFETCH(int, sheetRow);
    Env env;
    QStringList draws;
    for (int j = 1; j <= 123; ++j)
        draws << drawText({2, 4, 16, 19, 22, 24}, 26);
    env.history(draws);
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6})});
    env.form.MSFlexGrid2.setRow(sheetRow);
    env.form.MSFlexGrid2.setCol(1);
    env.form.MnuYdatachk_Click();
    const Grid &g = env.form.MSFlexGrid1;
    QCOMPARE(g.row(), sheetRow);
    QCOMPARE(g.rowSel(), sheetRow);
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.colSel(), 22);
}

void TestPrizeCheck::emptyRowsStayEmpty()
{
    Env env;
    const QString d = drawText({1, 8, 13, 25, 30, 41}, 22);
    env.history({d, d});
    setSheet(env.form, {combo({1, 8, 13, 25, 30, 41}), QString(), combo({1, 8, 13, 2, 3, 4})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.results(1), (strs({"1=1", "2=1"})));
    QCOMPARE(env.results(2), QStringList());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(2, 0), QStringLiteral("B"));
    QCOMPARE(env.results(3), (strs({"1=5", "2=5"})));
    for (int k = 4; k <= 10; ++k)
        QCOMPARE(env.results(k), QStringList());
}

void TestPrizeCheck::emptySheetDoesNothing()
{
    Env env;
    env.history({drawText({1, 8, 13, 25, 30, 41}, 22)});
    env.form.MSFlexGrid1.setTextMatrix(3, 3, QStringLiteral("keep"));
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(3, 3), QStringLiteral("keep"));
    QVERIFY(!env.form.hasTable()); // the history was not even read
    QCOMPARE(env.form.Label4.caption, QString());
}

void TestPrizeCheck::faultyRowEndsCommand()
{
    Env env;
    env.history({drawText({1, 8, 13, 25, 30, 41}, 22)});
    env.form.MSFlexGrid1.setTextMatrix(3, 3, QStringLiteral("keep"));
    setSheet(env.form, {combo({1, 8, 13, 25, 30, 41}), QStringLiteral("1,2,3")});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxes[0].text, QStringLiteral(" データ B に、入力ミスがあります。"));
    QCOMPARE(env.fake.boxes[0].style, 16);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(3, 3), QStringLiteral("keep"));
    QVERIFY(!env.form.hasTable());
}

void TestPrizeCheck::missingHistoryClearsGrid()
{
    Env env;
    env.form.MSFlexGrid1.setTextMatrix(3, 3, QStringLiteral("old"));
    env.form.MSFlexGrid1.setTextMatrix(0, 1, QStringLiteral("1"));
    setSheet(env.form, {combo({1, 8, 13, 25, 30, 41})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxTexts(), QStringList{historyPlacingMessage(kGame6of43)});
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(3, 3), QString());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(0, 1), QString());
    QCOMPARE(env.form.Label4.caption, QString()); // no table has ever been read
    QCOMPARE(env.fake.busyCalls, 0);
}

void TestPrizeCheck::failedReadKeepsLastTableInLabel()
{
    Env env;
    const QString newest = drawText({5, 6, 7, 8, 9, 10}, 11);
    env.history({drawText({1, 8, 13, 25, 30, 41}, 22), newest});
    setSheet(env.form, {combo({1, 8, 13, 25, 30, 41})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.results(1), strs({"1=1"}));
    QVERIFY(QFile::remove(env.dir.file(QStringLiteral("atarigrp.txt"))));
    env.form.Label4.caption = QStringLiteral("changed");
    env.form.hidepanels();
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxTexts(), QStringList{historyPlacingMessage(kGame6of43)});
    QCOMPARE(env.form.Label4.caption, QStringLiteral("第2回:") + newest);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 1), QString());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 0), QString());
    QVERIFY(!env.form.MSFlexGrid1.visible());
    QVERIFY(!env.form.Command2Visible);
}

void TestPrizeCheck::damagedFixtureByHand()
{
    Env env;
    env.historyFile(readBytes(fixturePath(QStringLiteral("damaged_history.txt"))));
    const QString c = combo({3, 11, 17, 25, 38, 43});
    setSheet(env.form, {c, QString(), combo({7, 11, 17, 25, 38, 43})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    // Line 12 ends with a line feed alone, which ends it like any line end.
    QCOMPARE(env.form.maxn(), 21);
    // Misplaced characters are compared as text: "3," in draw 11 and ",1" in
    // draw 4 occur in the combination; "07", "3 " and "１" never match.
    const QStringList a = strs({"3=1", "4=2", "6=3", "7=2", "8=1", "9=2", "10=1", "11=1", "15=1",
                                "16=4", "17=3", "18=1", "19=3", "20=5", "21=1"});
    QCOMPARE(env.results(1), a);
    // More wins than R = 12 result columns: the grid has grown and keeps an
    // empty cell after them.
    QCOMPARE(env.form.MSFlexGrid1.cols(), 17);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 16), QString());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(0, 16), QStringLiteral("16"));
    QCOMPARE(env.form.MSFlexGrid1.colSel(), 16);
    QCOMPARE(env.results(2), QStringList());
    const QStringList lines = ref::lines(
            decodeFileText(readBytes(fixturePath(QStringLiteral("damaged_history.txt")))));
    compareWithModel(env, lines);
}

void TestPrizeCheck::damagedHistoriesMatchModel_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("spread"); // numbers come from 1 to spread
    QTest::newRow("small, crowded") << 1u << 60 << 12;
    QTest::newRow("real size") << 2u << 2000 << 43;
    QTest::newRow("real size, crowded") << 3u << 2000 << 15;
    QTest::newRow("large") << 4u << 12000 << 43;
}

void TestPrizeCheck::damagedHistoriesMatchModel()
{
    QFETCH(unsigned, seed);
    QFETCH(int, draws);
    QFETCH(int, spread);
    std::mt19937 gen(seed);
    auto uniform = [&gen](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    auto numbers = [&](int count) {
        auto pool = std::vector<int>(size_t(spread));
        for (int i = 0; i < spread; ++i)
            pool[size_t(i)] = i + 1;
        std::shuffle(pool.begin(), pool.end(), gen);
        pool.resize(size_t(count));
        return pool;
    };
    const QString junk = QStringLiteral(" 0123456789,=x\n");
    QString text = QStringLiteral("[ heading ]\r\n");
    for (int j = 1; j <= draws; ++j) {
        std::vector<int> n = numbers(7);
        std::sort(n.begin(), n.begin() + 6);
        QString d;
        for (int i = 0; i < 6; ++i)
            d += numberText(n[size_t(i)]) + QLatin1Char(',');
        d += numberText(n[6]);
        const int kind = uniform(0, 99);
        QString line = QStringLiteral("第%1回=").arg(j) + d;
        if (kind < 8)
            line = QString();
        else if (kind < 14)
            line = d; // no "="
        else if (kind < 20)
            line.truncate(uniform(0, int(line.size())));
        else if (kind < 26)
            line.insert(uniform(0, int(line.size())), QLatin1Char('='));
        else if (kind < 32)
            line.replace(QLatin1Char(' '), QLatin1Char('0'));
        else if (kind < 36)
            line.replace(QLatin1Char(' '), QString()); // shifts every piece
        else if (kind < 40) {
            line.clear();
            for (int i = uniform(0, 26); i > 0; --i)
                line += junk[uniform(0, int(junk.size()) - 1)];
        } else if (kind < 44) {
            const QString p = numberText(n[0]);
            line = QStringLiteral("第%1回=").arg(j) + p + QLatin1Char(',') + p + QLatin1Char(',') +
                   d.mid(6);
        }
        text += line + (uniform(0, 9) == 0 ? QStringLiteral("\r") : QStringLiteral("\r\n"));
    }
    Env env;
    env.historyFile(encodeFileText(text));
    QStringList rows;
    for (int k = 1; k <= 10; ++k) {
        if (uniform(0, 4) == 0) {
            rows << QString();
            continue;
        }
        std::vector<int> n = numbers(6);
        int six[6];
        std::copy(n.begin(), n.end(), six);
        rows << combinationText(six);
    }
    rows[0] = rows[0].isEmpty() ? combinationText({1, 2, 3, 4, 5, 6}) : rows[0];
    setSheet(env.form, rows);
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    const QStringList lines = ref::lines(decodeFileText(encodeFileText(text)));
    QCOMPARE(env.form.maxn(), int(lines.size()) - 1);
    compareWithModel(env, lines);
}

void TestPrizeCheck::repeatedDrawsWidenGrid()
{
    Env env;
    QStringList draws;
    for (int j = 1; j <= 30; ++j)
        draws << drawText({1, 2, 3, 4, 5, 6}, 7);
    env.history(draws);
    setSheet(env.form, {combo({1, 2, 3, 4, 5, 6}), combo({1, 2, 3, 4, 5, 7})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.form.resultColumns(), 13);
    const Grid &g = env.form.MSFlexGrid1;
    QCOMPARE(g.cols(), 32);
    QCOMPARE(env.results(1).size(), 30);
    QCOMPARE(env.results(1).last(), QStringLiteral("30=1"));
    QCOMPARE(env.results(2).last(), QStringLiteral("30=2"));
    QCOMPARE(g.textMatrix(1, 31), QString());
    for (int m = 14; m < 32; ++m) {
        QCOMPARE(g.colWidth(m), 840);
        QCOMPARE(g.textMatrix(0, m), QString::number(m));
    }
}

void TestPrizeCheck::prizeTierNeedsNoGrid()
{
    const QString d = drawText({1, 8, 13, 25, 30, 41}, 22);
    const DrawHistory h =
            DrawHistory::fromLines({QStringLiteral("head"), d, QString(), d}, kGame6of43);
    const QString c = combo({1, 8, 13, 25, 30, 22});
    QCOMPARE(prizeTier(h, 1, c, occurrenceMask(c, kGame6of43.highestNumber)), 2);
    QCOMPARE(prizeTier(h, 2, c, occurrenceMask(c, kGame6of43.highestNumber)), 0);
    QCOMPARE(prizeWins(h, c), (Wins{{1, 2}, {3, 2}}));
    QCOMPARE(prizeWins(h, QString()), Wins());
}

void TestPrizeCheck::tiersOfOtherGames_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("combination");
    QTest::addColumn<int>("tier");
    // Seven of 37 with the bonus numbers 33 and 36: tier 2 is six and a bonus,
    // tier 6 three and a bonus, either bonus counting.
    const QString seven = combo({1, 5, 10, 15, 20, 25, 30, 33, 36});
    const QString g7 = QStringLiteral("7of37");
    QTest::newRow("7/37 seven") << g7 << seven << combo({30, 25, 20, 15, 10, 5, 1}) << 1;
    QTest::newRow("7/37 six and the first bonus")
            << g7 << seven << combo({1, 5, 10, 15, 20, 25, 33}) << 2;
    QTest::newRow("7/37 six and the second bonus")
            << g7 << seven << combo({1, 5, 10, 15, 20, 25, 36}) << 2;
    QTest::newRow("7/37 six") << g7 << seven << combo({1, 5, 10, 15, 20, 25, 37}) << 3;
    QTest::newRow("7/37 five and both bonuses")
            << g7 << seven << combo({1, 5, 10, 15, 20, 33, 36}) << 4;
    QTest::newRow("7/37 four and a bonus") << g7 << seven << combo({1, 5, 10, 15, 33, 2, 3}) << 5;
    QTest::newRow("7/37 three and the first bonus")
            << g7 << seven << combo({1, 5, 10, 33, 2, 3, 4}) << 6;
    QTest::newRow("7/37 three and the second bonus")
            << g7 << seven << combo({1, 5, 10, 36, 2, 3, 4}) << 6;
    QTest::newRow("7/37 three") << g7 << seven << combo({1, 5, 10, 2, 3, 4, 6}) << 0;
    QTest::newRow("7/37 two and both bonuses")
            << g7 << seven << combo({1, 5, 33, 36, 2, 3, 4}) << 0;
    // Five of 31 with the bonus 7: tier 2 is four and the bonus.
    const QString five = combo({2, 9, 14, 22, 31, 7});
    const QString g5 = QStringLiteral("5of31");
    QTest::newRow("5/31 five") << g5 << five << combo({2, 9, 14, 22, 31}) << 1;
    QTest::newRow("5/31 four and the bonus") << g5 << five << combo({2, 9, 14, 22, 7}) << 2;
    QTest::newRow("5/31 four") << g5 << five << combo({2, 9, 14, 22, 8}) << 3;
    QTest::newRow("5/31 three and the bonus") << g5 << five << combo({2, 9, 14, 7, 8}) << 4;
    QTest::newRow("5/31 two and the bonus") << g5 << five << combo({2, 9, 7, 8, 10}) << 0;
}

void TestPrizeCheck::tiersOfOtherGames()
{
    QFETCH(QString, game);
    QFETCH(QString, draw);
    QFETCH(QString, combination);
    QFETCH(int, tier);
    const Game *g = gameById(game.toStdString());
    QVERIFY(g);
    const DrawHistory h = DrawHistory::fromLines({QStringLiteral("head"), draw}, *g);
    QCOMPARE(prizeTier(h, 1, combination, occurrenceMask(combination, g->highestNumber)), tier);
    QCOMPARE(prizeWins(h, combination), tier ? (Wins{{1, tier}}) : Wins());
}

QTEST_GUILESS_MAIN(TestPrizeCheck)
#include "tst_prizecheck.moc"
