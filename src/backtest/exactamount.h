#pragma once

// Amounts known exactly as fractions, shown with a fixed number of decimals.
// Every step is checked: an amount that would leave the range of qint64 is
// never made, and the step says so instead.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kz {

// a * b and a + b, or nothing where the result does not fit in qint64.
inline std::optional<qint64> checkedTimes(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}
inline std::optional<qint64> checkedSum(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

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

    // Adds numerator / denominator() (numerator >= 0) to the amount; false,
    // with the amount as it was, where the sum cannot be held.
    [[nodiscard]] bool add(qint64 numerator);
    // The amount times factor / divisor (factor >= 0, divisor > 0), exactly;
    // nothing where its whole part or its denominator cannot be held.
    std::optional<ExactAmount> scaled(qint64 factor, qint64 divisor) const;

    double toDouble() const;
    // The decimal text rounded half up to `places` decimals (at most 9).
    QString decimals(int places) const;

private:
    qint64 m_whole = 0;
    qint64 m_rest = 0;
    qint64 m_denominator = 1;
};

} // namespace kz
