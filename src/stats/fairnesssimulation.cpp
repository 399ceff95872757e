// Simulated fair histories for the Monte Carlo p-values of the fairness report.
#include "stats/fairnesssimulation.h"

#include "base/parallel.h"
#include "stats/fairnessstatistics.h"

#include <algorithm>

namespace kz {

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
quint64 mixed(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 historySeed(quint64 seed, int history)
{
    return mixed(mixed(seed) ^ quint64(history));
}

} // namespace

NumberMask fairDraw(const Game &game, RandomSource &random)
{
    // Drawing until k different numbers have come keeps every set of k
    // equally likely, as drawing balls from a drum without putting them back.
    const int numbers = game.numbersPerTicket;
    const int highest = game.highestNumber;
    NumberMask mask = 0;
    int taken = 0;
    while (taken < numbers) {
        const NumberMask bit = NumberMask(1) << random.upTo(highest);
        if (!(mask & bit)) {
            mask |= bit;
            ++taken;
        }
    }
    return mask;
}

SimulatedStatistics simulateFairHistories(const Game &game, int draws, int histories, quint64 seed,
                                          int threads)
{
    SimulatedStatistics out;
    histories = std::max(0, histories);
    out.pairs.assign(size_t(histories), 0.0);
    out.gaps.assign(size_t(histories), 0.0);
    runShared(threadCount(threads), histories, [&](int i) {
        std::vector<NumberMask> mains(size_t(std::max(0, draws)));
        RandomSource random;
        random.seed(historySeed(seed, i));
        for (NumberMask &m : mains)
            m = fairDraw(game, random);
        out.pairs[size_t(i)] = pairStatistic(game, pairCounts(game, mains), draws);
        out.gaps[size_t(i)] = binnedStatistic(gapCounts(mains), gapShares(game));
    });
    return out;
}

double monteCarloP(const std::vector<double> &simulated, double observed)
{
    const double floor = observed - 1e-9 * std::max(1.0, std::abs(observed));
    const auto larger = std::count_if(simulated.begin(), simulated.end(),
                                      [floor](double s) { return s >= floor; });
    return double(1 + larger) / double(1 + simulated.size());
}

} // namespace kz
