#include "backtest/chancefigures.h"
#include "backtest/walkforward.h"
#include "backtest/wincurves.h"
#include "backtestfixture.h"
#include "backtestref.h"
#include "base/textfile.h"
#include "generators/measures.h"
#include "generators/tenassembly.h"
#include "testutil.h"

#include <QtTest>

#include <boost/math/distributions/poisson.hpp>

#include <algorithm>
#include <numeric>
#include <random>

using namespace kz;

namespace {

// A way of choosing that plays the six numbers of the latest draw it knows:
// it can only win where a draw repeats numbers of the one before.
QString latestDrawRow(const QString &line)
{
    const QString d = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return d.left(17);
}

} // namespace

class TestWalkForward : public QObject
{
    Q_OBJECT
private slots:
    void fixedSheetAgreesWithPlainCount_data();
    void fixedSheetAgreesWithPlainCount();
    void ticketsSeeOnlyEarlierDraws();
    void drawsWithoutTicketsAreListed();
    void progressCanStopTheWalk_data();
    void progressCanStopTheWalk();
    void poissonRangeMeetsItsDefinition_data();
    void poissonRangeMeetsItsDefinition();
    void curvesSumThePlayedDraws();
    void playedRowsComeBackAsPlayed();
    void carriedMeasuresAreThoseMadeAnew_data();
    void carriedMeasuresAreThoseMadeAnew();
};

void TestWalkForward::fixedSheetAgreesWithPlainCount_data()
{
    QTest::addColumn<int>("from");
    // From the first draw the early four-hit of row A counts; from 11 on it
    // does not; from 30 only the last draw is played.
    QTest::newRow("from 1") << 1;
    QTest::newRow("from 6") << 6;
    QTest::newRow("from 11") << 11;
    QTest::newRow("from 15 (the six-hit)") << 15;
    QTest::newRow("from 30, the last") << 30;
}

void TestWalkForward::fixedSheetAgreesWithPlainCount()
{
    QFETCH(int, from);
    const QStringList lines = backtestHistoryLines();
    const QStringList sheet = backtestSheet();
    const DrawHistory history = DrawHistory::fromLines(lines, kGame6of43);
    QCOMPARE(history.maxn(), 30);

    const WalkForward walk =
            walkForward(history, from, [&](const DrawHistory &, int) { return sheet; });
    const ref::Walk plain = ref::walk(lines, from, [&](int, const QStringList &) { return sheet; });

    QCOMPARE(walk.played.size(), plain.draws);
    QCOMPARE(walk.tickets(), qint64(plain.tickets));
    QCOMPARE(walk.unplayed, plain.unplayed);
    QVERIFY(!walk.cancelled);
    const auto figures = tierFigures(history.game(), walk.tickets(), walk.wins());
    for (int t = 1; t <= 5; ++t) {
        const TierFigure &f = figures[size_t(t - 1)];
        QCOMPARE(f.tier, t);
        QCOMPARE(f.wins, plain.wins[size_t(t - 1)]);
        QCOMPARE(f.expected.decimals(6), ref::expected(plain.tickets, t));
    }
    // The fixture's sheet wins every tier from draw 11 on.
    if (from <= 11) {
        for (int t = 1; t <= 5; ++t)
            QVERIFY2(plain.wins[size_t(t - 1)] > 0, qPrintable(QString::number(t)));
    }
}

