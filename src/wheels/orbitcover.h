#pragma once

#include "wheels/subsets.h"

#include <vector>

namespace kz::wheels {

// A permutation of the points 0 to v - 1: image[p].
using PointMap = std::vector<int>;

// The image of the block's points (the searches map tickets all the time).
inline PointSet mapped(PointSet block, const PointMap &image)
{
    PointSet out = 0;
    for (; block; block &= block - 1)
        out |= PointSet(1) << image[std::size_t(std::countr_zero(block))];
    return out;
}

// g first, then h.
PointMap product(const PointMap &g, const PointMap &h);

// Every element of the group the generators generate, the identity first, in
// the order a breadth-first walk from it finds them; empty when the group has
// more than limit elements.
std::vector<PointMap> groupElements(const std::vector<PointMap> &generators, int limit);

// The least number of blocks of k points that cover every t-subset of the v
// points and come as whole orbits of the group (every image of a chosen block
// under each element is chosen too), found by an exact search over the
// orbits: the group's symmetry shrinks the space from the blocks to their
// orbits. The search visits at most nodeLimit choices, and keeps the best
// cover it found by then; empty when it found none (or when the group has
// more than 256 orbits of t-subsets).
std::vector<PointSet> orbitCovering(int v, int k, int t, const std::vector<PointMap> &group,
                                    qint64 nodeLimit);

} // namespace kz::wheels
