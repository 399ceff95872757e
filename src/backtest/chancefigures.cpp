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

ExactAmount tierExpectation(const Game &game, qint64 tickets, int tier)
{
    return ExactAmount(tickets * game.tierWays(tier), game.combinations());
}

QList<TierFigure> tierFigures(const Game &game, qint64 tickets, const TierCounts &wins)
{
    QList<TierFigure> figures(game.tierCount);
    for (int t = 1; t <= game.tierCount; ++t) {
        TierFigure &f = figures[t - 1];
        f.tier = t;
        f.name = tierName(game, t);
        f.wins = wins.tier[size_t(t - 1)];
        f.expected = tierExpectation(game, tickets, t);
        f.range = poissonRange95(f.expected.toDouble());
    }
    return figures;
}

} // namespace kz
