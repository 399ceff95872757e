// The random ways beside a backtest: the quantiles and the rank on hand-made
// ways, the figures the same on any thread count, and the random tickets'
// wins against what all the game's combinations give.
#include "actions/backtest.h"
#include "backtest/backtesttexts.h"
#include "backtest/randomways.h"
#include "backtestfixture.h"
#include "testutil.h"

#include <QtTest>

#include <cmath>

using namespace kz;

namespace {

// A walk that played `tickets` rows in each of draws 1 to `draws` (the rows'
// texts play no part in the random ways, only their count).
WalkForward handWalk(const Game &game, int draws, int tickets)
{
    // The wins stay zero and no draw is listed as unplayed, so the walk only tells the random ways
    // which draws to play and how many tickets to give each.
    WalkForward walk;
    // The walk keeps the address, not a copy, so the game passed in has to outlive it. A temporary
    // Game here would leave the pointer dangling.
    walk.game = &game;
    walk.from = 1;
    walk.last = draws;
    for (int n = 1; n <= draws; ++n)
        walk.played.append(PlayedDraw{n, QStringList(tickets, QStringLiteral("row")), {}});
    return walk;
}

// Draw lines of the game whose numbers are all different: draw n holds the
// numbers n, n + 2, n + 4, ... (main first, then the bonus numbers).
QStringList plainHistoryLines(const Game &game, int draws)
{
    // The heading takes index 0 of the list, so that the line of draw n stands at index n.
    QStringList lines{QStringLiteral("[ heading ]")};
    for (int n = 1; n <= draws; ++n) {
        QStringList numbers;
        // Steps of two keep the numbers of a draw apart, but the highest grows with n: draw 4 of a
        // game with nine numbers ends at 4 + 2 * 8 = 20. A test asking for many more draws must
        // keep that within the game's highest number.
        for (int i = 0; i < game.numbersPerDraw(); ++i)
            numbers << numberText(n + 2 * i);
        lines << QStringLiteral("第") + QString::number(n) + QStringLiteral("回=") +
                         numbers.join(QLatin1Char(','));
    }
    return lines;
}

// Places the list doesn't name stay zero, so an empty list means nothing won in any tier. The list
// must not be longer than the tier array, as nothing here checks it.
TierCounts countsOf(const QList<int> &tiers)
{
    TierCounts c;
    for (qsizetype t = 0; t < tiers.size(); ++t)
        c.tier[size_t(t)] = tiers[t];
    return c;
}

// Puts a row of values into one text, so that a set of quantiles is compared in a single QCOMPARE
// and a failure shows all of them. The caller's function does the formatting, which lets yen and
// percents share it.
QString joined(const auto &values, const auto &text)
{
    QStringList out;
    for (const auto &v : values)
        out << text(v);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each private slot as a test, and runs a slot with a partner ending in _data once
// for each row the partner adds. The two names must therefore stay in step when one is renamed.
// The slots share no fields; each builds its own history, walk and ways.
class TestRandomWays : public QObject
{
    Q_OBJECT
private slots:
    void nearestRankQuantile_data();
    void nearestRankQuantile();
    void rankCountsTies_data();
    void rankCountsTies();
    void sameOnAnyThreadCount();
    void winsMatchAllCombinations_data();
    void winsMatchAllCombinations();
    void damagedLineIsCheckedAsTheCheckDoes();
    void progressCanStopTheWays();
    void backtestRanksTheWayTested();
    void returnHistogramBins_data();
    void returnHistogramBins();
    void sentenceSaysTheShare_data();
    void sentenceSaysTheShare();
};

// The expected value is the one at rank percent * count / 100, rounded up and counted from 1. For
// 26 % of four values that is 1.04, so rank 2 and the value 20; nothing is interpolated between
// neighbours.
void TestRandomWays::nearestRankQuantile_data()
{
    QTest::addColumn<QList<qint64>>("ascending");
    QTest::addColumn<int>("percent");
    QTest::addColumn<qint64>("expected");
    const QList<qint64> four{10, 20, 30, 40};
    // With no values there is no rank to take, and the answer expected is 0.
    QTest::newRow("none") << QList<qint64>{} << 50 << qint64(0);
    QTest::newRow("one value, 5 %") << QList<qint64>{7} << 5 << qint64(7);
    QTest::newRow("one value, 95 %") << QList<qint64>{7} << 95 << qint64(7);
    // The rank works out as 0 here and has to be raised to 1, or the lookup would fall before the
    // first value.
    QTest::newRow("four, 0 % is the least") << four << 0 << qint64(10);
    QTest::newRow("four, 5 %: rank 0.2 up to 1") << four << 5 << qint64(10);
    QTest::newRow("four, 25 %: rank 1 exactly") << four << 25 << qint64(10);
    QTest::newRow("four, 26 %: rank 1.04 up to 2") << four << 26 << qint64(20);
    QTest::newRow("four, 50 %: rank 2") << four << 50 << qint64(20);
    QTest::newRow("four, 75 %: rank 3") << four << 75 << qint64(30);
    QTest::newRow("four, 95 %: rank 3.8 up to 4") << four << 95 << qint64(40);
    QTest::newRow("four, 100 %") << four << 100 << qint64(40);
    // Rank 2.5 goes up to 3, and the third value is still one of the zeros.
    QTest::newRow("ties") << QList<qint64>{0, 0, 0, 5, 5} << 50 << qint64(0);
    QList<qint64> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << qint64(i) * 1000;
    QTest::newRow("twenty, 5 %: rank 1") << twenty << 5 << qint64(1000);
    // 95 * 20 / 100 is exactly 19. A calculation that lands a hair above it would round up to rank
    // 20 and give 20000, which this row would show.
    QTest::newRow("twenty, 95 %: rank 19") << twenty << 95 << qint64(19000);
    QTest::newRow("twenty, 50 %: rank 10, not between 10 and 11") << twenty << 50 << qint64(10000);
}

void TestRandomWays::nearestRankQuantile()
{
    QFETCH(QList<qint64>, ascending);
    QFETCH(int, percent);
    QFETCH(qint64, expected);
    // The kz:: is needed: inside the class the bare name finds the test slot itself, which takes
    // no arguments.
    QCOMPARE(kz::nearestRankQuantile(std::vector<qint64>(ascending.begin(), ascending.end()),
                                     percent),
             expected);
}

// The count expected is of random ways that did as well as the way tested or better, so a tie
// counts for them. The rank is that count as a percentage of all the ways, to one decimal. With
// prizes the yen decide; without them the wins are compared tier by tier.
void TestRandomWays::rankCountsTies_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QList<QList<int>>>("ways"); // the wins of each random way, tier 1 first
    QTest::addColumn<QList<qint64>>("yen");      // each way's yen; none: no prizes
    QTest::addColumn<QList<int>>("tested");      // the wins of the way tested
    QTest::addColumn<qint64>("testedYen");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("won");     // the quantiles, or empty without prizes
    QTest::addColumn<QString>("returns"); // the same in %

    // None of the four ways has any win, so in the rows using them only the yen can tell the ways
    // apart.
    const QList<QList<int>> four(4, QList<int>{0, 0, 0, 0, 0});
    // Of 5000, 1000, 0 and 1000 yen, three reach the 1000 of the way tested: 3 / 4 is 75.0 %. The
    // returns are the yen over the cost of 2000, so 1000 gives 50.00 % and 5000 gives 250.00 %.
    QTest::newRow("yen, ties counted")
            << "6of43" << four << QList<qint64>{5000, 1000, 0, 1000} << QList<int>{} << qint64(1000)
            << qint64(2000) << 3 << "75.0"
            << "0 0 1000 1000 5000"
            << "0.00 0.00 50.00 50.00 250.00";
    // One yen more than the best random way is enough to bring the count down to 0.
    QTest::newRow("yen, the way tested above all")
            << "6of43" << four << QList<qint64>{5000, 1000, 0, 1000} << QList<int>{} << qint64(5001)
            << qint64(2000) << 0 << "0.0"
            << "0 0 1000 1000 5000"
            << "0.00 0.00 50.00 50.00 250.00";
    // All three ways tie at 0 yen with the way tested, so the rank is 100.0 % although nobody won.
    QTest::newRow("yen, nothing won by anyone")
            << "6of43" << QList<QList<int>>(3, QList<int>{0, 0, 0, 0, 0}) << QList<qint64>{0, 0, 0}
            << QList<int>{} << qint64(0) << qint64(600) << 3 << "100.0"
            << "0 0 0 0 0"
            << "0.00 0.00 0.00 0.00 0.00";
    // Only the way with 3000 yen reaches 2000. Sorted, the yen are 0, 1000 and 3000, and the
    // nearest ranks at 5, 25, 50, 75 and 95 % are 1, 1, 2, 3 and 3, which agrees with the texts
    // expected.
    QTest::newRow("yen, a third rounds to 33.3")
            << "6of43" << QList<QList<int>>(3, QList<int>{0, 0, 0, 0, 0})
            << QList<qint64>{0, 3000, 1000} << QList<int>{} << qint64(2000) << qint64(600) << 1
            << "33.3"
            << "0 0 1000 3000 3000"
            << "0.00 0.00 166.67 500.00 500.00";
    // The same ways as in the row before, but now the 1000 yen way ties and is counted too, making
    // two of three.
    QTest::newRow("yen, two thirds round to 66.7")
            << "6of43" << QList<QList<int>>(3, QList<int>{0, 0, 0, 0, 0})
            << QList<qint64>{0, 3000, 1000} << QList<int>{} << qint64(1000) << qint64(600) << 2
            << "66.7"
            << "0 0 1000 3000 3000"
            << "0.00 0.00 166.67 500.00 500.00";
    // Without prizes the highest tier decides first: one 4等 beats any number
    // of 5等, equal counts pass to the next tier.
    const QList<QList<int>> tiered{{0, 0, 0, 1, 0}, {0, 0, 0, 0, 9}, {0, 0, 0, 0, 2},
                                   {0, 0, 0, 0, 3}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 2}};
    // Three of the six ways count: the equal one, the one with a 3等, and the one that has the same
    // single 4等 and then two 5等 more. The nine 5等 of the second way don't help it.
    QTest::newRow("no prizes, 4等 then 5等")
            << "6of43" << tiered << QList<qint64>{} << QList<int>{0, 0, 0, 1, 0} << qint64(0)
            << qint64(0) << 3 << "50.0" << QString() << QString();
    // The four that count are the two with a 4等, the one with a 3等 and the one with nine 5等. Those
    // with two or three 5等 fall behind the five of the way tested.
    QTest::newRow("no prizes, five 5等")
            << "6of43" << tiered << QList<qint64>{} << QList<int>{0, 0, 0, 0, 5} << qint64(0)
            << qint64(0) << 4 << "66.7" << QString() << QString();
    // Any result is at least as good as none, so all six ways count.
    QTest::newRow("no prizes, nothing won")
            << "6of43" << tiered << QList<qint64>{} << QList<int>{0, 0, 0, 0, 0} << qint64(0)
            << qint64(0) << 6 << "100.0" << QString() << QString();
    QTest::newRow("no prizes, a 1等 above all")
            << "6of43" << tiered << QList<qint64>{} << QList<int>{1, 0, 0, 0, 0} << qint64(0)
            << qint64(0) << 0 << "0.0" << QString() << QString();
    // Only the game's own tiers count: a fifth place of a four-tier game is
    // none of its tiers.
    QTest::newRow("no prizes, tiers of the game only")
            << "5of31" << QList<QList<int>>{{0, 0, 0, 1, 0}, {0, 0, 0, 1, 7}} << QList<qint64>{}
            << QList<int>{0, 0, 0, 1, 3} << qint64(0) << qint64(0) << 2 << "100.0" << QString()
            << QString();
}

