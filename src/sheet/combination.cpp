#include "sheet/combination.h"

#include "base/numbertext.h"

namespace kz {

bool isCombinationText(const QString &t)
{
    if (t.size() != 17)
        return false;
    NumberMask seen = 0;
    for (int n = 1; n <= 6; ++n) {
        if (n < 6 && t.at(3 * n - 1) != QLatin1Char(','))
            return false;
        const int v = strictNumber(piece(t, n));
        const NumberMask bit = NumberMask(1) << v;
        if (v == 0 || (seen & bit))
            return false;
        seen |= bit;
    }
    return true;
}

} // namespace kz
