#include "gui/numberformat.h"

namespace kz {

QString grouped(std::int64_t n)
{
    const bool negative = n < 0;
    QString digits = QString::number(negative ? -(n + 1) + std::uint64_t(1) : std::uint64_t(n));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace kz
