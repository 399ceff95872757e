#pragma once

// The number frequency table of the best-25 panel and the start-number table
// of the generators.

#include "base/game.h"

namespace kz {

class DrawHistory;

// The number frequency table: entry i (1 to the game's highest number) is one
// column of four numbers that always move together: row 0 the lottery number,
// row 1 its appearances in all draws, row 2 in the last 20 draws, row 3 in the
// last 10. The entries after the highest number stay 0.
struct FreqTable
{
    int numbers = kGame6of43.highestNumber; // the entries in use, set by freqReset
    int v[4][kMaxHighestNumber + 1] = {};
};

// Entry n holds number n and no counts, for the numbers of the game.
void freqReset(FreqTable &table, const Game &game);
// Resets the table for the history's game, then counts for every number in
// how many draws of the history its number text occurs (anywhere in the draw
// text, so the bonus counts too): over all draws, the last 20 and the last 10.
void freqCount(FreqTable &table, const DrawHistory &history);
// Puts the entries in use in descending order of row k (0 to 3) by a
// diminishing-gap pass series and a final exchange pass; entries with equal
// values end up in an order that depends on the order the table had.
void freqSort(FreqTable &table, int k);

// The start-number table: entry i (1 to the game's highest number) holds a
// lottery number and how many draws it opened.
struct StartTable
{
    int number[kMaxHighestNumber + 1] = {};
    int count[kMaxHighestNumber + 1] = {};
};

// Fills the table from the history: every number with the count of draws whose
// text starts with it, in descending order of count (equal counts ascending by
// number).
void countStarts(StartTable &table, const DrawHistory &history);

} // namespace kz
