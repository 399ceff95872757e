#pragma once

#include "history/drawhistory.h"
#include "stats/fairness.h"
#include "stats/fairnessreport.h"
#include "stats/freqtable.h"

#include <array>

namespace kz {

// What the number chart shows: the counts of the best-25 panel for its three
// windows (all draws, the last 20, the last 10), which numbers make each
// window's best 25, and how many draws ago each number last appeared.
struct NumberChart
{
    static constexpr int Windows = 3; // 0 all draws, 1 the last 20, 2 the last 10
    static constexpr int Best = 25;
    // "since" of a number that never appeared.
    static constexpr int Never = -1;

    bool done = false; // filled by a successful run
    int maxn = 0;      // the number of the newest draw counted
    // counts[w][n]: appearances of number n (1 to the game's highest) in
    // window w; [w][0] and the places after the highest unused.
    std::array<std::array<int, kMaxHighestNumber + 1>, Windows> counts{};
    // best[w]: the best 25 of window w, in the order the panel lists them.
    std::array<std::array<int, Best>, Windows> best{};
    // since[n]: 0 when number n appeared in the newest draw, k when it last
    // appeared in draw maxn - k, Never when it never did; [0] unused.
    std::array<int, kMaxHighestNumber + 1> since{};
    // fairness[w]: whether the main numbers of window w look like fair draws.
    std::array<FairnessTest, Windows> fairness{};
    // reports[w]: the detailed fairness report of window w.
    std::array<FairnessReport, Windows> reports{};

    bool inBest(int window, int n) const;
    // The largest count of window w (0 for an empty history).
    int maxCount(int window) const;
};

// Draws since each number last appeared: "appeared" as the count finds it,
// anywhere in the draw text (the bonus included).
std::array<int, kMaxHighestNumber + 1> drawsSinceLast(const DrawHistory &history);

// The chart from a table as freqcount leaves it and the same table sorted by
// each window's row (freqsort(1), (2), (3)); best[w] takes the first 25 entries
// of sorted[w].
NumberChart makeNumberChart(const DrawHistory &history, const FreqTable &counted,
                            const FreqTable (&sorted)[NumberChart::Windows]);

// The chart of a history: counted and sorted by the best-25 panel's own
// routines on a table of its own, each window sorted from the freshly counted
// (ascending) order, as the panel's first click after a count sorts.
NumberChart numberChart(const DrawHistory &history);

} // namespace kz
