#pragma once

#include <cstdint>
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

} // namespace kz
