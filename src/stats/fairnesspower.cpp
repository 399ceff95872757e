// How large a bias the main-number test can see in a given number of draws.
#include "stats/fairnesspower.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>

#include <cmath>

namespace kz {

double detectableBias(const Game &game, int draws, double alpha, double power)
{
    if (draws <= 0)
        return 0;
    const double df = game.fairnessDegreesOfFreedom();
    const double critical =
            boost::math::quantile(boost::math::complement(boost::math::chi_squared(df), alpha));
    // The noncentrality at which the statistic stays below the critical value
    // with chance 1 - power.
    const double lambda =
            boost::math::non_central_chi_squared::find_non_centrality(df, critical, 1 - power);
    const double undrawn = game.highestNumber - game.numbersPerTicket;
    return std::sqrt(undrawn * lambda / (double(game.numbersPerTicket) * draws));
}

} // namespace kz