void TestRandomWays::rankCountsTies()
{
    QFETCH(QString, game);
    QFETCH(QList<QList<int>>, ways);
    QFETCH(QList<qint64>, yen);
    QFETCH(QList<int>, tested);
    QFETCH(qint64, testedYen);
    QFETCH(qint64, cost);
    QFETCH(int, atLeast);
    QFETCH(QString, rank);
    QFETCH(QString, won);
    QFETCH(QString, returns);
    // The pointer is followed unchecked, so the game column may hold only names that gameById
    // knows.
    const Game &g = *gameById(game.toStdString());
    RandomWays random;
    // The ways are filled in by hand instead of being played, which keeps the ranking apart from
    // the random numbers. The wins and the yen are matched by position: entry i of both lists
    // belongs to way i.
    for (const QList<int> &w : ways)
        random.wins.push_back(countsOf(w));
    random.won.assign(yen.begin(), yen.end());
    // An empty yen column stands for a backtest without prizes. The ranking is told so by a null
    // pointer in place of the yen of the way tested, and not by a yen of 0, which is a real
    // result.
    const bool money = !yen.isEmpty();
    const RandomFigures figures =
            randomFigures(g, random, countsOf(tested), money ? &testedYen : nullptr, cost);
    QCOMPARE(figures.ways, int(ways.size()));
    QCOMPARE(figures.money, money);
    QCOMPARE(figures.atLeast, atLeast);
    QCOMPARE(figures.rankPercent.decimals(1), rank);
    // The rows without prizes leave the quantile texts empty, and they are not compared.
    if (money) {
        QCOMPARE(joined(figures.won, [](qint64 v) { return QString::number(v); }), won);
        QCOMPARE(joined(figures.returnPercent, [](const ExactAmount &v) { return v.decimals(2); }),
                 returns);
    }
}

