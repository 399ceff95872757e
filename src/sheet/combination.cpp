#include "sheet/combination.h"

#include "base/numbertext.h"

namespace kz {

bool isCombinationText(const QString &t, const Game &game)
{
    if (t.size() != game.combinationTextWidth())
        return false;
    const int count = game.numbersPerTicket;
    NumberMask seen = 0;
    for (int n = 1; n <= count; ++n) {
        // The comma after number n, counted from 0.
        const qsizetype comma = qsizetype(Game::kNumberWidth + 1) * n - 1;
        if (n < count && t.at(comma) != QLatin1Char(','))
            return false;
        const int v = strictNumber(piece(t, n), game.highestNumber);
        const NumberMask bit = NumberMask(1) << v;
        if (v == 0 || (seen & bit))
            return false;
        seen |= bit;
    }
    return true;
}

} // namespace kz
