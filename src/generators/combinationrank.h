#pragma once

#include "base/game.h"
#include "base/numbertext.h"

#include <bit>
#include <cstdint>

namespace kz {

// Every combination of K numbers 1 to N, numbered 0 to C(N, K) - 1 in
// ascending order of its text: the combinations with one start number stand
// together, those with the smaller start first. Beside them the binomial
// coefficients every count of subsets is made of, and the colex places of
// subsets that the tables of subset counts are indexed by.
namespace combos {

// The largest n and k the binomial table holds: sets of up to 64 points (a
// wheel's pool as bits) and subsets of up to six of them (the proper subsets
// of a ticket of seven numbers at most).
constexpr int kBinomialMaxN = 64;
constexpr int kBinomialMaxK = kMaxTicketNumbers - 1;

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

// The colex place of k different numbers 1 to N in ascending order among all
// k-subsets: the sum of C(x_j - 1, j) for j = 1 to k. The subsets of the
// numbers up to v take the places 0 to C(v, k) - 1.
inline std::uint32_t subsetPlace(const int *x, int k)
{
    std::uint32_t place = 0;
    for (int j = 0; j < k; ++j)
        place += kBinomials.v[x[j] - 1][j + 1];
    return place;
}

// The places of the combinations of K numbers 1 to N, by text.
template<int K, int N>
struct Ranks
{
    static_assert(K >= 3 && K - 1 <= kBinomialMaxK && N <= kBinomialMaxN && K < N);
    static constexpr int kNumbers = K;
    static constexpr int kHighest = N;
    // Every combination: C(N, K), computed without the table (k = K).
    static constexpr std::uint32_t kCount = [] {
        std::uint64_t c = 1;
        for (int i = 1; i <= K; ++i)
            c = c * std::uint64_t(N - K + i) / std::uint64_t(i);
        return std::uint32_t(c);
    }();
    // The highest number a combination can start with.
    static constexpr int kStarts = N - K + 1;

    // before[i][v]: the combinations whose number at place i (0 to K - 1) is
    // below v while the places before it are fixed, summed from the smallest:
    // the completions of places i + 1 to K - 1 from the numbers above each
    // u < v.
    struct Before
    {
        std::uint32_t v[K][N + 2] = {};
        constexpr Before()
        {
            for (int i = 0; i < K; ++i) {
                std::uint32_t sum = 0;
                for (int x = 1; x <= N + 1; ++x) {
                    v[i][x] = sum;
                    if (x <= N)
                        sum += kBinomials.v[N - x][K - 1 - i];
                }
            }
        }
    };
    static constexpr Before kBefore{};

    // The place of K different numbers 1 to N in ascending order.
    static std::uint32_t rankOf(const int (&n)[K])
    {
        std::uint32_t rank = 0;
        int previous = 0;
        for (int i = 0; i < K; ++i) {
            rank += kBefore.v[i][n[i]] - kBefore.v[i][previous + 1];
            previous = n[i];
        }
        return rank;
    }
    static std::uint32_t rankOf(NumberMask mask)
    {
        int n[K];
        for (int &v : n) {
            v = std::countr_zero(mask);
            mask &= mask - 1;
        }
        return rankOf(n);
    }
    // The K numbers at a place, ascending.
    static void numbersAt(std::uint32_t rank, int (&n)[K])
    {
        int v = 1;
        for (int i = 0; i < K; ++i) {
            for (;;) {
                const std::uint32_t completions = kBinomials.v[N - v][K - 1 - i];
                if (rank < completions)
                    break;
                rank -= completions;
                ++v;
            }
            n[i] = v++;
        }
    }
    static NumberMask maskAt(std::uint32_t rank)
    {
        int n[K];
        numbersAt(rank, n);
        NumberMask mask = 0;
        for (int v : n)
            mask |= NumberMask(1) << v;
        return mask;
    }
    // The places of the combinations that start with s (1 to kStarts):
    // [first, end).
    static std::uint32_t startBegin(int s)
    {
        return s < 1 ? 0 : s > kStarts + 1 ? kCount : kBefore.v[0][s];
    }
    static std::uint32_t startEnd(int s) { return startBegin(s + 1); }
};

} // namespace combos
} // namespace kz