// One run on a single thread is the reference, and each later run changes one thing: the thread
// count, the number of ways, the seed or the prizes. The comparisons are exact, way by way and in
// order, so sums that merely agree would not pass.
void TestRandomWays::sameOnAnyThreadCount()
{
    const DrawHistory history = DrawHistory::fromLines(backtestHistoryLines(), kGame6of43);
    const WalkForward walk =
            walkForward(history, 11, sheetTickets(backtestSheet())); // seven rows a draw
    const PrizeTable prizes =
            readPrizeFile(fixturePath(QStringLiteral("backtest/prizes_chusen_utf8.csv")), history);
    // A prize file that could not be read must stop the test here, before its figures are used for
    // the yen.
    QVERIFY(prizes.ok());
    const RandomWays one = playRandomWays(history, walk, &prizes, 200, 5, 1);
    QCOMPARE(one.count(), 200);
    QCOMPARE(int(one.won.size()), 200);
    // 200 ways don't divide evenly among 3 threads, so uneven shares are covered as well.
    for (const int threads : {2, 3, 8}) {
        const RandomWays many = playRandomWays(history, walk, &prizes, 200, 5, threads);
        QVERIFY(many.wins == one.wins);
        QVERIFY(many.won == one.won);
    }
    // A way's figures are its own: fewer ways asked for give the same first ways.
    const RandomWays fewer = playRandomWays(history, walk, &prizes, 70, 5, 4);
    // Only as many ways are read from the long run as the short one holds, so the 70 are held
    // against the first 70 of the 200.
    QVERIFY(std::equal(fewer.wins.begin(), fewer.wins.end(), one.wins.begin()));
    QVERIFY(std::equal(fewer.won.begin(), fewer.won.end(), one.won.begin()));
    // Another seed, other ways.
    QVERIFY(playRandomWays(history, walk, &prizes, 200, 6, 1).won != one.won);
    // Without prizes only the wins, the same.
    const RandomWays plain = playRandomWays(history, walk, nullptr, 200, 5, 3);
    // The wins being the same without prizes shows that looking up yen takes nothing from the
    // random numbers the tickets are drawn with.
    QVERIFY(plain.won.empty());
    QVERIFY(plain.wins == one.wins);
}

