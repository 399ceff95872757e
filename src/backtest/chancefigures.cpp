#include "backtest/chancefigures.h"

#include <boost/math/distributions/poisson.hpp>

namespace kz {

namespace {

// The smallest count whose cumulative probability reaches p, starting from
// the library's quantile and stepping to where the definition holds.
int smallestReaching(const boost::math::poisson &dist, double p)
{
    double k = boost::math::quantile(dist, p);
    while (k > 0 && boost::math::cdf(dist, k - 1) >= p)
        k -= 1;
    while (boost::math::cdf(dist, k) < p)
        k += 1;
    return int(k);
}

} // namespace

PoissonRange poissonRange95(double mean)
{
    if (!(mean > 0))
        return {};
    const boost::math::poisson dist(mean);
    return {smallestReaching(dist, 0.025), smallestReaching(dist, 0.975)};
}

ExactAmount tierExpectation(qint64 tickets, int tier)
{
    return ExactAmount(tickets * kTierWays[size_t(tier - 1)], kAllCombinations);
}

std::array<TierFigure, kTiers> tierFigures(qint64 tickets, const TierCounts &wins)
{
    std::array<TierFigure, kTiers> figures;
    for (int t = 1; t <= kTiers; ++t) {
        TierFigure &f = figures[size_t(t - 1)];
        f.tier = t;
        f.wins = wins.tier[size_t(t - 1)];
        f.expected = tierExpectation(tickets, t);
        f.range = poissonRange95(f.expected.toDouble());
    }
    return figures;
}

} // namespace kz
