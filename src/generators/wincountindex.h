#pragma once

#include "base/numbertext.h"

#include <cstdint>
#include <vector>

namespace kz {

// How many well-formed draws share at least three numbers with a combination,
// at a cost that does not grow with the number of draws.
//
// The index counts, for every triple, quadruple and quintuple of numbers, the
// draws that hold it, and keeps the draws themselves for the sextets. With N(t)
// the sum of those counts over the t-subsets of a combination, a draw sharing k
// numbers adds C(k, t) to N(t); inverting that gives the draws sharing three or
// more as N(3) - 3 N(4) + 6 N(5) - 10 N(6).
class WinCountIndex
{
public:
    // Counts are 16 bits wide; larger tables are measured by scanning instead.
    static constexpr size_t kMaxDraws = 65535;

    // masks: the six numbers of each draw as bits 1 to 43, six bits each.
    explicit WinCountIndex(const std::vector<NumberMask> &masks);

    // n: six different numbers 1 to 43 in ascending order.
    int wins(const int (&n)[6]) const;

private:
    std::vector<std::uint16_t> m_triples;
    std::vector<std::uint16_t> m_quadruples;
    std::vector<std::uint16_t> m_quintuples;
    // One bit per quintuple held by some draw: small enough to stay in cache,
    // where the counts would not, and most quintuples are held by none.
    std::vector<std::uint64_t> m_quintupleHeld;
    std::vector<NumberMask> m_sextets; // sorted, one entry per draw
};

} // namespace kz
