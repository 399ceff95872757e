#pragma once

#include "base/numbertext.h"

#include <cstdint>

namespace kz {

// Every combination of six numbers 1 to 43, numbered 0 to 6,096,453 in
// ascending order of its text: the combinations with one start number stand
// together, those with the smaller start first.
namespace combos {

constexpr std::uint32_t kCount = 6'096'454; // C(43, 6)

// C(n, k) for n from 0 to 43, k from 0 to 6.
std::uint32_t binomial(int n, int k);

// The place of six different numbers 1 to 43 in ascending order.
std::uint32_t rankOf(const int (&n)[6]);
std::uint32_t rankOf(NumberMask mask);
// The six numbers at a place, ascending.
void numbersAt(std::uint32_t rank, int (&n)[6]);
NumberMask maskAt(std::uint32_t rank);

// The places of the combinations that start with s (1 to 38): [first, end).
std::uint32_t startBegin(int s);
std::uint32_t startEnd(int s);

} // namespace combos
} // namespace kz
