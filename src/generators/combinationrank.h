#pragma once

#include "base/numbertext.h"

#include <cstdint>

namespace kz {

// Every combination of six numbers 1 to 43, numbered 0 to 6,096,453 in
// ascending order of its text: the combinations with one start number stand
// together, those with the smaller start first. Beside them the binomial
// coefficients every count of subsets is made of, and the colex places of
// subsets that the tables of subset counts are indexed by.
namespace combos {

constexpr std::uint32_t kCount = 6'096'454; // C(43, 6)

// The largest n and k the binomial table holds: sets of up to 64 points (a
// wheel's pool as bits) and subsets of up to six of them.
constexpr int kBinomialMaxN = 64;
constexpr int kBinomialMaxK = 6;

// C(n, k) for n from 0 to 64 and k from 0 to 6; C(64, 6) fits in 32 bits.
struct BinomialTable
{
    std::uint32_t v[kBinomialMaxN + 1][kBinomialMaxK + 1] = {};
    constexpr BinomialTable()
    {
        for (int n = 0; n <= kBinomialMaxN; ++n) {
            v[n][0] = 1;
            for (int k = 1; k <= kBinomialMaxK; ++k)
                v[n][k] = n == 0 ? 0 : v[n - 1][k - 1] + v[n - 1][k];
        }
    }
};
inline constexpr BinomialTable kBinomials;

// C(n, k); 0 outside the table.
constexpr std::uint32_t binomial(int n, int k)
{
    if (n < 0 || n > kBinomialMaxN || k < 0 || k > kBinomialMaxK)
        return 0;
    return kBinomials.v[n][k];
}

// The colex place of k different numbers 1 to 43 in ascending order among all
// k-subsets: the sum of C(x_j - 1, j) for j = 1 to k. The subsets of the
// numbers up to v take the places 0 to C(v, k) - 1.
inline std::uint32_t subsetPlace(const int *x, int k)
{
    std::uint32_t place = 0;
    for (int j = 0; j < k; ++j)
        place += kBinomials.v[x[j] - 1][j + 1];
    return place;
}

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
