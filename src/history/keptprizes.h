#pragma once

// The published prizes kept beside the history: one file per game in the data
// folder ("shokin.txt"), written by the import whenever the results file it
// reads has the prize columns, and read by the backtest and the purchase
// report. It is a results CSV of the published layout that the import and the
// backtest's --prizes read (Shift-JIS, CR LF):
//
//   開催回,第1数字,…,第6数字,BONUS数字,1等賞金,…,5等賞金
//   2098,3,11,17,22,30,41,7,200000000,15000000,300000,6800,1000
//
// one line a draw in draw order, the numbers as drawn (main ones ascending),
// the prize of one ticket of each tier in yen (0 where none was won).

#include "base/game.h"
#include "history/resultscsv.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kz {

// "shokin.txt" for 6 of 43; "shokin7.txt", "shokin5.txt" for the others.
QString keptPrizesFileName(const Game &game);
QString keptPrizesPath(const QString &dataDir, const Game &game);

// The bytes of the file holding these draws (each draw once, any order).
QByteArray keptPrizesBytes(const QList<PublishedDraw> &draws, const Game &game);

// The prizes a results file gives for the kept file: its draws read with the
// prize columns, where it has the column of every tier's prize (1等賞金 to the
// last tier's, in the heading near its top) and they read well. A file with
// those columns that do not read gives none and says why, naming its lines;
// a file without them gives none and says nothing.
struct PublishedPrizes
{
    QList<PublishedDraw> draws;
    QString problem;
};
PublishedPrizes publishedPrizesOf(const QByteArray &csv, const Game &game);

// Merges the draws of a results file read with its prize columns into the
// kept file at path (a draw it gives replaces the one kept) and writes it
// whole, with the import's lock held by the caller. The text to tell: what
// was kept, or why nothing was (a line of the kept file damaged by hand is
// named and the file left as it is, so nothing kept is lost).
QString keepPublishedPrizes(const QString &path, const Game &game,
                            const QList<PublishedDraw> &draws);

} // namespace kz
