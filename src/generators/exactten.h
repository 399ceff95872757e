#pragma once

#include "base/numbertext.h"
#include "base/random.h"
#include "generators/borrowweights.h"
#include "generators/exacttable.h"
#include "generators/tensearch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kz {

// What a generator can say about its condition when it made no ten: exact
// figures from every combination of the history.
struct ExactFigures
{
    bool hasLimits = false;
    long long x = 0, y = 0;
    int maxn = 0;
    // The combinations that meet the limits and the generator's other tests,
    // and how many start numbers they have.
    std::uint64_t candidates = 0;
    int starts = 0;
    // Fixed start numbers (weak and 1-or-2 random): those with no such combination.
    std::vector<int> fixedStarts;
    std::vector<int> emptyStarts;
    // The win counts that the other tests allow (least to most).
    bool rangeKnown = false;
    std::uint32_t least = 0, most = 0;
    // The nearest limits that give ten: the upper limit raised, the lower one lowered.
    std::optional<long long> raisedY, loweredX;
    // No limits at all give ten.
    bool noLimitsGiveTen = false;
};

struct ExactTen
{
    enum Kind { Made, Impossible, Undecided };
    Kind kind = Made;
    NumberMask made[10] = {}; // in the order of the slots
    ExactFigures figures;
};

// The ten of strong random under the limits x to y: uniformly random members,
// slot by slot, of the combinations with three recent hits and a win count
// from x to y that fit beside the slots already filled (another start number,
// at most two numbers in common); where none is left, the search decides.
ExactTen strongTen(const ExactTable &table, RandomSource &rnd, long long x, long long y);

// The ten of weak random and 1-or-2 random: slot k from the combinations
// opening with starts[k], at most two numbers in common.
ExactTen anchoredTen(const ExactTable &table, RandomSource &rnd, const int (&starts)[10],
                     long long x, long long y);

// The ten of amazing random: slot by slot, the maker's own candidates (make
// gives one, ownTest tells whether it has three recent hits) until one fits
// beside the slots filled (another start number, at most one number in
// common); where that becomes rare, a member of those that fit with the
// maker's own weights, and where none is left, the search.
ExactTen amazingTen(const ExactTable &table, const BorrowWeights &weights, RandomSource &rnd,
                    const std::function<NumberMask()> &make,
                    const std::function<bool(NumberMask)> &ownTest);

// Candidates tried at one slot before those that fit are counted exactly.
constexpr int kSlotTries = 4096;

} // namespace kz
