#pragma once

#include "wheels/guarantee.h"
#include "wheels/subsets.h"

#include <functional>
#include <vector>

namespace kz::wheels {

// One search for a small wheel of tickets of k points over the points 0 to
// v - 1, from its own seed.
struct SearchPlan
{
    int v = 0;
    int k = 0; // the numbers of a ticket
    Guarantee guarantee;
    quint64 seed = 1;
    qint64 workLimit = 0; // subsets visited
    // The search ends as soon as its wheel has this few tickets.
    qint64 target = 1;
    // The annealing's temperatures times this.
    double temperatureScale = 1;
    // A wheel to start from instead of one built greedily; empty for none.
    std::vector<PointSet> start;
    // Whether only every other search (the first, the third...) starts from
    // it, the others greedily: a start that is a construction, not a design
    // near the best size, may lead the searches away from smaller wheels.
    bool startForHalf = false;
};

struct SearchOutcome
{
    std::vector<PointSet> tickets; // every subset covered, unless stopped
    bool stopped = false;
    qint64 work = 0;
};

// Told the work done so far; answers false to stop the search.
using SearchPoll = std::function<bool(qint64 work)>;

// A construction first (the start, or tickets chosen one number at a time for
// the most newly covered subsets), then simulated annealing: each success drops
// the weakest ticket and searches again, until the target or the work limit.
// "3 if 3" over larger pools first tries symmetric wheels near the best known
// sizes. The same plan gives the same tickets.
SearchOutcome runSearch(const SearchPlan &plan, const SearchPoll &poll);

} // namespace kz::wheels
