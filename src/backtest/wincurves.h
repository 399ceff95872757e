#pragma once

// The cumulative wins of a walk forward draw by draw, beside what random
// tickets expect by then and the range a Poisson count falls in 95 times in
// 100: the points of the backtest's chart.

#include "backtest/chancefigures.h"
#include "backtest/walkforward.h"

#include <QList>

namespace kz {

struct WinPoint
{
    int draw = 0;
    int wins = 0;        // wins up to and with this draw
    double expected = 0; // what the same tickets expect by chance
    PoissonRange range;  // of a Poisson count with that mean
};

struct WinCurves
{
    QList<WinPoint> allTiers;  // every tier of the game
    QList<WinPoint> fifthTier; // the game's last tier alone (tier 5 of 6 of 43)
};

// One point per played draw, in draw order.
WinCurves winCurves(const WalkForward &walk);

} // namespace kz
