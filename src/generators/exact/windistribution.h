#pragma once

#include "generators/exact/exacttable.h"
#include "history/drawhistory.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kz {

// How many of the 6,096,454 combinations have each win count in a history,
// for choosing win limits that exist before typing them: over every
// combination, and over those weak random draws from (the ten most frequent
// start numbers), with how many of each meet the recent-hit test of three.
struct WinDistribution
{
    bool done = false;     // counted (false: never asked, or the history unreadable)
    bool reachable = true; // false: too many damaged lines to count every combination
    int maxn = 0;
    int start = 0; // 0: every start number; else only those opening with it
    struct Row
    {
        std::uint32_t wins = 0;
        std::uint32_t combinations = 0; // with this win count
        std::uint32_t recent = 0;       // of them, with three recent hits or more
    };
    std::vector<Row> rows; // ascending by win count, only counts that occur
    // The same over the combinations opening with one of weakStarts.
    std::vector<int> weakStarts;
    std::vector<Row> weakRows;

    std::uint64_t total(const std::vector<Row> &of, bool recentOnly) const;
};

// Counts the distribution of a history (start: 0 or 1 to 38); weakStarts are
// the ten start numbers weak random uses.
WinDistribution winDistribution(const DrawHistory &history, int start,
                                const std::vector<int> &weakStarts);

} // namespace kz
