#pragma once

#include "wheels/guarantee.h"

#include <QList>

#include <array>
#include <vector>

namespace kz::wheels {

using Ticket = std::array<int, 6>; // lottery numbers 1 to 43

// How many m-subsets of the pool meet no ticket in t or more numbers: 0 for a
// wheel that keeps its guarantee. Exhaustive over every m-subset of the pool.
//
// A subset meets a ticket in t numbers exactly when it contains one of the
// ticket's t-subsets, so the check marks every t-subset the tickets hold and
// then walks the subsets of the pool that contain no marked one, pruning a
// branch as soon as its points complete a marked t-subset.
qint64 uncoveredSubsets(const QList<int> &pool, const std::vector<Ticket> &tickets, Guarantee g);

} // namespace kz::wheels
