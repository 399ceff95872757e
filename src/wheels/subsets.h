#pragma once

#include "base/game.h"

#include <QtGlobal>

#include <bit>
#include <cstdint>

namespace kz::wheels {

// Sets of up to 64 points as bit masks; the points of a pool are 0 to v - 1.
using PointSet = quint64;

// Counted with bit arithmetic: std::popcount becomes a library call on
// processors without a count instruction, and the search counts all the time.
inline int pointCount(PointSet s)
{
    s = s - ((s >> 1) & 0x5555555555555555ULL);
    s = (s & 0x3333333333333333ULL) + ((s >> 2) & 0x3333333333333333ULL);
    s = (s + (s >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((s * 0x0101010101010101ULL) >> 56);
}

inline PointSet lowPoints(int v)
{
    return v >= 64 ? ~PointSet(0) : (PointSet(1) << v) - 1;
}

// Binomial coefficients C(n, k) for n up to 64 and k up to the most numbers a
// ticket holds, the largest subsets a wheel ever deals with; C(64, 7) fits in
// 32 bits.
class Binomials
{
public:
    static constexpr int kMaxN = 64;
    static constexpr int kMaxK = kMaxTicketNumbers;
    constexpr Binomials()
    {
        for (int n = 0; n <= kMaxN; ++n) {
            m_v[n][0] = 1;
            for (int k = 1; k <= kMaxK; ++k)
                m_v[n][k] = n == 0 ? 0 : m_v[n - 1][k - 1] + m_v[n - 1][k];
        }
    }
    // Without the range check, for n from 0 to 64 and k from 0 to kMaxK.
    constexpr qint64 at(int n, int k) const { return m_v[std::size_t(n)][std::size_t(k)]; }
    // 0 outside the table.
    constexpr qint64 operator()(int n, int k) const
    {
        return n < 0 || n > kMaxN || k < 0 || k > kMaxK ? 0 : at(n, k);
    }

private:
    std::uint32_t m_v[kMaxN + 1][kMaxK + 1] = {};
};

inline constexpr Binomials choose;

// The rank of a k-subset among all k-subsets in co-lexicographic order:
// the sum of C(p_i, i) over its points p_1 < p_2 < ... < p_k. The subsets of
// the first v points take exactly the ranks 0 to C(v, k) - 1.
inline qint64 subsetRank(PointSet s)
{
    qint64 r = 0;
    int i = 1;
    for (; s; s &= s - 1, ++i)
        r += choose.at(std::countr_zero(s), i);
    return r;
}

// The k-subset of the given rank: the inverse of subsetRank.
// Points are looked for below top.
inline PointSet subsetOfRank(qint64 rank, int k, int top = 64)
{
    PointSet s = 0;
    int p = top - 1;
    for (int i = k; i >= 1; --i) {
        while (choose.at(p, i) > rank)
            --p;
        rank -= choose.at(p, i);
        s |= PointSet(1) << p;
        --p;
    }
    return s;
}

namespace detail {

// Steps index[0] < ... < index[k - 1], positions among n, on to the next
// combination in lexicographic order; answers the first position that
// changed, or -1 after the last combination.
constexpr int nextCombination(int *index, int k, int n)
{
    int i = k - 1;
    while (i >= 0 && index[i] == n - k + i)
        --i;
    if (i < 0)
        return -1;
    ++index[i];
    for (int j = i + 1; j < k; ++j)
        index[j] = index[j - 1] + 1;
    return i;
}

// The k-subsets of the positions 0 to n - 1, for n up to the numbers of a
// ticket (a ticket and less), in lexicographic order, each as a mask of
// positions.
struct SmallCombinations
{
    static constexpr int kMaxN = kMaxTicketNumbers;
    // C(7, 3) = 35, the most subsets of any size of seven positions.
    static constexpr int kMaxCount = 35;
    unsigned char masks[kMaxN + 1][kMaxN + 1][kMaxCount] = {};
    unsigned char count[kMaxN + 1][kMaxN + 1] = {};
    constexpr SmallCombinations()
    {
        for (int n = 0; n <= kMaxN; ++n)
            for (int k = 0; k <= n; ++k) {
                int index[kMaxN] = {};
                for (int i = 0; i < k; ++i)
                    index[i] = i;
                do {
                    int mask = 0;
                    for (int i = 0; i < k; ++i)
                        mask |= 1 << index[i];
                    masks[n][k][count[n][k]++] = static_cast<unsigned char>(mask);
                } while (nextCombination(index, k, n) >= 0);
            }
    }
};
static_assert(SmallCombinations::kMaxCount ==
              binomialCount(SmallCombinations::kMaxN, SmallCombinations::kMaxN / 2));
inline constexpr SmallCombinations kSmallCombinations;

} // namespace detail

// Calls f(subset) for every k-subset of s, in lexicographic order of the
// points' positions (the first point lowest first, then the second...). The
// combinations are stepped through in place, without recursion: the search
// lists a few subsets at a time, millions of times; those of no more points
// than a ticket's most (a ticket and its parts) are read from a table
// of the combinations.
template<class F>
void forEachSubset(PointSet s, int k, F &&f)
{
    PointSet bits[64];
    int n = 0;
    for (; s; s &= s - 1)
        bits[n++] = s & -s;
    if (k < 0 || k > n)
        return;
    if (k == 0) {
        f(PointSet(0));
        return;
    }
    if (n <= detail::SmallCombinations::kMaxN) {
        const unsigned char *masks = detail::kSmallCombinations.masks[n][k];
        for (int i = 0, count = detail::kSmallCombinations.count[n][k]; i < count; ++i) {
            PointSet subset = 0;
            for (unsigned mask = masks[i]; mask; mask &= mask - 1)
                subset |= bits[std::countr_zero(mask)];
            f(subset);
        }
        return;
    }
    int index[64];
    PointSet partial[65]; // partial[i]: the points of index[0] to index[i - 1]
    partial[0] = 0;
    for (int i = 0; i < k; ++i) {
        index[i] = i;
        partial[i + 1] = partial[i] | bits[i];
    }
    for (;;) {
        f(partial[k]);
        const int i = detail::nextCombination(index, k, n);
        if (i < 0)
            return;
        for (int j = i; j < k; ++j)
            partial[j + 1] = partial[j] | bits[index[j]];
    }
}

} // namespace kz::wheels
