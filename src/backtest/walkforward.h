#pragma once

// The walk forward over a draw table: for every draw from a first one to the
// last, the tickets a way of choosing plays, made from the draws before it
// only, and what they won in that draw alone.

#include "check/summary.h"
#include "history/drawhistory.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace kz {

// The combination texts played in `draw`, made from `before` (the heading and
// draws 1 to draw - 1, nothing later); none when the way of choosing could not
// make its tickets that day.
using TicketsFor = std::function<QStringList(const DrawHistory &before, int draw)>;

// Told after each draw with the draws done and the draws to do in all;
// returning false stops the walk there.
using WalkProgress = std::function<bool(int done, int total)>;

// One draw in which tickets were played: the tickets and their wins in it.
struct PlayedDraw
{
    int draw = 0;
    QStringList rows;
    TierCounts wins;
};

struct WalkForward
{
    const Game *game = &kGame6of43; // the game of the history walked
    int from = 0;
    int last = 0;
    QList<PlayedDraw> played; // in draw order
    QList<int> unplayed;      // the draws in which no ticket was played
    bool cancelled = false;   // stopped by the progress before the last draw

    qint64 tickets() const;
    TierCounts wins() const;
};

// The wins of each tier of the tickets in draw alone, by the prize check's
// rules (empty texts play no part).
TierCounts drawWins(const DrawHistory &history, int draw, const QStringList &rows);

// Plays every draw from `from` to the history's last (from at least 1).
WalkForward walkForward(const DrawHistory &history, int from, const TicketsFor &ticketsFor,
                        const WalkProgress &progress = {});

} // namespace kz