void TestRandomWays::winsMatchAllCombinations_data()
{
    // The rows are sized for a large sample: 4 draws * 100 tickets * 500 ways is 200,000 tickets,
    // and 100,000 for the game of 31. Smaller figures would widen the tolerance in proportion to
    // the wins expected.
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("ways");
    QTest::newRow("6 of 43") << "6of43" << 4 << 100 << 500;
    QTest::newRow("7 of 37, two bonus numbers") << "7of37" << 4 << 100 << 500;
    QTest::newRow("5 of 31") << "5of31" << 4 << 50 << 500;
}

void TestRandomWays::winsMatchAllCombinations()
{
    QFETCH(QString, game);
    QFETCH(int, draws);
    QFETCH(int, tickets);
    QFETCH(int, ways);
    const Game &g = *gameById(game.toStdString());
    const DrawHistory history = DrawHistory::fromLines(plainHistoryLines(g, draws), g);
    // The tickets are compared with draws made up by hand, which is no matter here: whatever
    // numbers a draw holds, as many combinations win each tier against it.
    const RandomWays random =
            playRandomWays(history, handWalk(g, draws, tickets), nullptr, ways, 1, 0);
    QCOMPARE(random.count(), ways);
    // Every ticket wins tier t with probability ways(t) / all combinations,
    // so the sum over all tickets is near n p: within five standard
    // deviations sqrt(n p (1 - p)) and one count (the seed is fixed, so the
    // figures are always the same ones).
    const double n = double(ways) * draws * tickets;
    // Tiers are counted from 1 while their places in the array start at 0, hence the t - 1 below.
    for (int t = 1; t <= g.tierCount; ++t) {
        qint64 sum = 0;
        for (const TierCounts &w : random.wins)
            sum += w.tier[size_t(t - 1)];
        const double p = double(g.tierWays(t)) / double(g.combinations());
        // The added 1 matters for the rare tiers. One 1等 in 6,096,454 combinations gives 0.033
        // wins expected in 200,000 tickets and a tolerance of about 1.9, so a single lucky win
        // passes and two do not.
        const double tolerance = 5 * std::sqrt(n * p * (1 - p)) + 1;
        QVERIFY2(
                std::abs(double(sum) - n * p) <= tolerance,
                qPrintable(
                        QStringLiteral("tier %1: %2 won, %3 expected").arg(t).arg(sum).arg(n * p)));
    }
    // The array has room for kMaxTiers in every game. A game with fewer tiers must leave the
    // places past its own at zero, or totals over the whole array would come out too high.
    for (const TierCounts &w : random.wins) {
        for (int t = g.tierCount; t < kMaxTiers; ++t)
            QCOMPARE(w.tier[size_t(t)], 0);
    }
}

