#pragma once

#include "base/game.h"
#include "base/numbertext.h"

#include <QString>

#include <bit>

namespace kz {

// One combination being made: the game's count of different numbers in
// ascending order, with their bits, so the measures can compare it with draws
// without text.
struct Candidate
{
    int n[kMaxTicketNumbers] = {}; // the numbers; 0 in the places after them
    int count = 0;
    NumberMask mask = 0;

    // Sorts the numbers set (every place not 0) and sets the mask and the
    // count; the numbers must be different.
    void settle()
    {
        mask = 0;
        for (int v : n)
            mask |= NumberMask(v != 0) << v;
        setMask(mask);
    }
    // The numbers of these bits (size of them), in ascending order.
    void setMask(NumberMask bits) { setMask(bits, std::popcount(bits)); }
    void setMask(NumberMask bits, int size)
    {
        mask = bits;
        count = size;
        // The bits in order are the numbers in ascending order.
        NumberMask rest = bits;
        for (int i = 0; i < count; ++i) {
            n[i] = std::countr_zero(rest);
            rest &= rest - 1;
        }
        for (int i = count; i < kMaxTicketNumbers; ++i)
            n[i] = 0;
    }
    int start() const { return n[0]; }
    QString text() const { return combinationText(std::span<const int>(n, size_t(count))); }
    bool holds(int v) const { return (mask >> v) & 1; }
};

// How many numbers two candidates share.
inline int common(const Candidate &a, const Candidate &b)
{
    return std::popcount(a.mask & b.mask);
}

} // namespace kz
