// The six tests of the detailed fairness report, their correction for testing
// six things at once, and the bias the draws could show.
#include "stats/fairnessreport.h"

#include "history/drawhistory.h"
#include "stats/fairnesspower.h"
#include "stats/multipletesting.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <bit>
#include <cmath>

namespace kz {

namespace {

double chiSquareP(double statistic, int df)
{
    const boost::math::chi_squared law(df);
    return boost::math::cdf(boost::math::complement(law, statistic));
}

double twoSidedNormalP(double z)
{
    const boost::math::normal law;
    return 2 * boost::math::cdf(boost::math::complement(law, std::abs(z)));
}

} // namespace

bool FairnessReport::looksFair() const
{
    for (const FairnessCheckResult &c : checks) {
        if (c.adjusted < kFairnessLevel)
            return false;
    }
    return true;
}

FairnessReport fairnessReport(const DrawHistory &history, FairnessWindow window, quint64 seed,
                              int threads)
{
    const Game &game = history.game();
    FairnessReport report;
    report.game = &game;
    report.window = window;
    report.seed = seed;
    for (int i = 0; i < kFairnessChecks; ++i)
        report.checks[size_t(i)].check = FairnessCheck(i);

    const FairnessDraws used = fairnessDraws(history, window);
    report.windowDraws = used.windowDraws;
    const int n = int(used.lines.size());
    report.draws = n;
    if (n == 0)
        return report;
    std::vector<NumberMask> mains;
    std::vector<int> bonuses;
    mains.reserve(used.lines.size());
    bonuses.reserve(used.lines.size());
    for (const int k : used.lines) {
        mains.push_back(history.mainMask(k));
        bonuses.push_back(std::countr_zero(history.bonusMask(k)));
    }

    // The main numbers: the test the chart's fairness line shows.
    const FairnessTest mainTest = fairnessTest(history, window);
    report.mainCounts = mainTest.counts;
    FairnessCheckResult &mainCheck = report.checks[size_t(FairnessCheck::Mains)];
    mainCheck.statistic = mainTest.chi2;
    mainCheck.df = mainTest.df;
    mainCheck.p = mainTest.p;

    // The last bonus of a draw, each of the numbers equally likely: a plain
    // chi-square.
    report.bonusCounts = bonusCounts(game, bonuses);
    FairnessCheckResult &bonusCheck = report.checks[size_t(FairnessCheck::Bonus)];
    bonusCheck.statistic =
            equalCountsStatistic(game, report.bonusCounts, double(n) / game.highestNumber);
    bonusCheck.df = game.highestNumber - 1;
    bonusCheck.p = chiSquareP(bonusCheck.statistic, bonusCheck.df);

    // The pairs and the gaps are far from independent counts, so the
    // chi-square law would misjudge them: fair histories of the same length
    // give their p-values.
    report.pairCounts = pairCounts(game, mains);
    report.gapCounts = gapCounts(mains);
    FairnessCheckResult &pairCheck = report.checks[size_t(FairnessCheck::Pairs)];
    FairnessCheckResult &gapCheck = report.checks[size_t(FairnessCheck::Gaps)];
    pairCheck.statistic = pairStatistic(game, report.pairCounts, n);
    pairCheck.df = game.pairCount() - 1;
    pairCheck.simulated = true;
    gapCheck.statistic = binnedStatistic(report.gapCounts, gapShares(game));
    gapCheck.df = kGapBins - 1;
    gapCheck.simulated = true;
    const SimulatedStatistics fair =
            simulateFairHistories(game, n, kSimulatedHistories, seed, threads);
    pairCheck.p = monteCarloP(fair.pairs, pairCheck.statistic);
    gapCheck.p = monteCarloP(fair.gaps, gapCheck.statistic);

    report.repeatCounts = repeatCounts(mains);
    FairnessCheckResult &repeatCheck = report.checks[size_t(FairnessCheck::Repeats)];
    repeatCheck.statistic = binnedStatistic(report.repeatCounts, repeatShares(game));
    repeatCheck.df = kRepeatBins - 1;
    // A single draw has no draw before it: nothing to test.
    repeatCheck.p = n > 1 ? chiSquareP(repeatCheck.statistic, repeatCheck.df) : 1.0;

    report.meanSum = meanMainSum(mains);
    FairnessCheckResult &sumCheck = report.checks[size_t(FairnessCheck::Sum)];
    sumCheck.statistic = sumStatistic(game, report.meanSum, n);
    sumCheck.df = 0;
    sumCheck.p = twoSidedNormalP(sumCheck.statistic);

    std::vector<double> p;
    for (const FairnessCheckResult &c : report.checks)
        p.push_back(c.p);
    const std::vector<double> adjusted = benjaminiHochberg(p);
    for (size_t i = 0; i < adjusted.size(); ++i)
        report.checks[i].adjusted = adjusted[i];

    report.detectableBias = detectableBias(game, n);
    return report;
}

} // namespace kz
