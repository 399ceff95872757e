#include "backtest/exactamount.h"

#include <limits>

namespace kz {

namespace {

__extension__ typedef __int128 Wide;

bool fits(Wide value)
{
    return value >= 0 && value <= Wide(std::numeric_limits<qint64>::max());
}

} // namespace

ExactAmount::ExactAmount(qint64 numerator, qint64 denominator)
    : m_whole(numerator / denominator)
    , m_rest(numerator % denominator)
    , m_denominator(denominator)
{}

bool ExactAmount::add(qint64 numerator)
{
    // rest < denominator and numerator % denominator < denominator: the sum of
    // the rests is below twice the denominator, which fits in 128 bits.
    const Wide rest = Wide(m_rest) + numerator % m_denominator;
    const Wide whole = Wide(m_whole) + numerator / m_denominator + (rest >= m_denominator ? 1 : 0);
    if (!fits(whole))
        return false;
    m_whole = qint64(whole);
    m_rest = qint64(rest >= m_denominator ? rest - m_denominator : rest);
    return true;
}

std::optional<ExactAmount> ExactAmount::scaled(qint64 factor, qint64 divisor) const
{
    // (w + r/d) * f / k = (w f) div k + (((w f) mod k) d + r f) / (k d)
    const std::optional<qint64> denominator = checkedTimes(m_denominator, divisor);
    if (!denominator)
        return std::nullopt;
    const Wide wholeTimes = Wide(m_whole) * factor;
    const Wide rest = (wholeTimes % divisor) * m_denominator + Wide(m_rest) * factor;
    const Wide whole = wholeTimes / divisor + rest / *denominator;
    if (!fits(whole))
        return std::nullopt;
    ExactAmount out;
    out.m_denominator = *denominator;
    out.m_whole = qint64(whole);
    out.m_rest = qint64(rest % *denominator);
    return out;
}

double ExactAmount::toDouble() const
{
    return double(m_whole) + double(m_rest) / double(m_denominator);
}

QString ExactAmount::decimals(int places) const
{
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // rest * scale / denominator rounded half up, with the carry into the
    // whole (which may then pass the largest qint64 by one).
    const Wide scaled = Wide(m_rest) * scale;
    qint64 fraction = qint64(scaled / m_denominator);
    if (2 * (scaled % m_denominator) >= m_denominator)
        ++fraction;
    quint64 whole = quint64(m_whole);
    if (fraction == scale) {
        fraction = 0;
        ++whole;
    }
    QString text = QString::number(whole);
    if (places > 0)
        text += QLatin1Char('.') +
                QString::number(fraction).rightJustified(places, QLatin1Char('0'));
    return text;
}

} // namespace kz
