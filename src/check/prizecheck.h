#pragma once

// The prize check of one combination against the draw table: the tier of each
// draw, the wins of a combination, and the number of result columns.

#include "base/numbertext.h"
#include "history/drawhistory.h"

#include <QString>
#include <QStringList>

namespace kz {

// The prize tier combination c (with cMask = occurrenceMask(c)) would have won in
// draw k: 1 to the tier count of the history's game, or 0 for no prize. A hit
// is a main-number piece of the draw that occurs anywhere in c; the bonus
// pieces (the last one the draw text's last two characters) only tell apart
// tiers of the same main numbers, as the game's tiers say.
int prizeTier(const DrawHistory &history, int draw, const QString &c, NumberMask cMask);

// R, the number of result columns of the check for a history of maxn draws.
int resultColumnCount(int maxn);

// A prize of the check: the draw and the tier (1 the highest) it was won in.
struct Win
{
    int draw = 0;
    int tier = 0;
    bool operator==(const Win &) const = default;
};
using Wins = QList<Win>;

// Every draw 1 to maxn in which c wins, in draw order.
Wins prizeWins(const DrawHistory &history, const QString &c);

} // namespace kz
