#pragma once

// The published prizes of the draws, and what the tickets of a walk forward
// cost, won and would have returned beside what random tickets expect from
// the same prizes.

#include "backtest/exactamount.h"
#include "backtest/walkforward.h"
#include "base/game.h"
#include "history/resultscsv.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <array>

namespace kz {

// The prize of one ticket in each tier of every draw a results file gives, in
// yen (0 where it shows 0, 該当なし or nothing), as the file's reading holds it.
using DrawPrizes = decltype(PublishedDraw::prizes);

struct PrizeTable
{
    QHash<int, DrawPrizes> draws;
    QHash<int, int> lines; // the line of the file each draw is read from
    QStringList problems;  // each with the line of the file it concerns
    bool ok() const { return problems.isEmpty(); }
};

// The prizes of a results file read with its prize columns. A draw given twice
// must give the same numbers and prizes both times, and a draw the history
// holds as a well-formed line must have the same numbers there.
PrizeTable prizeTableOf(const ResultsCsv &csv, const DrawHistory &history);

struct MoneyFigures
{
    qint64 cost = 0; // yen, every ticket played
    qint64 won = 0;  // yen, the prize of each tier won in its draw
    // What random tickets expect to win from the same prizes: over the played
    // draws and tiers, tickets * ways * prize / all the game's combinations.
    ExactAmount chance;
    // won and chance as a percentage of cost (0 when nothing was played).
    ExactAmount returnPercent;
    ExactAmount chanceReturnPercent;
    // Played draws the file does not give, and those whose prize of a tier is
    // 0 or not shown: each counts 0 there.
    QList<int> missingDraws;
    std::array<QList<int>, kMaxTiers> zeroPrizeDraws; // [t - 1] for the game's tiers t
    // Why the figures cannot be worked out exactly (a sum in yen beyond what
    // the program holds), naming the draw and the prize column where it goes
    // beyond; empty when they can. The figures are not to be shown then.
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
// The figures of the walk with these prizes; every sum is exact and checked.
MoneyFigures moneyFigures(const WalkForward &walk, const PrizeTable &prizes);

} // namespace kz
