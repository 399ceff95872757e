// The summary of a check: wins by tier per row and for the sheet, beside what
// chance gives over the same draws.
#include "check/checkrun.h"
#include "check/summary.h"
#include "testutil.h"

#include <QtTest>

using namespace kz;

namespace {

using Tiers = std::array<int, kMaxTiers>;

// The check's own result for the given rows over a history file.
CheckRun runOver(const DrawHistory &history, const QStringList &rows)
{
    return checkRows(history, rows);
}

// The game's tiers as given, every place after them 0.
void compareExpectation(const Expectation &got, const QList<double> &tiers, double total)
{
    for (size_t t = 0; t < got.tier.size(); ++t) {
        const double want = t < size_t(tiers.size()) ? tiers[qsizetype(t)] : 0.0;
        QVERIFY2(
                qAbs(got.tier[t] - want) <= 1e-12 * qMax(1.0, want),
                qPrintable(
                        QStringLiteral("tier %1: %2 vs %3").arg(t + 1).arg(got.tier[t]).arg(want)));
    }
    QVERIFY2(qAbs(got.total - total) <= 1e-12 * qMax(1.0, total),
             qPrintable(QStringLiteral("total: %1 vs %2").arg(got.total).arg(total)));
}

} // namespace

class TestSummary : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndSheetFromTheResults();
    void tableOfTexts();
    void tableOfAnotherGame();
    void tableOfFiveOf31();
    void countsAsTheCheckOnFiles_data();
    void countsAsTheCheckOnFiles();
    void chanceExpectation_data();
    void chanceExpectation();
    void waysAddUpToAllCombinations();
    void waysOfFiveOf31ByCounting();
};

void TestSummary::rowsAndSheetFromTheResults()
{
    CheckRun run;
    run.maxn = 123;
    run.combinations[0] = combo({3, 11, 17, 25, 38, 43});
    run.combinations[2] = combo({1, 2, 3, 4, 5, 6});
    run.wins[0] = {{3, 5}, {40, 4}, {77, 3}, {90, 5}};
    run.wins[2] = {{5, 1}, {6, 2}, {7, 5}};
    const CheckSummary s = summarizeCheck(run);
    QCOMPARE(s.maxn, 123);
    QCOMPARE(s.combinations[2], combo({1, 2, 3, 4, 5, 6}));
    QCOMPARE(s.rows[0].tier, (Tiers{0, 0, 1, 1, 2}));
    QCOMPARE(s.rows[0].total(), 4);
    QCOMPARE(s.rows[1].tier, (Tiers{0, 0, 0, 0, 0}));
    QCOMPARE(s.rows[2].tier, (Tiers{1, 1, 0, 0, 1}));
    QCOMPARE(s.sheet.tier, (Tiers{1, 1, 1, 1, 3}));
    QCOMPARE(s.sheet.total(), 7);
    QCOMPARE(s.filledRows, 2);
    compareExpectation(s.perTicket,
                       {2.0175662770522013e-05, 0.00012105397662313206, 0.004357943158432754,
                        0.2015548710775149, 3.1352979945391204},
                       3.341352038414462);
    compareExpectation(s.filled,
                       {4.0351325541044026e-05, 0.00024210795324626413, 0.008715886316865509,
                        0.4031097421550298, 6.270595989078241},
                       6.682704076828924);
}

