// Ordering the numbers of one sheet row.
#include "sheet/ordering.h"

#include "base/numbertext.h"

#include <utility>

namespace kz {

QString orderedRowText(const QString &text)
{
    QString pieces[7];
    int value[7] = {};
    for (int k = 1; k <= 6; ++k) {
        const QStringView p = piece(text, k);
        if (!p.contains(QLatin1Char(',')))
            pieces[k] = p.toString();
        value[k] = leadingNumber(pieces[k]);
    }
    // Equal values never change places, so empty pieces (value 0) come first
    // and keep their order.
    for (int k = 1; k <= 5; ++k) {
        for (int j = k; j >= 1; --j) {
            if (value[j + 1] < value[j]) {
                std::swap(value[j], value[j + 1]);
                std::swap(pieces[j], pieces[j + 1]);
            }
        }
    }
    QString out;
    out.reserve(17);
    for (int k = 1; k <= 6; ++k) {
        if (pieces[k].isEmpty() || pieces[k] == QLatin1String("\r"))
            continue;
        out += pieces[k];
        if (k <= 5)
            out += QLatin1Char(',');
    }
    return out;
}

} // namespace kz
