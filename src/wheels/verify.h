#pragma once

#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <QList>

#include <algorithm>
#include <array>
#include <compare>
#include <vector>

namespace kz::wheels {

// The numbers of a ticket, as many as the game's tickets hold, in the first
// places, the places after them 0 (no lottery number is 0): a ticket of six
// numbers is {1, 2, 3, 4, 5, 6} as it is, and the order of tickets of one
// size is that of their numbers.
struct Ticket
{
    std::array<int, kMaxTicketNumbers> numbers;

    int size() const { return int(std::find(numbers.begin(), numbers.end(), 0) - numbers.begin()); }
    int &operator[](std::size_t i) { return numbers[i]; }
    int operator[](std::size_t i) const { return numbers[i]; }
    int *begin() { return numbers.data(); }
    int *end() { return std::find(numbers.begin(), numbers.end(), 0); }
    const int *begin() const { return numbers.data(); }
    const int *end() const { return std::find(numbers.begin(), numbers.end(), 0); }
    auto operator<=>(const Ticket &) const = default;
};

// The tickets of sets of points, point p standing for pool[p], in the order of
// the sets; a set's points beyond a ticket's most are left out.
std::vector<Ticket> ticketsOf(const std::vector<PointSet> &sets, const QList<int> &pool);

// How many m-subsets of the pool meet no ticket in t or more numbers: 0 for a
// wheel that keeps its guarantee. Exhaustive over every m-subset of the pool.
//
// A subset meets a ticket in t numbers exactly when it contains one of the
// ticket's t-subsets, so the check marks every t-subset the tickets hold and
// then walks the subsets of the pool that contain no marked one, pruning a
// branch as soon as its points complete a marked t-subset.
qint64 uncoveredSubsets(const QList<int> &pool, const std::vector<Ticket> &tickets, Guarantee g);

} // namespace kz::wheels
