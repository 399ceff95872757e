#pragma once

#include "base/numbertext.h"
#include "base/random.h"
#include "generators/exact/borrowweights.h"
#include "generators/exact/exacttable.h"
#include "generators/exact/tensearch.h"
#include "generators/generator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kz {

struct ExactTen
{
    enum Kind { Made, Impossible, Undecided };
    Kind kind = Made;
    NumberMask made[10] = {}; // in the order of the slots
    ExactFigures figures;
};

// The maker's own candidates, tried first at every slot, and the exact tables,
// built only when those candidates become rare. Drawing candidates until one
// fits gives the same distribution as drawing from the tables, so a slot may
// be filled either way.
struct MakerCandidates
{
    // The game of the history (the tables' game).
    const Game *game = nullptr;
    // A candidate for slot k (0 to 9) as the maker makes it, when it meets the
    // maker's own tests (nothing when the one made failed them).
    std::function<std::optional<NumberMask>(int)> make;
    // The same candidate before any test (what make(k) tests), where the
    // tests are the three recent hits and the win limits alone: a candidate
    // then passes them when it is one of the table's members within the
    // limits.
    std::function<NumberMask(int)> untested;
    // Candidates tried at one slot before the tables are asked for.
    std::uint64_t tries = 0;
    // The exact tables of the history (nothing when out of reach).
    std::function<std::shared_ptr<const ExactTable>()> table;
    // The tables where they are at hand without building them (nothing
    // otherwise): where they show that no ten exist, no candidate is tried.
    std::function<std::shared_ptr<const ExactTable>()> keptTable;
    // Candidates tried at one slot where the tables are out of reach.
    std::uint64_t triesWithoutTable = 0;
    // The win count of one combination and whether it has three recent hits,
    // measured alone as the tables count them; where a maker gives both,
    // amazing random finds the members that fit without building the tables
    // (they are built only where no ten are left that way).
    std::function<std::uint32_t(NumberMask)> winCountOf;
    std::function<bool(NumberMask)> isMember;
    // Whether a ten that cannot be made comes with the exact figures of why.
    bool refusalFigures = true;
};

// The ten of strong random under the limits x to y: uniformly random members,
// slot by slot, of the combinations with three recent hits and a win count
// from x to y that fit beside the slots already filled (another start number,
// at most two numbers in common); where none is left, the search decides.
ExactTen strongTen(const MakerCandidates &maker, RandomSource &rnd, long long x, long long y);

// The ten of weak random and 1-or-2 random: slot k from the combinations
// opening with starts[k], at most two numbers in common.
ExactTen anchoredTen(const MakerCandidates &maker, RandomSource &rnd, const int (&starts)[10],
                     long long x, long long y);

// The ten of amazing random: slot by slot, the maker's candidates with three
// recent hits until one fits beside the slots filled (another start number,
// at most one number in common); where they become rare, a member of those
// that fit with the maker's own weights; where none is left, the search.
ExactTen amazingTen(const MakerCandidates &maker, const DrawHistory &history, RandomSource &rnd);

// The same from the tables alone (no candidates of the maker's own).
MakerCandidates fromTable(std::shared_ptr<const ExactTable> table);

// The rows of an exact maker's ten, or why it made none, into out.
void takeExact(GenOutcome &out, const ExactTen &ten);

} // namespace kz
