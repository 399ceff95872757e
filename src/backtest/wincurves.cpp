#include "backtest/wincurves.h"

namespace kz {

WinCurves winCurves(const WalkForward &walk)
{
    WinCurves curves;
    int allWays = 0;
    for (const int w : kTierWays)
        allWays += w;
    const int fifthWays = kTierWays[kTiers - 1];
    qint64 tickets = 0;
    int all = 0;
    int fifth = 0;
    for (const PlayedDraw &p : walk.played) {
        tickets += p.rows.size();
        all += p.wins.total();
        fifth += p.wins.tier[kTiers - 1];
        const ExactAmount allExpected(tickets * allWays, kAllCombinations);
        const ExactAmount fifthExpected(tickets * fifthWays, kAllCombinations);
        curves.allTiers.append(
                {p.draw, all, allExpected.toDouble(), poissonRange95(allExpected.toDouble())});
        curves.fifthTier.append({p.draw, fifth, fifthExpected.toDouble(),
                                 poissonRange95(fifthExpected.toDouble())});
    }
    return curves;
}

} // namespace kz
