#pragma once

// Random ways of choosing beside a backtest: each plays, in every draw the
// way tested played, as many tickets as it did, each drawn uniformly from all
// the game's combinations, and counts what they won in that draw. Where the
// way tested stands among them says how often pure chance did as well.

#include "backtest/exactamount.h"
#include "backtest/prizetable.h"
#include "backtest/walkforward.h"
#include "check/summary.h"
#include "history/drawhistory.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

namespace kz {

// The seed of random way `way` of a run with `seed`: the two mixed, so that
// every way has its own stream whatever thread plays it.
std::uint64_t randomWaySeed(std::uint64_t seed, int way);

// The random ways of a run: the wins (and, with prizes, the yen) of each.
struct RandomWays
{
    std::vector<TierCounts> wins; // [way]
    std::vector<qint64> won;      // [way], yen; empty without prizes
    bool tooLarge = false;        // a way's yen went past what 64 bits hold
    bool cancelled = false;       // stopped by the progress before the last way
    int count() const { return int(wins.size()); }
};

// Plays `ways` random ways over the played draws of walk (a walk of history),
// way w from randomWaySeed(seed, w). Prizes are those of moneyFigures: a draw
// the table does not give counts 0. A draw line the check reads as text (main
// pieces that are not different numbers, a bonus piece that is not a number)
// is checked by the check's own rule. The figures are the same on any thread
// count (0: every core). Progress is told on the calling thread after every
// few ways, with the ways done and all; returning false stops there.
RandomWays playRandomWays(const DrawHistory &history, const WalkForward &walk,
                          const PrizeTable *prizes, int ways, std::uint64_t seed, int threads = 0,
                          const WalkProgress &progress = {});

// The percents of the random ways' quantiles shown.
inline constexpr std::array<int, 5> kRandomQuantilePercents{5, 25, 50, 75, 95};
inline constexpr size_t kRandomMedian = 2; // the place of the 50 % among them
static_assert(kRandomQuantilePercents[kRandomMedian] == 50);

// The nearest-rank quantile: of the values in ascending order, the one at
// rank ceil(percent * n / 100) counted from 1 (rank 1 for percent 0), so it is
// always one of the values. 0 for no values.
qint64 nearestRankQuantile(const std::vector<qint64> &ascending, int percent);

// Whether a way's wins are at least those of another, tier by tier: more wins
// of the highest tier first, then the next, equal counts deciding nothing.
bool winsAtLeast(const Game &game, const TierCounts &wins, const TierCounts &other);

// The random ways beside the way tested.
struct RandomFigures
{
    int ways = 0;
    bool money = false; // ranked by yen; otherwise by wins tier by tier
    // With money: the yen and the return (percent of cost) of the ways at the
    // quantiles kRandomQuantilePercents.
    std::array<qint64, kRandomQuantilePercents.size()> won{};
    std::array<ExactAmount, kRandomQuantilePercents.size()> returnPercent{};
    // The ways that did at least as well as the way tested (ties counted), and
    // that as a percentage of all ways.
    int atLeast = 0;
    ExactAmount rankPercent;
    // The way tested bought no ticket, so every random way ties with it at
    // nothing: the share says nothing about the way.
    bool nothingPlayed = false;
};

// The figures of the random ways beside a tested way that won `wins` and, with
// money, `won` yen at `cost` yen.
RandomFigures randomFigures(const Game &game, const RandomWays &random, const TierCounts &wins,
                            const qint64 *won, qint64 cost);

// A way's return as a percentage of cost, for a chart (0 when nothing was played).
double returnPercentOf(qint64 won, qint64 cost);

// The ways' returns (whole percents, rounded down) counted in `bins` bins of
// one width from 0 %: the width the fewest whole percents that put the
// highest return in the last bin or before; bin b holds the returns from
// b * width to (b + 1) * width - 1.
struct ReturnHistogram
{
    int width = 1;
    std::vector<int> counts; // [bin]
};
ReturnHistogram returnHistogram(const std::vector<qint64> &won, qint64 cost, int bins);

} // namespace kz
