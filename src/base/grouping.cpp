#include "base/grouping.h"

namespace kz {

QString grouped(std::int64_t n)
{
    const bool negative = n < 0;
    // The magnitude as unsigned: -n overflows for the least value.
    QString digits = QString::number(negative ? std::uint64_t(-(n + 1)) + 1 : std::uint64_t(n));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace kz
