// Corrections for running several tests at once.
#include "stats/multipletesting.h"

#include <algorithm>
#include <numeric>

namespace kz {

std::vector<double> benjaminiHochberg(const std::vector<double> &p)
{
    const size_t m = p.size();
    std::vector<size_t> order(m);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m, 1.0);
    double running = 1.0;
    for (size_t rank = m; rank >= 1; --rank) {
        const size_t at = order[rank - 1];
        running = std::min(running, p[at] * double(m) / double(rank));
        adjusted[at] = running;
    }
    return adjusted;
}

} // namespace kz