void TestSummary::tableOfTexts()
{
    CheckRun run;
    run.maxn = 123;
    run.combinations[0] = combo({3, 11, 17, 25, 38, 43});
    run.combinations[9] = combo({1, 2, 3, 4, 5, 6});
    run.wins[0] = {{3, 5}, {40, 4}, {77, 3}, {90, 5}};
    run.wins[9] = {{5, 1}, {6, 2}, {7, 5}};
    const QList<QStringList> table = summaryTable(summarizeCheck(run));
    QCOMPARE(table.size(), 14);
    QCOMPARE(table[0], strs({"行", "組合せ", "1等", "2等", "3等", "4等", "5等", "計"}));
    QCOMPARE(table[1], strs({"A", " 3,11,17,25,38,43", "0", "0", "1", "1", "2", "4"}));
    QCOMPARE(table[2], strs({"B", "", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(table[10], strs({"J", " 1, 2, 3, 4, 5, 6", "1", "1", "0", "0", "1", "3"}));
    QCOMPARE(table[11], strs({"シート合計", "", "1", "1", "1", "1", "3", "7"}));
    QCOMPARE(table[12], strs({"偶然の期待値", "", "0.000020", "0.000121", "0.004358", "0.201555",
                              "3.135298", "3.341352"}));
    QCOMPARE(table[13], strs({"記入した2組の期待値", "", "0.000040", "0.000242", "0.008716",
                              "0.403110", "6.270596", "6.682704"}));
}

// Seven of 37: six tiers, each with its own column, from a check of a 7-of-37
// history.
void TestSummary::tableOfAnotherGame()
{
    const QStringList lines{QStringLiteral("head"),
                            QStringLiteral("1=") + combo({1, 5, 10, 15, 20, 25, 30, 33, 36}),
                            QStringLiteral("2=") + combo({1, 5, 10, 11, 12, 13, 14, 4, 15})};
    const DrawHistory history = DrawHistory::fromLines(lines, kGame7of37);
    const QStringList rows{combo({1, 5, 10, 15, 20, 25, 33}), QString(),
                           combo({1, 5, 10, 21, 22, 23, 24})};
    const CheckSummary s = summarizeCheck(checkRows(history, rows));
    QCOMPARE(s.filledRows, 2);
    const QList<QStringList> table = summaryTable(s);
    QCOMPARE(table.size(), 14);
    QCOMPARE(table[0], strs({"行", "組合せ", "1等", "2等", "3等", "4等", "5等", "6等", "計"}));
    // Row A: six and a bonus in draw 1, three and the bonus 15 in draw 2.
    QCOMPARE(table[1], strs({"A", " 1, 5,10,15,20,25,33", "0", "1", "0", "0", "0", "1", "2"}));
    QCOMPARE(table[2], strs({"B", "", "0", "0", "0", "0", "0", "0", "0"}));
    // Row C: three without a bonus in both draws wins nothing.
    QCOMPARE(table[3], strs({"C", " 1, 5,10,21,22,23,24", "0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(table[11], strs({"シート合計", "", "0", "1", "0", "0", "0", "1", "2"}));
    // 2 draws x 1, 14, 196, 9,135, 142,100, 242,550 (393,996 in all) / 10,295,472.
    QCOMPARE(table[12], strs({"偶然の期待値", "", "0.000000", "0.000003", "0.000038", "0.001775",
                              "0.027604", "0.047118", "0.076538"}));
    QCOMPARE(table[13], strs({"記入した2組の期待値", "", "0.000000", "0.000005", "0.000076",
                              "0.003549", "0.055209", "0.094236", "0.153075"}));
}

// Five of 31: four tiers, from a check of a 5-of-31 history.
void TestSummary::tableOfFiveOf31()
{
    const QStringList lines{QStringLiteral("head"),
                            QStringLiteral("1=") + combo({1, 5, 10, 15, 20, 25}),
                            QStringLiteral("2=") + combo({1, 5, 10, 11, 12, 4})};
    const DrawHistory history = DrawHistory::fromLines(lines, kGame5of31);
    const QStringList rows{combo({1, 5, 10, 15, 25}), QString(), combo({1, 5, 10, 21, 22}),
                           combo({1, 5, 10, 15, 20})};
    const CheckSummary s = summarizeCheck(checkRows(history, rows));
    QCOMPARE(s.filledRows, 3);
    const QList<QStringList> table = summaryTable(s);
    QCOMPARE(table.size(), 14);
    QCOMPARE(table[0], strs({"行", "組合せ", "1等", "2等", "3等", "4等", "計"}));
    // Row A: four and the bonus 25 in draw 1, three in draw 2.
    QCOMPARE(table[1], strs({"A", " 1, 5,10,15,25", "0", "1", "0", "1", "2"}));
    QCOMPARE(table[2], strs({"B", "", "0", "0", "0", "0", "0"}));
    // Row C: three in each draw; row D: all five, then three.
    QCOMPARE(table[3], strs({"C", " 1, 5,10,21,22", "0", "0", "0", "2", "2"}));
    QCOMPARE(table[4], strs({"D", " 1, 5,10,15,20", "1", "0", "0", "1", "2"}));
    QCOMPARE(table[11], strs({"シート合計", "", "1", "1", "0", "4", "6"}));
    // 2 draws x 1, 5, 125, 3,250 (3,381 in all) / 169,911, and three times that.
    QCOMPARE(table[12], strs({"偶然の期待値", "", "0.000012", "0.000059", "0.001471", "0.038255",
                              "0.039797"}));
    QCOMPARE(table[13], strs({"記入した3組の期待値", "", "0.000035", "0.000177", "0.004414",
                              "0.114766", "0.119392"}));
}

// Tier counts of an independent count of the check (one per draw line, the
// damaged ones compared as text) over fixture histories.
void TestSummary::countsAsTheCheckOnFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<Tiers>>("rows"); // rows A to F; G to J are empty
    QTest::addColumn<int>("maxn");
    QTest::newRow("damaged history")
            << QStringLiteral("damaged_history.txt")
            << QList<Tiers>{{7, 3, 3, 1, 1}, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0},
                            {2, 1, 1, 8, 3}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 1}}
            << 21;
    QTest::newRow("long history with damaged lines")
            << QStringLiteral("fairness_mixed.txt")
            << QList<Tiers>{{3, 0, 2, 1, 2}, {0, 0, 0, 0, 2}, {0, 0, 0, 0, 0},
                            {0, 0, 0, 3, 6}, {0, 0, 0, 0, 2}, {1, 0, 0, 1, 5}}
            << 121;
}

void TestSummary::countsAsTheCheckOnFiles()
{
    QFETCH(QString, file);
    QFETCH(QList<Tiers>, rows);
    QFETCH(int, maxn);
    const HistoryRead read = readHistoryFile(fixturePath(file), kGame6of43);
    QVERIFY(read.ok());
    const QStringList combos{combo({3, 11, 17, 25, 38, 43}),
                             combo({1, 8, 13, 25, 30, 41}),
                             QString(),
                             combo({3, 11, 17, 25, 40, 41}),
                             combo({7, 10, 20, 30, 40, 43}),
                             combo({2, 4, 6, 8, 10, 12})};
    const CheckSummary s = summarizeCheck(runOver(read.history, combos));
    QCOMPARE(s.maxn, maxn);
    QCOMPARE(s.filledRows, 5);
    Tiers sum{};
    for (int k = 0; k < 10; ++k) {
        const Tiers want = k < rows.size() ? rows[k] : Tiers{};
        QCOMPARE(s.rows[size_t(k)].tier, want);
        for (size_t t = 0; t < 5; ++t)
            sum[t] += want[t];
    }
    QCOMPARE(s.sheet.tier, sum);
}

void TestSummary::chanceExpectation_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<QList<double>>("tiers");
    QTest::addColumn<double>("total");
    QTest::newRow("one ticket, 20 draws")
            << QStringLiteral("6of43") << 20 << 1
            << QList<double>{3.2805955724426035e-06, 1.968357343465562e-05, 0.0007086086436476023,
                             0.03277314976870161, 0.5098045519575806}
            << 0.5433092745389368;
    QTest::newRow("five tickets, 120 draws")
            << QStringLiteral("6of43") << 120 << 5
            << QList<double>{9.841786717327811e-05, 0.0005905072030396686, 0.02125825930942807,
                             0.9831944930610482, 15.294136558727418}
            << 16.299278236168107;
    QTest::newRow("no draws") << QStringLiteral("6of43") << 0 << 10 << QList<double>{0, 0, 0, 0, 0}
                              << 0.0;
    QTest::newRow("no tickets") << QStringLiteral("6of43") << 120 << 0
                                << QList<double>{0, 0, 0, 0, 0} << 0.0;
    // 7 of 37: C(37, 7) = 10,295,472 tickets, of which 1, 14, 196, 9,135,
    // 142,100 and 242,550 win tiers 1 to 6 against one draw (393,996 in all).
    QTest::newRow("7 of 37, three tickets, 10 draws")
            << QStringLiteral("7of37") << 10 << 3
            << QList<double>{30.0 / 10295472,          30.0 * 14 / 10295472,
                             30.0 * 196 / 10295472,    30.0 * 9135 / 10295472,
                             30.0 * 142100 / 10295472, 30.0 * 242550 / 10295472}
            << 30.0 * 393996 / 10295472;
    // 5 of 31: C(31, 5) = 169,911 tickets, of which 1, 5, 125 and 3,250 win
    // tiers 1 to 4 (3,381 in all).
    QTest::newRow("5 of 31, one ticket, 50 draws")
            << QStringLiteral("5of31") << 50 << 1
            << QList<double>{50.0 / 169911, 50.0 * 5 / 169911, 50.0 * 125 / 169911,
                             50.0 * 3250 / 169911}
            << 50.0 * 3381 / 169911;
}

void TestSummary::chanceExpectation()
{
    QFETCH(QString, game);
    QFETCH(int, draws);
    QFETCH(int, tickets);
    QFETCH(QList<double>, tiers);
    QFETCH(double, total);
    const Game *g = gameById(game.toStdString());
    QVERIFY(g);
    compareExpectation(kz::chanceExpectation(*g, draws, tickets), tiers, total);
}

// C(43, 6): every combination wins exactly one tier or none, and the tiers'
// ways are the counts of the combinations that win them.
void TestSummary::waysAddUpToAllCombinations()
{
    // Independent count over all combinations against the draw 1..6 bonus 7.
    std::array<int, 5> ways{};
    int all = 0;
    for (int a = 1; a <= 43; ++a)
        for (int b = a + 1; b <= 43; ++b)
            for (int c = b + 1; c <= 43; ++c)
                for (int d = c + 1; d <= 43; ++d)
                    for (int e = d + 1; e <= 43; ++e)
                        for (int f = e + 1; f <= 43; ++f) {
                            ++all;
                            const int nums[6] = {a, b, c, d, e, f};
                            int hits = 0;
                            bool bonus = false;
                            for (const int n : nums) {
                                hits += n <= 6 ? 1 : 0;
                                bonus = bonus || n == 7;
                            }
                            if (hits == 6)
                                ++ways[0];
                            else if (hits == 5)
                                ++ways[bonus ? 1 : 2];
                            else if (hits >= 3)
                                ++ways[size_t(7 - hits)];
                        }
    QCOMPARE(all, 6096454);
    QCOMPARE(ways, (std::array<int, 5>{1, 6, 216, 9990, 155400}));
    QCOMPARE(kGame6of43.combinations(), std::int64_t(all));
    for (int t = 1; t <= 5; ++t)
        QCOMPARE(kGame6of43.tierWays(t), std::int64_t(ways[size_t(t - 1)]));
}

// Every one of the 169,911 combinations of 5 of 31 against the draw 1..5 and
// the bonus 6: all five; four and the bonus; four; three.
void TestSummary::waysOfFiveOf31ByCounting()
{
    std::array<int, 4> ways{};
    int all = 0;
    for (int a = 1; a <= 31; ++a)
        for (int b = a + 1; b <= 31; ++b)
            for (int c = b + 1; c <= 31; ++c)
                for (int d = c + 1; d <= 31; ++d)
                    for (int e = d + 1; e <= 31; ++e) {
                        ++all;
                        int hits = 0;
                        bool bonus = false;
                        for (const int n : {a, b, c, d, e}) {
                            hits += n <= 5 ? 1 : 0;
                            bonus = bonus || n == 6;
                        }
                        if (hits == 5)
                            ++ways[0];
                        else if (hits == 4)
                            ++ways[bonus ? 1 : 2];
                        else if (hits == 3)
                            ++ways[3];
                    }
    QCOMPARE(all, 169911);
    QCOMPARE(ways, (std::array<int, 4>{1, 5, 125, 3250}));
    for (int t = 1; t <= 4; ++t)
        QCOMPARE(kGame5of31.tierWays(t), std::int64_t(ways[size_t(t - 1)]));
    // The check's own tiers against that draw agree.
    const DrawHistory history = DrawHistory::fromLines(
            {QStringLiteral("head"), QStringLiteral("1=") + combo({1, 2, 3, 4, 5, 6})}, kGame5of31);
    const QStringList rows{combo({1, 2, 3, 4, 5}), combo({1, 2, 3, 4, 6}), combo({1, 2, 3, 4, 7}),
                           combo({1, 2, 3, 6, 7}), combo({1, 2, 6, 7, 8})};
    const CheckSummary s = summarizeCheck(checkRows(history, rows));
    QCOMPARE(s.sheet.tier, (Tiers{1, 1, 1, 1, 0, 0}));
}

QTEST_GUILESS_MAIN(TestSummary)
#include "tst_summary.moc"
