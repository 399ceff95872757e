#pragma once

#include "base/numbertext.h"

#include <QString>

#include <bit>

namespace kz {

// One combination being made: six different numbers 1 to 43 in ascending order,
// with their bits, so the measures can compare it with draws without text.
struct Candidate
{
    int n[6] = {};
    NumberMask mask = 0;

    // Sorts the six numbers and sets the mask; the numbers must be different.
    void settle()
    {
        mask = 0;
        for (int v : n)
            mask |= NumberMask(1) << v;
        // The bits in order are the numbers in ascending order.
        NumberMask rest = mask;
        for (int &v : n) {
            v = std::countr_zero(rest);
            rest &= rest - 1;
        }
    }
    int start() const { return n[0]; }
    QString text() const { return combinationText(n); }
    bool holds(int v) const { return (mask >> v) & 1; }
};

// How many numbers two candidates share.
inline int common(const Candidate &a, const Candidate &b)
{
    return std::popcount(a.mask & b.mask);
}

} // namespace kz
