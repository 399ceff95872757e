// The pieces of the detailed fairness report: the counts of a history small
// enough to count by hand, the correction for testing several things at once,
// the Monte Carlo p-value, the detectable bias and the simulated fair draws.
#include "stats/fairnesspower.h"
#include "stats/fairnesssimulation.h"
#include "stats/fairnessstatistics.h"
#include "stats/multipletesting.h"

#include <QtTest>

#include <bit>

using namespace kz;

namespace {

NumberMask maskOf(std::initializer_list<int> numbers)
{
    NumberMask m = 0;
    for (int n : numbers)
        m |= NumberMask(1) << n;
    return m;
}

// The draws of tests/fixtures/fairness_small.txt.
std::vector<NumberMask> smallHistory()
{
    return {maskOf({1, 2, 3, 4, 5, 6}), maskOf({1, 2, 3, 7, 8, 9}), maskOf({4, 5, 6, 7, 8, 9}),
            maskOf({1, 10, 20, 30, 40, 43})};
}

bool near(double got, double want, double tolerance = 1e-9)
{
    return qAbs(got - want) <= tolerance * qMax(1.0, qAbs(want));
}

} // namespace

class TestFairnessStatistics : public QObject
{
    Q_OBJECT
private slots:
    void pairIndexCoversEveryPairOnce();
    void pairsOfEachGame_data();
    void pairsOfEachGame();
    void sumLawOfEachGame_data();
    void sumLawOfEachGame();
    void sumLawByCountingFiveOf31();
    void lawsOfEachGame_data();
    void lawsOfEachGame();
    void countsOfASmallHistory();
    void statisticsOfASmallHistory();
    void lawsSumToOne();
    void emptyAndSingleDraws();
    void benjaminiHochberg_data();
    void benjaminiHochberg();
    void monteCarloP_data();
    void monteCarloP();
    void detectableBias_data();
    void detectableBias();
    void fairDrawsAreSixDifferentNumbers();
    void simulationsIgnoreTheThreadCount_data();
    void simulationsIgnoreTheThreadCount();
};

void TestFairnessStatistics::pairIndexCoversEveryPairOnce()
{
    QList<bool> seen(kGame6of43.pairCount(), false);
    for (int a = 1; a <= 43; ++a) {
        for (int b = a + 1; b <= 43; ++b) {
            const int i = pairIndex(kGame6of43, a, b);
            QVERIFY(i >= 0 && i < kGame6of43.pairCount());
            QVERIFY(!seen[i]);
            seen[i] = true;
            QCOMPARE(pairNumbers(kGame6of43, i), std::make_pair(a, b));
        }
    }
    QCOMPARE(pairIndex(kGame6of43, 1, 2), 0);
    QCOMPARE(pairIndex(kGame6of43, 42, 43), 902);
}

// Counted by hand: draws {1..6}, {1,2,3,7,8,9}, {4..9}, {1,10,20,30,40,43}.
void TestFairnessStatistics::pairsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("lastIndex");       // of the pair (N - 1, N)
    QTest::addColumn<double>("perDrawShare"); // pairs a draw makes / pairs there are
    QTest::newRow("6 of 43") << QStringLiteral("6of43") << 902 << 15.0 / 903;
    QTest::newRow("7 of 37") << QStringLiteral("7of37") << 665 << 21.0 / 666;
    QTest::newRow("5 of 31") << QStringLiteral("5of31") << 464 << 10.0 / 465;
}

