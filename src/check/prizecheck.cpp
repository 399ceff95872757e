// The prize check: every combination of the sheet against every past draw.
#include "check/prizecheck.h"

#include <algorithm>

namespace kz {

namespace {

// Whether the bonus piece of the draw occurs in c. A bonus written as a number
// text is a bit of the mask; anything else is looked up as text.
bool bonusInCombination(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    if (const NumberMask bonus = history.bonusMask(draw))
        return (bonus & cMask) != 0;
    return c.contains(history.bonusPiece(draw));
}

} // namespace

int prizeTier(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    switch (numbersInCommon(history, draw, c, cMask)) {
    case 6:
        return 1;
    case 5:
        return bonusInCombination(history, draw, c, cMask) ? 2 : 3;
    case 4:
        return 4;
    case 3:
        return 5;
    default:
        return 0;
    }
}

int resultColumnCount(int maxn)
{
    return maxn / 10 + 10;
}

Wins prizeWins(const DrawHistory &history, const QString &c)
{
    Wins wins;
    if (c.isEmpty() || history.isEmpty())
        return wins; // an empty row shares no piece with any draw
    const NumberMask cMask = occurrenceMask(c);
    const int last = history.maxn();
    for (int j = 1; j <= last; ++j) {
        if (const int tier = prizeTier(history, j, c, cMask))
            wins << Win{j, tier};
    }
    return wins;
}

} // namespace kz
