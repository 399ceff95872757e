#pragma once

// What random tickets expect beside what was won: the expectation of each
// tier as an exact fraction of all combinations, and the range a Poisson
// count with that mean falls in 95 times in 100.

#include "backtest/exactamount.h"
#include "base/game.h"
#include "check/summary.h"

#include <QList>

namespace kz {

// The counts a Poisson count of mean `mean` falls within: low the smallest
// count whose cumulative probability reaches 0.025, high the smallest whose
// reaches 0.975. Mean 0 gives 0 to 0.
struct PoissonRange
{
    int low = 0;
    int high = 0;
    bool operator==(const PoissonRange &) const = default;
};
PoissonRange poissonRange95(double mean);

// What `tickets` random tickets expect to win in a tier of the game, one draw
// each: tickets * the tier's ways / all the game's combinations.
ExactAmount tierExpectation(const Game &game, qint64 tickets, int tier);

// One tier's line of the figures.
struct TierFigure
{
    int tier = 0;
    QString name; // the tier's name in the game, "1等"
    int wins = 0;
    ExactAmount expected;
    PoissonRange range;
};
// One line for each tier of the game, tier 1 first.
QList<TierFigure> tierFigures(const Game &game, qint64 tickets, const TierCounts &wins);

} // namespace kz