void TestRandomWays::damagedLineIsCheckedAsTheCheckDoes()
{
    // Draw 1's main pieces are six times " 1": the check counts each piece
    // found in a ticket, so every ticket holding 1 has six hits (1等) and
    // every other none. Draw 2 is well formed.
    const QStringList lines{QStringLiteral("[ heading ]"),
                            QStringLiteral("第1回= 1, 1, 1, 1, 1, 1, 2"),
                            QStringLiteral("第2回= 1, 2, 3, 4, 5, 6, 7")};
    const DrawHistory history = DrawHistory::fromLines(lines, kGame6of43);
    // Makes sure the line really is taken as damaged; otherwise the test would pass through the
    // ordinary comparison and prove nothing about this one.
    QVERIFY(!history.simpleMain(1));
    // Only draw 1 is played. Draw 2 is in the history but no ticket is held against it.
    WalkForward walk = handWalk(kGame6of43, 1, 20);
    const RandomWays random = playRandomWays(history, walk, nullptr, 100, 3, 0);
    // A ticket holds 1 with probability 6 / 43.
    const double n = 100.0 * 20;
    // With 2000 tickets about 279 firsts are expected, and five standard deviations are about 77,
    // so a count from 202 to 356 passes.
    const double p = 6.0 / 43.0;
    qint64 firsts = 0;
    for (const TierCounts &w : random.wins) {
        firsts += w.tier[0];
        // Six hits or none leaves no room for the tiers between, so a single win there would mean
        // the pieces were counted in another way.
        for (int t = 2; t <= 5; ++t)
            QCOMPARE(w.tier[size_t(t - 1)], 0);
    }
    QVERIFY2(std::abs(double(firsts) - n * p) <= 5 * std::sqrt(n * p * (1 - p)),
             qPrintable(QString::number(firsts)));
}

