// The prize check: every combination of the sheet against every past draw.
#include "check/prizecheck.h"

#include <algorithm>
#include <bit>

namespace kz {

namespace {

// Whether a bonus piece of the draw occurs in c. A piece written as a number
// text is a bit of the mask; anything else is looked up as text.
bool pieceInCombination(QStringView piece, NumberMask bonus, const QString &c, NumberMask cMask)
{
    if (bonus)
        return (bonus & cMask) != 0;
    return c.contains(piece);
}

// How many bonus pieces of the draw occur in c, each read where the draw table
// reads it (for one bonus number, the draw text's last two characters).
int bonusHits(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    if (history.plainBonus(draw))
        return std::popcount(history.bonusMask(draw) & cMask);
    const Game &game = history.game();
    int hits = 0;
    for (int i = 1; i <= game.bonusPerDraw; ++i) {
        const QStringView pc = history.bonusPiece(draw, i);
        const int n = strictNumber(pc, game.highestNumber);
        hits += pieceInCombination(pc, n ? NumberMask(1) << n : 0, c, cMask);
    }
    return hits;
}

} // namespace

int prizeTier(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    const Game &game = history.game();
    const int mainHits = numbersInCommon(history, draw, c, cMask);
    const int bonus = game.bonusDecides(mainHits) ? bonusHits(history, draw, c, cMask) : 0;
    return game.tierOf(mainHits, bonus);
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
    const NumberMask cMask = occurrenceMask(c, history.game().highestNumber);
    const int last = history.maxn();
    for (int j = 1; j <= last; ++j) {
        if (const int tier = prizeTier(history, j, c, cMask))
            wins << Win{j, tier};
    }
    return wins;
}

} // namespace kz
