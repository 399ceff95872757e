// How large a bias the main-number test can see in a given number of draws.
#include "stats/fairnesspower.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>

#include <cmath>

namespace kz {

double detectableBias(int draws, double alpha, double power)
{
    if (draws <= 0)
        return 0;
    const double df = 42;
    const double critical =
            boost::math::quantile(boost::math::complement(boost::math::chi_squared(df), alpha));
    // The noncentrality at which the statistic stays below the critical value
    // with chance 1 - power.
    const double lambda =
            boost::math::non_central_chi_squared::find_non_centrality(df, critical, 1 - power);
    return std::sqrt(37.0 * lambda / (6.0 * draws));
}

} // namespace kz
