#include "generators/wincountindex.h"

#include "generators/combinationrank.h"

#include <algorithm>
#include <bit>

namespace kz {

namespace {

// The colex rank of a k-subset {c1 < ... < ck} of 0..42 is the sum of C(ci, i).
constexpr const combos::BinomialTable &kBinom = combos::kBinomials;
constexpr int kTriples = 12341;     // C(43, 3)
constexpr int kQuadruples = 123410; // C(43, 4)
constexpr int kQuintuples = 962598; // C(43, 5)

// The partial ranks of one combination: term[i][k] = C(n_i - 1, k).
struct Terms
{
    int t[6][6];
    explicit Terms(const int (&n)[6])
    {
        for (int i = 0; i < 6; ++i)
            for (int k = 1; k <= 5; ++k)
                t[i][k] = int(kBinom.v[n[i] - 1][k]);
    }
};

// The subsets of the six places of a combination, places in ascending order.
template<int K, int Count>
struct Subsets
{
    int at[Count][K] = {};
    constexpr Subsets()
    {
        int count = 0;
        for (int bits = 0; bits < 64; ++bits) {
            if (std::popcount(unsigned(bits)) != K)
                continue;
            int k = 0;
            for (int i = 0; i < 6; ++i)
                if (bits & (1 << i))
                    at[count][k++] = i;
            ++count;
        }
    }
};
constexpr Subsets<3, 20> kTripleSets;
constexpr Subsets<4, 15> kQuadrupleSets;
constexpr Subsets<5, 6> kQuintupleSets;

template<int K, int Count>
int rankOf(const Terms &r, const Subsets<K, Count> &sets, int s)
{
    int rank = 0;
    for (int k = 0; k < K; ++k)
        rank += r.t[sets.at[s][k]][k + 1];
    return rank;
}

template<int K, int Count, typename Visit>
void forSubsets(const Terms &r, const Subsets<K, Count> &sets, Visit visit)
{
    for (int s = 0; s < Count; ++s)
        visit(rankOf(r, sets, s));
}

void numbersOf(NumberMask mask, int (&n)[6])
{
    for (int i = 0; i < 6; ++i) {
        n[i] = std::countr_zero(mask);
        mask &= mask - 1;
    }
}

} // namespace

WinCountIndex::WinCountIndex(const std::vector<NumberMask> &masks)
    : m_triples(kTriples)
    , m_quadruples(kQuadruples)
    , m_quintuples(kQuintuples)
    , m_quintupleHeld((kQuintuples + 63) / 64)
    , m_sextets(masks)
{
    for (NumberMask mask : masks) {
        int n[6];
        numbersOf(mask, n);
        const Terms r(n);
        forSubsets(r, kTripleSets, [this](int i) { ++m_triples[size_t(i)]; });
        forSubsets(r, kQuadrupleSets, [this](int i) { ++m_quadruples[size_t(i)]; });
        forSubsets(r, kQuintupleSets, [this](int i) {
            ++m_quintuples[size_t(i)];
            m_quintupleHeld[size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
        });
    }
    std::sort(m_sextets.begin(), m_sextets.end());
}

int WinCountIndex::wins(const int (&n)[6]) const
{
    const Terms r(n);
    int n3 = 0;
    forSubsets(r, kTripleSets, [&](int i) { n3 += m_triples[size_t(i)]; });
    // A draw sharing four numbers adds C(4, 3) = 4 to N(3).
    if (n3 < 4)
        return n3;
    int n4 = 0;
    forSubsets(r, kQuadrupleSets, [&](int i) { n4 += m_quadruples[size_t(i)]; });
    // A draw sharing five numbers adds C(5, 4) = 5 to N(4), and one sharing six
    // adds C(6, 5) = 6 to N(5): below those, N(5) and N(6) are zero.
    int n5 = 0, n6 = 0;
    if (n4 >= 5) {
        forSubsets(r, kQuintupleSets, [&](int i) {
            if ((m_quintupleHeld[size_t(i) / 64] >> (i % 64)) & 1)
                n5 += m_quintuples[size_t(i)];
        });
        if (n5 >= 6) {
            NumberMask mask = 0;
            for (int v : n)
                mask |= NumberMask(1) << v;
            const auto [lo, hi] = std::equal_range(m_sextets.begin(), m_sextets.end(), mask);
            n6 = int(hi - lo);
        }
    }
    return n3 - 3 * n4 + 6 * n5 - 10 * n6;
}

} // namespace kz
