#pragma once

// Amounts known exactly as fractions, shown with a fixed number of decimals.

#include <QString>
#include <QtGlobal>

namespace kz {

// A non-negative amount whole + rest / denominator, 0 <= rest < denominator.
// Sums of fractions over one denominator stay exact however many are added.
class ExactAmount
{
public:
    ExactAmount() = default;
    // numerator / denominator (denominator > 0, numerator >= 0).
    ExactAmount(qint64 numerator, qint64 denominator);

    qint64 whole() const { return m_whole; }
    qint64 rest() const { return m_rest; }
    qint64 denominator() const { return m_denominator; }

    // Adds numerator / denominator() to the amount.
    void add(qint64 numerator);
    // The amount times factor / divisor (factor >= 0, divisor > 0), exactly.
    ExactAmount scaled(qint64 factor, qint64 divisor) const;

    double toDouble() const;
    // The decimal text rounded half up to `places` decimals (at most 9).
    QString decimals(int places) const;

private:
    qint64 m_whole = 0;
    qint64 m_rest = 0;
    qint64 m_denominator = 1;
};

} // namespace kz
