#include "backtest/exactamount.h"

namespace kz {

ExactAmount::ExactAmount(qint64 numerator, qint64 denominator)
    : m_whole(numerator / denominator)
    , m_rest(numerator % denominator)
    , m_denominator(denominator)
{}

void ExactAmount::add(qint64 numerator)
{
    m_whole += numerator / m_denominator;
    m_rest += numerator % m_denominator;
    if (m_rest >= m_denominator) {
        m_rest -= m_denominator;
        ++m_whole;
    }
}

ExactAmount ExactAmount::scaled(qint64 factor, qint64 divisor) const
{
    // (w + r/d) * f / k = (w f) div k + (((w f) mod k) d + r f) / (k d)
    const qint64 wholeTimes = m_whole * factor;
    ExactAmount out;
    out.m_denominator = m_denominator * divisor;
    out.m_whole = wholeTimes / divisor;
    out.m_rest = (wholeTimes % divisor) * m_denominator + m_rest * factor;
    out.m_whole += out.m_rest / out.m_denominator;
    out.m_rest %= out.m_denominator;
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
    // rest * scale / denominator rounded half up, with the carry into the whole.
    const qint64 scaled = m_rest * scale;
    qint64 fraction = scaled / m_denominator;
    if (2 * (scaled % m_denominator) >= m_denominator)
        ++fraction;
    qint64 whole = m_whole;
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