// Every pair of the game's numbers has its own place, in the order (1, 2),
// (1, 3), ..., (2, 3), ...; a draw's pairs are counted at those places.
void TestFairnessStatistics::pairsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(int, lastIndex);
    QFETCH(double, perDrawShare);
    const Game &g = *gameById(game.toStdString());
    const int n = g.highestNumber;
    int expectedIndex = 0;
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            QCOMPARE(pairIndex(g, a, b), expectedIndex);
            QCOMPARE(pairNumbers(g, expectedIndex), std::make_pair(a, b));
            ++expectedIndex;
        }
    }
    QCOMPARE(pairIndex(g, n - 1, n), lastIndex);
    QCOMPARE(pairIndex(g, 1, 2), 0);
    QCOMPARE(pairIndex(g, 2, 3), n - 1);
    // One draw of 1 to k: its pairs once each, nothing else; against the
    // expectation k (k - 1) / 2 / (N (N - 1) / 2) each pair.
    NumberMask first = 0;
    for (int k = 1; k <= g.numbersPerTicket; ++k)
        first |= NumberMask(1) << k;
    const PairCounts counts = pairCounts(g, {first});
    int total = 0;
    for (const int c : counts)
        total += c;
    QCOMPARE(total, g.numbersPerTicket * (g.numbersPerTicket - 1) / 2);
    QCOMPARE(counts[size_t(pairIndex(g, 1, g.numbersPerTicket))], 1);
    QCOMPARE(counts[size_t(pairIndex(g, 1, n))], 0);
    const double e = perDrawShare;
    const int shown = g.numbersPerTicket * (g.numbersPerTicket - 1) / 2;
    const double want = (shown * (1 - e) * (1 - e) + (lastIndex + 1 - shown) * e * e) / e;
    QVERIFY(near(pairStatistic(g, counts, 1), want));
}

void TestFairnessStatistics::sumLawOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("variance");
    QTest::newRow("6 of 43") << QStringLiteral("6of43") << 132.0 << 814.0;
    QTest::newRow("7 of 37") << QStringLiteral("7of37") << 133.0 << 665.0;
    QTest::newRow("5 of 31") << QStringLiteral("5of31") << 80.0 << 346.0 + 2.0 / 3;
}

// The mean and the variance of the sum of a fair draw's main numbers, and the
// z of a mean sum: (mean - m) / sqrt(v / draws).
void TestFairnessStatistics::sumLawOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(double, mean);
    QFETCH(double, variance);
    const Game &g = *gameById(game.toStdString());
    QVERIFY(near(sumMean(g), mean, 1e-15));
    QVERIFY(near(sumVariance(g), variance, 1e-15));
    QCOMPARE(sumStatistic(g, mean, 10), 0.0);
    QVERIFY(near(sumStatistic(g, mean + 5, 10), 5 / std::sqrt(variance / 10), 1e-14));
}

// The law of the sum over every one of the 169,911 draws of five of 31.
void TestFairnessStatistics::sumLawByCountingFiveOf31()
{
    long long count = 0, sum = 0, squares = 0;
    for (int a = 1; a <= 31; ++a)
        for (int b = a + 1; b <= 31; ++b)
            for (int c = b + 1; c <= 31; ++c)
                for (int d = c + 1; d <= 31; ++d)
                    for (int e = d + 1; e <= 31; ++e) {
                        const long long s = a + b + c + d + e;
                        ++count;
                        sum += s;
                        squares += s * s;
                    }
    QCOMPARE(count, 169911LL);
    const double mean = double(sum) / double(count);
    const double variance = double(squares) / double(count) - mean * mean;
    QVERIFY(near(sumMean(kGame5of31), mean, 1e-13));
    QVERIFY(near(sumVariance(kGame5of31), variance, 1e-10));
}

void TestFairnessStatistics::lawsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<double>("p");          // a number's chance in one draw
    QTest::addColumn<double>("noneShared"); // C(N - k, k) / C(N, k)
    QTest::newRow("6 of 43") << QStringLiteral("6of43") << 6.0 / 43 << 2324784.0 / 6096454;
    QTest::newRow("7 of 37") << QStringLiteral("7of37") << 7.0 / 37 << 2035800.0 / 10295472;
    QTest::newRow("5 of 31") << QStringLiteral("5of31") << 5.0 / 31 << 65780.0 / 169911;
}

