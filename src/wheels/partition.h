#pragma once

#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <vector>

namespace kz::wheels {

// A wheel of tickets of k numbers for "t if m" with m > t made of smaller ones: the pool is split
// into parts of nearly equal size, as many as m - 1 >= parts (t - 1) allows, so that m numbers
// drawn from the pool put t or more into some part; each part then needs only a "t if t" wheel of
// its own numbers (one ticket for a part of no more numbers than a ticket holds, filled up with
// numbers of the other parts). A part's wheel is the smallest the known designs give, or a search
// of partWork subsets visited from the seed. The fewest tickets over the possible numbers of parts,
// checked exhaustively; empty when m < 2 t - 1 (one part only).
std::vector<PointSet> partitionWheel(int v, int k, Guarantee g, quint64 seed, qint64 partWork);

} // namespace kz::wheels