void TestWalkForward::ticketsSeeOnlyEarlierDraws()
{
    const QStringList lines = backtestHistoryLines();
    const DrawHistory history = DrawHistory::fromLines(lines, kGame6of43);
    QList<int> asked;
    const WalkForward walk = walkForward(history, 2, [&](const DrawHistory &before, int n) {
        asked << n;
        // The history before draw n: the heading and draws 1 to n - 1, as
        // they stand in the file.
        if (before.maxn() != n - 1 || before.texts() != history.texts().mid(0, n))
            return QStringList();
        // ...with what the comparisons read beside each text.
        for (int k = 1; k < n; ++k) {
            if (before.simpleMain(k) != history.simpleMain(k) ||
                before.mainMask(k) != history.mainMask(k) ||
                before.bonusMask(k) != history.bonusMask(k) ||
                before.occurrences(k) != history.occurrences(k))
                return QStringList();
        }
        return QStringList{latestDrawRow(before.texts().last())};
    });
    const ref::Walk plain = ref::walk(lines, 2, [](int, const QStringList &before) {
        return QStringList{latestDrawRow(before.last())};
    });
    QCOMPARE(asked.size(), 29);
    QCOMPARE(asked.first(), 2);
    QCOMPARE(asked.last(), 30);
    QCOMPARE(walk.unplayed, QList<int>());
    QCOMPARE(walk.tickets(), qint64(plain.tickets));
    QCOMPARE(walk.wins().tier, plain.wins);
    for (const PlayedDraw &p : walk.played) {
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0], latestDrawRow(lines[p.draw - 1]));
    }
}

void TestWalkForward::drawsWithoutTicketsAreListed()
{
    const QStringList lines = backtestHistoryLines();
    const QStringList sheet = backtestSheet();
    const DrawHistory history = DrawHistory::fromLines(lines, kGame6of43);
    // Nothing on even draws, the sheet with its empty rows on odd ones.
    auto rowsFor = [&](int n) { return n % 2 == 0 ? QStringList{QString(), QString()} : sheet; };
    const WalkForward walk =
            walkForward(history, 11, [&](const DrawHistory &, int n) { return rowsFor(n); });
    const ref::Walk plain =
            ref::walk(lines, 11, [&](int n, const QStringList &) { return rowsFor(n); });
    QCOMPARE(walk.unplayed, (QList<int>{12, 14, 16, 18, 20, 22, 24, 26, 28, 30}));
    QCOMPARE(walk.unplayed, plain.unplayed);
    QCOMPARE(walk.played.size(), 10);
    QCOMPARE(walk.tickets(), 70); // seven filled rows a draw
    QCOMPARE(walk.wins().tier, plain.wins);
}

void TestWalkForward::progressCanStopTheWalk_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("played");
    QTest::newRow("first draw") << 1 << true << 1;
    QTest::newRow("midway") << 7 << true << 7;
    // Stopping after the last draw has nothing left to stop.
    QTest::newRow("after the last") << 20 << false << 20;
}

void TestWalkForward::progressCanStopTheWalk()
{
    QFETCH(int, stopAfter);
    QFETCH(bool, cancelled);
    QFETCH(int, played);
    const DrawHistory history = DrawHistory::fromLines(backtestHistoryLines(), kGame6of43);
    const QStringList sheet = backtestSheet();
    QList<int> told;
    const WalkForward walk = walkForward(
            history, 11, [&](const DrawHistory &, int) { return sheet; },
            [&](int done, int total) {
                told << done;
                return !(done == stopAfter && total == 20);
            });
    QCOMPARE(walk.cancelled, cancelled);
    QCOMPARE(walk.played.size(), played);
    QCOMPARE(told.size(), played);
    QCOMPARE(told.last(), played);
}

void TestWalkForward::poissonRangeMeetsItsDefinition_data()
{
    QTest::addColumn<double>("mean");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Ranges worked out by summing the probabilities term by term.
    QTest::newRow("none played") << 0.0 << 0 << 0;
    QTest::newRow("tier 1 of 2,000 draws") << 0.00344 << 0 << 0;
    QTest::newRow("0.05") << 0.05 << 0 << 1;
    QTest::newRow("0.5") << 0.5 << 0 << 2;
    QTest::newRow("1") << 1.0 << 0 << 3;
    QTest::newRow("2.5") << 2.5 << 0 << 6;
    QTest::newRow("10") << 10.0 << 4 << 17;
    QTest::newRow("37.2") << 37.2 << 26 << 50;
    QTest::newRow("100") << 100.0 << 81 << 120;
    QTest::newRow("5,000") << 5000.0 << -1 << -1;
}