// The waiting time of a number is geometric with the draw's chance of it; the
// mains two fair draws share are hypergeometric.
void TestFairnessStatistics::lawsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(double, p);
    QFETCH(double, noneShared);
    const Game &g = *gameById(game.toStdString());
    const Shares<kGapBins> &gaps = gapShares(g);
    QVERIFY(near(gaps[0], p, 1e-15));
    QVERIFY(near(gaps[1], p * (1 - p), 1e-15));
    QVERIFY(near(gaps[kGapBins - 1], std::pow(1 - p, kGapBins - 1), 1e-13));
    const Shares<kRepeatBins> &repeats = repeatShares(g);
    QVERIFY(near(repeats[0], noneShared, 1e-14));
    double sum = 0;
    for (const double s : repeats)
        sum += s;
    QVERIFY(near(sum, 1.0, 1e-14));
}

void TestFairnessStatistics::countsOfASmallHistory()
{
    const std::vector<NumberMask> draws = smallHistory();

    const NumberCounts mains = mainCounts(draws);
    NumberCounts wantMains{};
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9})
        wantMains[size_t(n)] = 2;
    wantMains[1] = 3;
    for (int n : {10, 20, 30, 40, 43})
        wantMains[size_t(n)] = 1;
    QCOMPARE(mains, wantMains);

    // Each of {1,2,3}, {4,5,6} and {7,8,9} came together twice: 9 pairs twice,
    // the other 60 - 18 = 42 pairs of the draws once.
    const PairCounts pairs = pairCounts(kGame6of43, draws);
    int twice = 0, once = 0, more = 0;
    for (int c : pairs) {
        twice += c == 2;
        once += c == 1;
        more += c > 2;
    }
    QCOMPARE(twice, 9);
    QCOMPARE(once, 42);
    QCOMPARE(more, 0);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 1, 2))], 2);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 8, 9))], 2);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 1, 43))], 1);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 3, 4))], 1);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 3, 7))], 1);
    QCOMPARE(pairs[size_t(pairIndex(kGame6of43, 9, 10))], 0);

    // 1 at draws 1, 2, 4 (gaps 1, 2); 2, 3 at 1, 2; 4, 5, 6 at 1, 3; 7, 8, 9 at 2, 3.
    GapCounts wantGaps{};
    wantGaps[0] = 6;
    wantGaps[1] = 4;
    QCOMPARE(gapCounts(draws), wantGaps);

    // Draw 2 shares 3 with draw 1, draw 3 shares 3 with draw 2, draw 4 none.
    QCOMPARE(repeatCounts(draws), (RepeatCounts{1, 0, 0, 2}));
    QCOMPARE(meanMainSum(draws), (21 + 30 + 39 + 144) / 4.0);

    QCOMPARE(bonusCounts(kGame6of43, {7, 10, 1, 2, 7, 0, 44})[7], 2);
    QCOMPARE(bonusCounts(kGame6of43, {7, 10, 1, 2, 7, 0, 44})[10], 1);
    QCOMPARE(bonusCounts(kGame6of43, {7, 10, 1, 2, 7, 0, 44})[0], 0); // out of range: not counted
}

// The statistics written out: 9 pairs at 2 and 42 at 1 against e = 60/903; the
// gaps 6 and 4 against 10 x the geometric shares; the repeats 1, 0, 0, 2
// against 3 x the hypergeometric shares (the values of an independent run at
// 30 digits).
void TestFairnessStatistics::statisticsOfASmallHistory()
{
    const std::vector<NumberMask> draws = smallHistory();
    const double e = 60.0 / 903.0;
    const double pairs = 9 * (2 - e) * (2 - e) / e + 42 * (1 - e) * (1 - e) / e + (903 - 51) * e;
    QVERIFY(near(pairStatistic(kGame6of43, pairCounts(kGame6of43, draws), 4), pairs));
    QVERIFY(near(pairs, 1113.9));
    QVERIFY(near(binnedStatistic(gapCounts(draws), gapShares(kGame6of43)), 29.126126126126));
    QVERIFY(near(binnedStatistic(repeatCounts(draws), repeatShares(kGame6of43)), 46.956052741733));
    QVERIFY(near(sumStatistic(kGame6of43, 58.5, 4), -5.152347333661));
    NumberCounts flat{};
    flat.fill(3);
    QCOMPARE(equalCountsStatistic(kGame6of43, flat, 3.0), 0.0);
    flat[5] = 6;
    QVERIFY(near(equalCountsStatistic(kGame6of43, flat, 3.0), 3.0));
}

