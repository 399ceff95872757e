#include "wheels/partition.h"

#include "wheels/bounds.h"
#include "wheels/designs.h"
#include "wheels/searchrun.h"

#include <algorithm>
#include <limits>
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
    const std::optional<qint64> known = bestKnownSize(n, k, g);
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

// The tickets a part of n numbers is expected to need: one for no more
// numbers than a ticket holds, else the best known size, else the lower bound.
qint64 expectedPartSize(int n, int k, int t)
{
    if (n <= k)
        return 1;
    const Guarantee g{t, t};
    return bestKnownSize(n, k, g).value_or(wheelLowerBound(n, k, g));
}

// The sizes of the parts, largest first, of the split of v numbers into the
// given number of parts whose wheels are expected to need the fewest tickets
// in all (the first such split, larger first parts first).
std::vector<int> cheapestSplit(int v, int k, int t, int parts)
{
    // cost[p][n][a]: the fewest expected tickets of n numbers in p parts of at
    // most a numbers each.
    constexpr qint64 kNone = std::numeric_limits<qint64>::max() / 2;
    std::vector cost(
            std::size_t(parts + 1),
            std::vector(std::size_t(v + 1), std::vector<qint64>(std::size_t(v + 1), kNone)));
    for (int a = 0; a <= v; ++a)
        cost[0][0][std::size_t(a)] = 0;
    for (int p = 1; p <= parts; ++p)
        for (int n = 0; n <= v; ++n)
            for (int a = 0; a <= v; ++a) {
                qint64 &c = cost[std::size_t(p)][std::size_t(n)][std::size_t(a)];
                c = cost[std::size_t(p - 1)][std::size_t(n)][std::size_t(a)]; // an empty part
                for (int first = 1; first <= std::min(a, n); ++first)
                    c = std::min(c, expectedPartSize(first, k, t) +
                                            cost[std::size_t(p - 1)][std::size_t(n - first)]
                                                [std::size_t(first)]);
            }
    std::vector<int> sizes;
    int n = v, a = v;
    for (int p = parts; p > 0 && n > 0; --p) {
        const qint64 c = cost[std::size_t(p)][std::size_t(n)][std::size_t(a)];
        int first = std::min(a, n);
        while (first > 0 &&
               expectedPartSize(
                       first, k,
                       t) + cost[std::size_t(p - 1)][std::size_t(n - first)][std::size_t(first)] !=
                       c)
            --first;
        if (first == 0)
            break; // the rest in fewer parts
        sizes.push_back(first);
        n -= first;
        a = first;
    }
    return sizes;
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
    // The parts of nearly equal size for every number of parts, then the
    // cheapest split for the most parts where it is expected to need fewer
    // tickets than the best so far (2if6 over 43 numbers: ten, nine, nine,
    // nine and six numbers, 4 + 3 + 3 + 3 + 1 = 14 tickets, where five parts
    // of eight and nine need 15).
    std::vector<std::vector<int>> splits;
    for (int parts = 2; parts <= most; ++parts) {
        std::vector<int> sizes;
        for (int i = 0; i < parts; ++i)
            sizes.push_back(v / parts + (i < v % parts)); // the larger ones first
        splits.push_back(sizes);
    }
    const std::size_t equalSplits = splits.size();
    if (most >= 2)
        splits.push_back(cheapestSplit(v, k, g.t, most));
    for (std::size_t s = 0; s < splits.size(); ++s) {
        const std::vector<int> &sizes = splits[s];
        if (s >= equalSplits) {
            qint64 expected = 0;
            for (int n : sizes)
                expected += expectedPartSize(n, k, g.t);
            if (best.empty() || expected >= qint64(best.size()) || sizes.size() < 2)
                continue;
        }
        std::vector<PointSet> wheel;
        int first = 0;
        for (int n : sizes) {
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
