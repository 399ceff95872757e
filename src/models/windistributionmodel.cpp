// The win-count distribution of the analysis menu ("当選回数分布"): how many
// of all combinations have each win count in the history, so that a user can
// see which win limits exist before typing them.
#include "models/windistributionmodel.h"

namespace kz {

WinDistribution countWinDistribution(const DrawHistory &history,
                                     const std::optional<StartTable> &startTable)
{
    StartTable ranking;
    if (startTable)
        ranking = *startTable;
    else
        countStarts(ranking, history);
    std::vector<int> weak;
    for (int e = 1; e <= 10; ++e)
        weak.push_back(ranking.number[e]);
    return winDistribution(history, 0, weak);
}

const WinDistribution &WinDistributionModel::run(const DrawHistory &history,
                                                 const std::optional<StartTable> &startTable,
                                                 std::optional<WinDistribution> prepared)
{
    last = prepared ? std::move(*prepared) : countWinDistribution(history, startTable);
    return last;
}

} // namespace kz