void TestFairnessStatistics::lawsSumToOne()
{
    double gaps = 0, repeats = 0;
    for (double s : gapShares(kGame6of43))
        gaps += s;
    for (double s : repeatShares(kGame6of43))
        repeats += s;
    QVERIFY(near(gaps, 1.0, 1e-14));
    QVERIFY(near(repeats, 1.0, 1e-14));
    QVERIFY(near(gapShares(kGame6of43)[0], 6.0 / 43.0, 1e-15));
    QVERIFY(near(gapShares(kGame6of43)[19], std::pow(37.0 / 43.0, 19), 1e-14));
    // C(37, 6) / C(43, 6) = 2324784 / 6096454.
    QVERIFY(near(repeatShares(kGame6of43)[0], 2324784.0 / 6096454.0, 1e-14));
    // C(6, 3) C(37, 3) + C(6, 4) C(37, 2) + C(6, 5) 37 + 1 out of 6096454.
    QVERIFY(near(repeatShares(kGame6of43)[3], (20.0 * 7770 + 15 * 666 + 6 * 37 + 1) / 6096454.0,
                 1e-13));
}

void TestFairnessStatistics::emptyAndSingleDraws()
{
    const std::vector<NumberMask> none;
    QCOMPARE(pairStatistic(kGame6of43, pairCounts(kGame6of43, none), 0), 0.0);
    QCOMPARE(binnedStatistic(gapCounts(none), gapShares(kGame6of43)), 0.0);
    QCOMPARE(meanMainSum(none), 0.0);
    const std::vector<NumberMask> one = {maskOf({1, 2, 3, 4, 5, 6})};
    QCOMPARE(gapCounts(one), GapCounts{});
    QCOMPARE(repeatCounts(one), RepeatCounts{});
    QCOMPARE(binnedStatistic(repeatCounts(one), repeatShares(kGame6of43)), 0.0);
}

void TestFairnessStatistics::benjaminiHochberg_data()
{
    QTest::addColumn<std::vector<double>>("p");
    QTest::addColumn<std::vector<double>>("adjusted");
    QTest::newRow("none") << std::vector<double>{} << std::vector<double>{};
    QTest::newRow("one") << std::vector<double>{0.3} << std::vector<double>{0.3};
    // Sorted 0.01 0.02 0.03 0.04 0.5 0.9: x 6/rank gives 0.06 0.06 0.06 0.06 0.6 0.9.
    QTest::newRow("unsorted") << std::vector<double>{0.01, 0.04, 0.03, 0.5, 0.02, 0.9}
                              << std::vector<double>{0.06, 0.06, 0.06, 0.6, 0.06, 0.9};
    // 0.01 x 2 = 0.02 is more than the next one's 0.011: made monotone.
    QTest::newRow("monotone") << std::vector<double>{0.011, 0.01}
                              << std::vector<double>{0.011, 0.011};
    QTest::newRow("capped") << std::vector<double>{0.5, 0.9, 1.0}
                            << std::vector<double>{1.0, 1.0, 1.0};
    QTest::newRow("ties") << std::vector<double>{0.02, 0.02, 0.02}
                          << std::vector<double>{0.02, 0.02, 0.02};
    QTest::newRow("tiny") << std::vector<double>{0.0, 1e-12, 0.2, 0.8}
                          << std::vector<double>{0.0, 2e-12, 0.8 / 3, 0.8};
}