void TestWalkForward::poissonRangeMeetsItsDefinition()
{
    QFETCH(double, mean);
    QFETCH(int, low);
    QFETCH(int, high);
    const PoissonRange range = poissonRange95(mean);
    if (low >= 0) {
        QCOMPARE(range.low, low);
        QCOMPARE(range.high, high);
    }
    if (mean <= 0)
        return;
    // The smallest count whose cumulative probability reaches each level.
    const boost::math::poisson dist(mean);
    QVERIFY(boost::math::cdf(dist, range.low) >= 0.025);
    QVERIFY(range.low == 0 || boost::math::cdf(dist, range.low - 1) < 0.025);
    QVERIFY(boost::math::cdf(dist, range.high) >= 0.975);
    QVERIFY(range.high == 0 || boost::math::cdf(dist, range.high - 1) < 0.975);
}

void TestWalkForward::curvesSumThePlayedDraws()
{
    const DrawHistory history = DrawHistory::fromLines(backtestHistoryLines(), kGame6of43);
    const QStringList sheet = backtestSheet();
    const WalkForward walk =
            walkForward(history, 11, [&](const DrawHistory &, int) { return sheet; });
    const WinCurves curves = winCurves(walk);
    QCOMPARE(curves.allTiers.size(), 20);
    QCOMPARE(curves.fifthTier.size(), 20);
    QCOMPARE(curves.allTiers.first().draw, 11);
    QCOMPARE(curves.allTiers.last().draw, 30);
    QCOMPARE(curves.allTiers.last().wins, walk.wins().total());
    QCOMPARE(curves.fifthTier.last().wins, walk.wins().tier[4]);
    // 7 tickets a draw: after k draws 7k * 165,613 / 6,096,454 in all tiers.
    for (int k = 1; k <= 20; ++k) {
        QCOMPARE(curves.allTiers[k - 1].expected, 7.0 * k * 165613 / 6096454);
        QCOMPARE(curves.fifthTier[k - 1].expected, 7.0 * k * 155400 / 6096454);
        QCOMPARE(curves.fifthTier[k - 1].range, poissonRange95(7.0 * k * 155400 / 6096454));
        QVERIFY(curves.allTiers[k - 1].wins >= (k > 1 ? curves.allTiers[k - 2].wins : 0));
    }
}

void TestWalkForward::playedRowsComeBackAsPlayed()
{
    // Combination texts of every size are kept as their places, any other
    // text as it is; the rows of a draw like the one before are shared.
    const QList<QStringList> draws = {
            {combo({1, 2, 3, 4, 5, 6}), combo({38, 39, 40, 41, 42, 43})},
            {combo({1, 2, 3, 4, 5, 6}), combo({38, 39, 40, 41, 42, 43})},
            {combo({1, 5, 9, 16, 20, 24, 37}), combo({31, 32, 33, 34, 35, 36, 37}),
             combo({3, 11, 17, 22, 31}), combo({1})},
            {QStringLiteral("row"), combo({2, 1, 3, 4, 5, 6}), QStringLiteral(" 1, 2, 3, 4, 5,06"),
             QStringLiteral(" 1, 2, 3, 4, 5, 6,"), combo({1, 2, 3, 4, 5, 44}),
             QStringLiteral(" 1; 2")},
            {QStringLiteral("row"), combo({2, 1, 3, 4, 5, 6}), QStringLiteral(" 1, 2, 3, 4, 5,06"),
             QStringLiteral(" 1, 2, 3, 4, 5, 6,"), combo({1, 2, 3, 4, 5, 44}),
             QStringLiteral(" 1; 2")},
            {QStringLiteral("row"), QStringLiteral("other")},
            {combo({1, 2, 3, 4, 5, 6}), combo({38, 39, 40, 41, 42, 43})}};
    PlayedDraws played;
    qint64 tickets = 0;
    for (qsizetype i = 0; i < draws.size(); ++i) {
        TierCounts wins;
        wins.tier[size_t(i % kMaxTiers)] = int(i % 3);
        played << PlayedDraw{int(2 * i + 5), draws[i], wins};
        tickets += draws[i].size();
    }
    QCOMPARE(played.size(), draws.size());
    QCOMPARE(played.tickets(), tickets);
    qsizetype i = 0;
    for (const PlayedDraw &p : played) {
        QCOMPARE(p.draw, int(2 * i + 5));
        QCOMPARE(p.rows, draws[i]);
        QCOMPARE(played.ticketsAt(i), int(draws[i].size()));
        QCOMPARE(p.wins.tier[size_t(i % kMaxTiers)], int(i % 3));
        QCOMPARE(p.wins.total(), int(i % 3));
        ++i;
    }
    QCOMPARE(i, draws.size());
    QCOMPARE(played.wins().total(), 0 + 1 + 2 + 0 + 1 + 2 + 0);
}

