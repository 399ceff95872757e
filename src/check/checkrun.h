#pragma once

// One run of the prize check over the sheet's rows A to J, its results typed,
// and what is made of it: the reversed order and the texts the results grid
// and the results CSV show.

#include "base/game.h"
#include "check/prizecheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace kz {

class DrawHistory;

struct CheckRun
{
    const Game *game = &kGame6of43; // the game of the history checked
    int maxn = 0;                   // the number of the newest draw compared
    std::array<QString, 10> combinations;
    std::array<Wins, 10> wins; // in draw order, or reversed
};

// Checks the ten rows (missing ones empty) against every draw of the table.
CheckRun checkRows(const DrawHistory &history, const QStringList &rows);

// The run with every row's wins in the opposite order: newest first after a
// check, draw order again after a second reversal.
CheckRun reversedRun(CheckRun run);

// A win as the results grid and the results CSV show it: "12=3" for tier 3 in
// draw 12.
QString winText(const Win &win);

// The cells of a results row as the grid holds them: the row's letter, then
// one text per win.
QStringList resultCells(int row, const Wins &wins);

// The results CSV text of a run with these combination texts (the sheet's rows).
QString runResultText(const QStringList &combinations, const CheckRun &run);

} // namespace kz