void TestFairnessStatistics::benjaminiHochberg()
{
    QFETCH(std::vector<double>, p);
    QFETCH(std::vector<double>, adjusted);
    const std::vector<double> got = kz::benjaminiHochberg(p);
    QCOMPARE(got.size(), adjusted.size());
    for (size_t i = 0; i < got.size(); ++i)
        QVERIFY2(near(got[i], adjusted[i], 1e-14), qPrintable(QString::number(got[i])));
}

void TestFairnessStatistics::monteCarloP_data()
{
    QTest::addColumn<double>("observed");
    QTest::addColumn<double>("p");
    // Against the simulated values 1, 2, 3, 4.
    QTest::newRow("between") << 2.5 << 3.0 / 5;
    QTest::newRow("equal counts") << 2.0 << 4.0 / 5;
    QTest::newRow("equal up to rounding") << 3.0 + 1e-13 << 3.0 / 5;
    QTest::newRow("above all") << 5.0 << 1.0 / 5;
    QTest::newRow("below all") << 0.5 << 1.0;
}

void TestFairnessStatistics::monteCarloP()
{
    QFETCH(double, observed);
    QFETCH(double, p);
    QCOMPARE(kz::monteCarloP({3, 1, 4, 2}, observed), p);
}

// The values of an independent computation: the 0.99 quantile of the
// chi-square law with 42 degrees of freedom (66.2062362840) and the
// noncentrality 37.2555431642 at which the noncentral law stays below it with
// chance 0.2, as sqrt(37 lambda / (6 N)).
void TestFairnessStatistics::detectableBias_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("delta");
    QTest::newRow("1") << 1 << 15.1572595207499;
    QTest::newRow("4") << 4 << 7.57862976037493;
    QTest::newRow("30") << 30 << 2.76732431649155;
    QTest::newRow("600") << 600 << 0.618792528746324;
    QTest::newRow("2000") << 2000 << 0.338926626410026;
    QTest::newRow("none") << 0 << 0.0;
}

void TestFairnessStatistics::detectableBias()
{
    QFETCH(int, draws);
    QFETCH(double, delta);
    QVERIFY2(near(kz::detectableBias(kGame6of43, draws), delta, 1e-8),
             qPrintable(QString::number(kz::detectableBias(kGame6of43, draws), 'g', 15)));
}

void TestFairnessStatistics::fairDrawsAreSixDifferentNumbers()
{
    RandomSource random;
    random.seed(7);
    NumberCounts counts{};
    const int draws = 43000;
    for (int i = 0; i < draws; ++i) {
        const NumberMask m = fairDraw(kGame6of43, random);
        QCOMPARE(std::popcount(m), 6);
        QVERIFY((m & ~(((NumberMask(1) << 44) - 1) & ~NumberMask(1))) == 0);
        for (int n = 1; n <= 43; ++n)
            counts[size_t(n)] += (m >> n) & 1;
    }
    // Each number 6000 times on average, a standard deviation near 72: a
    // number off by more than 6 of them means the draws are not uniform.
    for (int n = 1; n <= 43; ++n)
        QVERIFY2(qAbs(counts[size_t(n)] - 6000) < 440, qPrintable(QString::number(n)));
}

void TestFairnessStatistics::simulationsIgnoreTheThreadCount_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("8") << 8;
    QTest::newRow("every core") << 0;
}

void TestFairnessStatistics::simulationsIgnoreTheThreadCount()
{
    QFETCH(int, threads);
    const SimulatedStatistics one = simulateFairHistories(kGame6of43, 50, 97, 11, 1);
    const SimulatedStatistics many = simulateFairHistories(kGame6of43, 50, 97, 11, threads);
    QCOMPARE(many.pairs, one.pairs);
    QCOMPARE(many.gaps, one.gaps);
    QCOMPARE(one.pairs.size(), size_t(97));
    // Different histories, and another seed gives others.
    QVERIFY(one.pairs[0] != one.pairs[1]);
    QVERIFY(simulateFairHistories(kGame6of43, 50, 97, 12, threads).pairs != one.pairs);
}

QTEST_GUILESS_MAIN(TestFairnessStatistics)
#include "tst_fairnessstatistics.moc"
