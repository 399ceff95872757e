#include "backtest/wincurves.h"

namespace kz {

WinCurves winCurves(const WalkForward &walk)
{
    WinCurves curves;
    const Game &game = *walk.game;
    const int lastTier = game.tierCount;
    std::int64_t allWays = 0;
    for (int t = 1; t <= lastTier; ++t)
        allWays += game.tierWays(t);
    const std::int64_t fifthWays = game.tierWays(lastTier);
    qint64 tickets = 0;
    int all = 0;
    int fifth = 0;
    for (qsizetype i = 0; i < walk.played.size(); ++i) {
        const int draw = walk.played.drawAt(i);
        const TierCounts wins = walk.played.winsAt(i);
        tickets += walk.played.ticketsAt(i);
        all += wins.total();
        fifth += wins.tier[size_t(lastTier - 1)];
        const ExactAmount allExpected(tickets * allWays, game.combinations());
        const ExactAmount fifthExpected(tickets * fifthWays, game.combinations());
        curves.allTiers.append(
                {draw, all, allExpected.toDouble(), poissonRange95(allExpected.toDouble())});
        curves.fifthTier.append(
                {draw, fifth, fifthExpected.toDouble(), poissonRange95(fifthExpected.toDouble())});
    }
    return curves;
}

} // namespace kz