// The function handed in is told the ways done and the total, and its answer decides whether the
// work goes on: true continues, false stops it and marks the result as cancelled.
void TestRandomWays::progressCanStopTheWays()
{
    const Game &g = kGame6of43;
    const DrawHistory history = DrawHistory::fromLines(plainHistoryLines(g, 3), g);
    QList<std::pair<int, int>> told;
    const RandomWays all = playRandomWays(history, handWalk(g, 3, 2), nullptr, 150, 1, 2,
                                          [&](int done, int total) {
                                              told.append({done, total});
                                              return true;
                                          });
    QVERIFY(!all.cancelled);
    QCOMPARE(told.last(), std::pair(150, 150));
    // Each report must be higher than the one before, with no repeats and no steps back, although
    // two threads share the ways.
    for (qsizetype i = 1; i < told.size(); ++i)
        QVERIFY(told[i].first > told[i - 1].first);
    // Refusing at the very first report is the earliest stop there is. Only the mark is checked,
    // not how many ways were finished by then.
    const RandomWays stopped = playRandomWays(history, handWalk(g, 3, 2), nullptr, 150, 1, 2,
                                              [](int, int) { return false; });
    QVERIFY(stopped.cancelled);
}

// Runs the whole backtest action, where the tests above call its parts: the walk, the random ways
// and the ranking come back in one result, with one progress count running over all of them.
void TestRandomWays::backtestRanksTheWayTested()
{
    // The fixture's sheet wins every tier from draw 11 on: no random way of
    // seven tickets a draw comes near it, by yen or tier by tier.
    const DrawHistory history = DrawHistory::fromLines(backtestHistoryLines(), kGame6of43);
    BacktestRequest request;
    request.sheet = backtestSheet();
    request.from = 11;
    request.randomWays = 300;
    // Without a prize file the ranking goes by tiers, with one by yen; the outcome expected is the
    // same in both passes.
    for (const bool prizes : {false, true}) {
        request.prizesPath =
                prizes ? fixturePath(QStringLiteral("backtest/prizes_chusen_utf8.csv")) : QString();
        QList<std::pair<int, int>> told;
        const BacktestResult result = runBacktest(history, request, [&](int done, int total) {
            told.append({done, total});
            return true;
        });
        QVERIFY(result.ok());
        // The ranking is optional in the result, so it has to be there before the lines below
        // reach into it.
        QVERIFY(result.ranked);
        QCOMPARE(result.ranked->ways, 300);
        QCOMPARE(result.ranked->money, prizes);
        QCOMPARE(result.ranked->atLeast, 0);
        QCOMPARE(result.ranked->rankPercent.decimals(1), QStringLiteral("0.0"));
        // The walk's 20 draws, then the ways, out of 320 steps.
        QCOMPARE(told.first(), std::pair(1, 320));
        QCOMPARE(told.last(), std::pair(320, 320));
    }
    // With no random ways asked for, the result must carry no ranking at all, which is not the
    // same as a ranking of 0 %.
    request.randomWays = 0;
    QVERIFY(!runBacktest(history, request).ranked);
}

