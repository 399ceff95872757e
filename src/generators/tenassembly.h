#pragma once

#include "base/random.h"
#include "generators/candidate.h"
#include "generators/generator.h"
#include "generators/measures.h"
#include "generators/searchlimits.h"

#include <QStringList>

#include <functional>
#include <optional>

// The ten-set assembly of the random makers: what one maker works with, the
// random candidates it draws and the assembly of ten that fit together.

namespace kz {

// What one maker works with: the draw table's measures, the random source and
// the bound of the random search (where the exact tables are out of reach).
class GenContext
{
public:
    // The measures are the carried ones where given (of these draws), else
    // the context's own.
    GenContext(RandomSource &random, const DrawHistory &history, const SearchLimits &limits,
               DrawMeasures *carried = nullptr);

    RandomSource &rnd;

private:
    std::optional<DrawMeasures> m_own;

public:
    DrawMeasures &measures;
    SearchBudget budget;
};

// The ten slots filled by the assembly.
struct TenSet
{
    Candidate made[10];
    bool complete = false;
    int filled = 0;               // the most slots filled at once
    int failedSlot = -1;          // 0-based slot at which the search stopped
    bool slotMetOwnTests = false; // that slot had candidates that only the earlier slots refused
};

// make(k): a candidate for slot k that meets its own tests, or nothing once the
// budget is spent. accept(c, made, k): whether c may stand beside made[0..k-1].
using MakeFn = std::function<std::optional<Candidate>(int)>;
using AcceptFn = std::function<bool(const Candidate &, const Candidate *, int)>;

// The common ten-set assembly: slot 0 takes the first candidate make(0) gives,
// each later slot k the first that accept passes against slots 0 to k-1.
// perSlot: the candidates depend on the slot (anchored start numbers).
//
// A search that is stuck at one slot for long (the earlier slots, chosen at
// random, can leave no room for the later ones) tries the candidates found so
// far together, and after many refusals begins the ten anew; either way the
// ten that come out pass the same tests.
TenSet assembleTen(GenContext &ctx, const MakeFn &make, const AcceptFn &accept, bool perSlot);

// The refusals before a search near the recent draws: fewer than three draws,
// or no combination opening with start (0: any opening) that can share three
// numbers with them. True when the maker refuses; out then says why.
bool refusedBeforeSearch(const DrawMeasures &measures, int start, GenOutcome &out);

// The texts of the ten combinations, in slot order.
QStringList tenTexts(const Candidate (&made)[10]);

// The game's count of different random numbers 1 to its highest, each drawn
// again while it repeats one already drawn; the first fixed numbers are given.
Candidate randomCandidate(const Game &game, RandomSource &rnd, const int *fixed = nullptr,
                          int fixedCount = 0);
// A start number s and the rest of the game's numbers, different and random,
// above it (s at most the game's highest start number).
Candidate anchoredCandidate(const Game &game, RandomSource &rnd, int s);

} // namespace kz
