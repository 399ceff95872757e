#pragma once

// Fair histories made up by the computer, for the tests whose statistic has no
// distribution of its own: the share of fair histories that score at least as
// high as the real one is their p-value.

#include "base/game.h"
#include "base/numbertext.h"
#include "base/random.h"

#include <QtGlobal>

#include <vector>

namespace kz {

// The seed of the simulations when none is given: the same history always
// gives the same report.
inline constexpr quint64 kFairnessSeed = 20260101;
// How many fair histories a Monte Carlo p-value compares with.
inline constexpr int kSimulatedHistories = 2000;

// The game's main numbers of a fair draw: k different numbers of 1 to N,
// every set of k equally likely.
NumberMask fairDraw(const Game &game, RandomSource &random);

// The pair and gap statistics of simulated fair histories of `draws` draws
// each; entry i of both comes from history i.
struct SimulatedStatistics
{
    std::vector<double> pairs;
    std::vector<double> gaps;
};

// History i draws from a generator of its own, seeded from the seed and i
// alone, so the figures do not depend on how many threads share the work
// (threads 0: one per core).
SimulatedStatistics simulateFairHistories(const Game &game, int draws, int histories, quint64 seed,
                                          int threads = 0);

// (1 + the simulated values at least the observed one) / (1 + their number).
// A value equal to the observed one up to rounding counts as at least as large.
double monteCarloP(const std::vector<double> &simulated, double observed);

} // namespace kz
