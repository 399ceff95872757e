#include "wheels/partition.h"

#include "wheels/bounds.h"
#include "wheels/designs.h"
#include "wheels/searchrun.h"

#include <algorithm>
#include <map>

namespace kz::wheels {

namespace {

// A "t if t" wheel of tickets of k numbers over the first n points.
std::vector<PointSet> partWheel(int n, int k, int t, quint64 seed, qint64 work)
{
    if (n <= k)
        return {lowPoints(n)};
    const Guarantee g{t, t};
    std::vector<PointSet> best = designStart(n, k, g);
    const std::optional<qint64> known = aimedSize(n, k, g);
    if (!best.empty() && qint64(best.size()) <= known.value_or(wheelLowerBound(n, k, g)))
        return best;
    SearchPlan plan;
    plan.v = n;
    plan.k = k;
    plan.guarantee = g;
    plan.seed = seed;
    plan.workLimit = work;
    plan.target = std::max(wheelLowerBound(n, k, g), known.value_or(0));
    const SearchOutcome found = runSearch(plan, {});
    if (best.empty() || found.tickets.size() < best.size())
        best = found.tickets;
    return best;
}

} // namespace

std::vector<PointSet> partitionWheel(int v, int k, Guarantee g, quint64 seed, qint64 partWork)
{
    std::vector<PointSet> best;
    if (g.t >= g.m || g.t < 2)
        return best;
    const int most = std::min((g.m - 1) / (g.t - 1), v);
    // The wheel of each part size, made once.
    std::map<int, std::vector<PointSet>> made;
    for (int parts = 2; parts <= most; ++parts) {
        std::vector<PointSet> wheel;
        int first = 0;
        for (int i = 0; i < parts; ++i) {
            // The first v % parts parts have one number more.
            const int n = v / parts + (i < v % parts);
            auto found = made.find(n);
            if (found == made.end())
                found = made.emplace(n, partWheel(n, k, g.t, seed + quint64(n), partWork)).first;
            // A short ticket is filled up with the lowest numbers it lacks.
            for (PointSet ticket : found->second)
                wheel.push_back(filledUp(ticket << first, v, k));
            first += n;
        }
        // Filled-up tickets of small parts may coincide: each is kept once.
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        if (best.empty() || wheel.size() < best.size())
            best = std::move(wheel);
    }
    if (!best.empty() && !holdsGuarantee(v, best, g))
        best.clear(); // never expected: a construction that fails is not used
    return best;
}

} // namespace kz::wheels
