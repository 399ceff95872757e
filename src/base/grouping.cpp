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

namespace kz {

QString groupedDecimal(const QString &decimal)
{
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? decimal : decimal.left(point);
    const QString grouping = grouped(whole.toLongLong());
    // "-0.50": the sign the whole part's value loses.
    const QString sign =
            whole.startsWith(QLatin1Char('-')) && !grouping.startsWith(QLatin1Char('-'))
                    ? QStringLiteral("-")
                    : QString();
    return sign + grouping + (point < 0 ? QString() : decimal.mid(point));
}

QString figure(std::int64_t n, Figures figures)
{
    return figures == Figures::Grouped ? grouped(n) : QString::number(n);
}

} // namespace kz