void TestWalkForward::carriedMeasuresAreThoseMadeAnew_data()
{
    QTest::addColumn<QString>("game");
    QTest::newRow("6 of 43") << QStringLiteral("6of43");
    QTest::newRow("7 of 37") << QStringLiteral("7of37");
    QTest::newRow("5 of 31") << QStringLiteral("5of31");
}

void TestWalkForward::carriedMeasuresAreThoseMadeAnew()
{
    // A history with damaged lines here and there, among them recent ones:
    // measures carried from draw to draw answer as those made for each
    // table anew, for every combination asked.
    QFETCH(QString, game);
    const Game &g = *gameById(game.toStdString());
    std::mt19937_64 gen(17);
    QStringList lines{QStringLiteral("h")};
    for (int k = 1; k <= 120; ++k) {
        std::vector<int> all(size_t(g.highestNumber));
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), gen);
        std::vector<int> main(all.begin(), all.begin() + g.numbersPerTicket);
        std::sort(main.begin(), main.end());
        QString text = combinationText(std::span<const int>(main.data(), main.size()));
        for (int b = 0; b < g.bonusPerDraw; ++b)
            text += QLatin1Char(',') + numberText(all[size_t(g.numbersPerTicket + b)]);
        if (k % 17 == 0 || k == 118)
            text.replace(0, 2, QStringLiteral("0") + text.mid(1, 1)); // "0n": damaged
        lines << QStringLiteral("第%1回=").arg(k) + text;
    }
    const DrawHistory history = DrawHistory::fromLines(lines, g);
    DrawHistory before = history.upTo(0);
    DrawMeasures carried(before);
    RandomSource rnd;
    rnd.seed(3);
    for (int n = 1; n <= history.maxn(); ++n) {
        before.appendNextOf(history);
        carried.extendTo(before);
        if (n == 40)
            carried.buildWinIndex(); // counted on from here by the draws added
        DrawMeasures fresh(before);
        QCOMPARE(carried.maxn(), fresh.maxn());
        QCOMPARE(carried.hasRecentDraws(), fresh.hasRecentDraws());
        QCOMPARE(carried.candidateCost(), fresh.candidateCost());
        for (int s = 0; s <= g.highestStartNumber() + 1; ++s)
            QCOMPARE(carried.recentHitsBound(s), fresh.recentHitsBound(s));
        for (int c = 0; c < 20; ++c) {
            const Candidate cand = randomCandidate(g, rnd);
            QCOMPARE(carried.recentHits(cand), fresh.recentHits(cand));
            QCOMPARE(carried.winCount(cand), fresh.winCountScan(cand));
            QCOMPARE(carried.winCount(cand), winCount(before, cand.text()));
        }
    }
}

QTEST_GUILESS_MAIN(TestWalkForward)
#include "tst_walkforward.moc"
