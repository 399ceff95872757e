#pragma once

#include "generators/exact/windistribution.h"
#include "stats/freqtable.h"

#include <optional>

namespace kz {

// The distribution of a history over every start number, and over weak
// random's ten: those of the start-number table where the run has filled it
// (startTable), else those counted from the history.
WinDistribution countWinDistribution(const DrawHistory &history,
                                     const std::optional<StartTable> &startTable);

// The win-count distribution of the analysis menu ("当選回数分布"): how many
// of all combinations have each win count in the history, so that a user can
// see which win limits exist before typing them.
class WinDistributionModel
{
public:
    WinDistribution last; // the last distribution counted
    // Counts the distribution of the history as it is now, with weak random's
    // start numbers from startTable (see countWinDistribution); a distribution
    // counted beforehand from this history (prepared) is taken instead.
    const WinDistribution &run(const DrawHistory &history,
                               const std::optional<StartTable> &startTable,
                               std::optional<WinDistribution> prepared = std::nullopt);
};

} // namespace kz