// The rows expect the narrowest whole-percent bins that still hold the highest return: top / bins,
// rounded down, plus 1. For a top of 500 % in 5 bins that is 101, since bins of 100 would put 500
// in a sixth. With no ways, or none that won, the width is 1.
void TestRandomWays::returnHistogramBins_data()
{
    QTest::addColumn<QList<qint64>>("won");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<int>("bins");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("none") << QList<qint64>{} << qint64(1000) << 3 << 1 << QList<int>{0, 0, 0};
    QTest::newRow("all nothing") << QList<qint64>{0, 0} << qint64(1000) << 4 << 1
                                 << QList<int>{2, 0, 0, 0};
    // 0, 100, 200 and 500 %: 101 % a bin puts 500 in the fifth.
    QTest::newRow("width 101") << QList<qint64>{0, 1000, 2000, 5000} << qint64(1000) << 5 << 101
                               << QList<int>{2, 1, 0, 0, 1};
    QTest::newRow("top 19 in bins of 1") << QList<qint64>{190, 0} << qint64(1000) << 20 << 1
                                         << (QList<int>{1} + QList<int>(18, 0) + QList<int>{1});
    // Just past the limit of the row before: 20 % would need a 21st bin of 1. In bins of 2, the 20
    // goes to index 10, the 19 to index 9 and the 0 to index 0.
    QTest::newRow("top 20 needs bins of 2")
            << QList<qint64>{200, 190, 0} << qint64(1000) << 20 << 2
            << (QList<int>{1} + QList<int>(8, 0) + QList<int>{1, 1} + QList<int>(9, 0));
    // 333, 399 and 400 yen of 1000 are taken as 33, 39 and 40 %. The width is 40 / 2 + 1 = 21, so
    // the second bin covers 21 to 41 and holds all three.
    QTest::newRow("percents rounded down")
            << QList<qint64>{333, 399, 400} << qint64(1000) << 2 << 21 << QList<int>{0, 3};
}

void TestRandomWays::returnHistogramBins()
{
    QFETCH(QList<qint64>, won);
    QFETCH(qint64, cost);
    QFETCH(int, bins);
    QFETCH(int, width);
    QFETCH(QList<int>, counts);
    const ReturnHistogram h =
            returnHistogram(std::vector<qint64>(won.begin(), won.end()), cost, bins);
    QCOMPARE(h.width, width);
    // Comparing whole lists also checks the number of bins, so empty ones at the end may not be
    // dropped.
    QCOMPARE(QList<int>(h.counts.begin(), h.counts.end()), counts);
}

// The sentence gives the number of ways with a thousands comma and the share to one decimal: 1 of
// 300 is 0.33 %, told as 0.3. Whether it speaks of prize money or of wins depends on the money
// flag.
void TestRandomWays::sentenceSaysTheShare_data()
{
    QTest::addColumn<int>("ways");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<bool>("money");
    QTest::addColumn<bool>("nothingPlayed");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("by yen") << 1000 << 430 << true << false
                            << "ランダムに選んだ 1,000 通りのうち 43.0 % が、この選び方と同じか"
                               "それ以上の賞金でした。";
    QTest::newRow("tier by tier")
            << 300 << 1 << false << false
            << "ランダムに選んだ 300 通りのうち 0.3 % が、この選び方と同じかそれ以上の当選でした"
               "（上の等級の当選数から順に比べました）。";
    // Every random way ties with a way that bought nothing: no share is told.
    QTest::newRow("nothing bought") << 1000 << 1000 << true << true
                                    << "この選び方では 1 口も買わなかったため、ランダムに選んだ "
                                       "1,000 通りとは比べられません。";
}

void TestRandomWays::sentenceSaysTheShare()
{
    QFETCH(int, ways);
    QFETCH(int, atLeast);
    QFETCH(bool, money);
    QFETCH(bool, nothingPlayed);
    QFETCH(QString, sentence);
    // Only the fields the sentence depends on are set; the quantiles stay empty.
    RandomFigures figures;
    figures.ways = ways;
    figures.atLeast = atLeast;
    figures.money = money;
    figures.nothingPlayed = nothingPlayed;
    // The share is passed as a fraction, 43000 / 1000 for the first row, so the rounding to one
    // decimal is left to the text. The number of ways is the divisor and can't be 0 in a row.
    figures.rankPercent = ExactAmount(qint64(atLeast) * 100, ways);
    QCOMPARE(backtestRandomText(figures), sentence);
}

// Makes a main without a GUI application. The include after it is needed because the Q_OBJECT
// class is declared in a .cpp file: its generated code has to be compiled here, or linking fails.
QTEST_GUILESS_MAIN(TestRandomWays)
#include "tst_randomways.moc"
