#include "wheels/bounds.h"

#include "wheels/subsets.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

namespace kz::wheels {

namespace {

struct Record
{
    int t;
    int v;
    qint64 size;
};

// The best known coverings C(v, 6, t) of the La Jolla Covering Repository
// (D. Gordon), for the pools of 10 numbers on: the sizes of pools 10, 11...
// for each t, from its tables of 2022 and 2026. C(20, 6, 3) is the 70 of a
// public note (whole orbits of A5 inside PSL(2, 19) on the projective line
// over GF(19)), one fewer than the tables' 71; the program builds it. The
// Steiner systems among them (31 = S(2,6,31), 77 = S(3,6,22), 130 = S(3,6,26),
// 132 = S(5,6,12)) are optimal.
constexpr int kFirstRecordPool = 10;
constexpr std::array<qint64, 34> kPairCoveringsOfSix{4,  6,  6,  7,  7,  10, 10, 12, 12, 15, 16, 17,
                                                     19, 21, 22, 23, 24, 27, 28, 30, 31, 31, 38, 39,
                                                     40, 42, 47, 50, 51, 54, 55, 59, 63, 65};
constexpr std::array<qint64, 34> kTripleCoveringsOfSix{
        10,  11,  15,  21,  25,  31,  38, 44, 48, 60, 70, 77, 77, 104, 116, 130, 130,
        167, 185, 217, 225, 273, 300, 0,  0,  0,  0,  0,  0,  0,  563, 574, 644, 716};
constexpr std::array<qint64, 17> kQuadrupleCoveringsOfSix{
        20, 32, 41, 66, 80, 117, 152, 188, 236, 325, 382, 484, 580, 716, 784, 992, 1152};
constexpr std::array<qint64, 11> kQuintupleCoveringsOfSix{50,  100,  132,  245,  371, 578,
                                                          808, 1213, 1546, 2167, 2850};

// The best known lotto designs L(v, 6, m, t) of the covering repository's
// lotto tables ("t if m"): every m numbers of the pool meet some ticket in t.
// For 2if6 over 31 to 43 numbers the pool split into five parts, each part's
// pairs covered (Cushing and Stewart, "Lottery designs", exact for 32 to 70
// numbers).
struct LottoRecord
{
    Guarantee g;
    int v;
    qint64 size;
};
constexpr std::array kLottoRecordsOfSix{
        LottoRecord{{4, 5}, 13, 21},  LottoRecord{{4, 5}, 15, 40},  LottoRecord{{4, 5}, 16, 52},
        LottoRecord{{5, 6}, 11, 22},  LottoRecord{{5, 6}, 13, 61},  LottoRecord{{5, 6}, 14, 98},
        LottoRecord{{5, 6}, 15, 142}, LottoRecord{{5, 6}, 16, 223}, LottoRecord{{3, 4}, 39, 264},
        LottoRecord{{2, 6}, 31, 7},   LottoRecord{{2, 6}, 32, 7},   LottoRecord{{2, 6}, 33, 7},
        LottoRecord{{2, 6}, 34, 8},   LottoRecord{{2, 6}, 35, 9},   LottoRecord{{2, 6}, 36, 9},
        LottoRecord{{2, 6}, 37, 10},  LottoRecord{{2, 6}, 38, 11},  LottoRecord{{2, 6}, 39, 11},
        LottoRecord{{2, 6}, 40, 12},  LottoRecord{{2, 6}, 41, 13},  LottoRecord{{2, 6}, 42, 13},
        LottoRecord{{2, 6}, 43, 14},
};

std::optional<qint64> coveringOfSix(int v, int t)
{
    std::span<const qint64> sizes;
    switch (t) {
    case 2:
        sizes = kPairCoveringsOfSix;
        break;
    case 3:
        sizes = kTripleCoveringsOfSix;
        break;
    case 4:
        sizes = kQuadrupleCoveringsOfSix;
        break;
    case 5:
        sizes = kQuintupleCoveringsOfSix;
        break;
    default:
        return std::nullopt;
    }
    const int i = v - kFirstRecordPool;
    if (i < 0 || i >= int(sizes.size()) || sizes[std::size_t(i)] == 0)
        return std::nullopt;
    return sizes[std::size_t(i)];
}

// The best known sizes the searches aim at and spend the record effort on:
// those they reach (or a design gives) with the default effort. A published
// size out of their reach would only spend the effort in vain.
constexpr std::array kAimedOfSix{
        Record{2, 30, 31},  Record{2, 31, 31}, Record{2, 43, 65},  Record{3, 10, 10},
        Record{3, 12, 15},  Record{3, 15, 31}, Record{3, 20, 70},  Record{3, 22, 77},
        Record{3, 26, 130}, Record{4, 12, 41}, Record{4, 15, 117}, Record{5, 12, 132},
};

// Tickets of five numbers: the Steiner systems S(2,5,21), S(2,5,25) and
// S(4,5,11), whose sizes meet the Schönheim bound and are so the least.
constexpr std::array kRecordsOfFive{Record{2, 21, 21}, Record{2, 25, 30}, Record{4, 11, 66}};

// The records of tickets of k numbers; none are kept for other sizes.
std::span<const Record> aimedOf(int k)
{
    switch (k) {
    case kGame6of43.numbersPerTicket:
        return kAimedOfSix;
    case kGame5of31.numbersPerTicket:
        return kRecordsOfFive;
    default:
        return {};
    }
}

} // namespace

qint64 schonheimBound(int v, int k, int t)
{
    qint64 bound = 1;
    for (int i = t - 1; i >= 0; --i)
        bound = ((v - i) * bound + (k - i) - 1) / (k - i);
    return bound;
}

// The bound of a partition into neighbourhoods for "2 if m" (the argument of
// Füredi, Székely and Zubor). Call two numbers of the pool joined when some
// ticket holds both; the wheel keeps "2 if m" exactly when no m numbers of the
// pool are pairwise apart. Take away, one after another, a number x_i of the
// fewest joined numbers among those left, with those joined to it: a set S_i of
// a_i numbers. Each x_i is apart from the x_j before it (it was left), so there
// are at most m - 1 steps, and the a_i add up to v. Every y of S_i is joined
// to at least a_i - 1 of the numbers left at step i (x_i has the fewest), and
// each ticket through y joins it to at most k - 1 numbers, so y stands on at
// least ceil((a_i - 1) / (k - 1)) tickets. The tickets hold b k numbers in
// all, each y counted in its own S_i once: b k >= sum of a_i ceil((a_i - 1) /
// (k - 1)), and b is at least the least such sum over every split of v into at
// most m - 1 parts, divided by k, rounded up.
qint64 neighbourhoodBound(int v, int k, int m)
{
    // least[n]: the least sum over the splits of n numbers into the parts so far.
    constexpr qint64 kNone = std::numeric_limits<qint64>::max() / 2;
    std::vector<qint64> least(std::size_t(v + 1), kNone);
    least[0] = 0;
    for (int part = 1; part < m; ++part) {
        std::vector<qint64> next = least;
        for (int n = 1; n <= v; ++n)
            for (int a = 1; a <= n; ++a)
                if (least[std::size_t(n - a)] < kNone)
                    next[std::size_t(n)] =
                            std::min(next[std::size_t(n)],
                                     least[std::size_t(n - a)] + a * ((a - 1 + k - 2) / (k - 1)));
        least = std::move(next);
    }
    return (least[std::size_t(v)] + k - 1) / k;
}

// The m-subsets of the pool a ticket keeps "t if m" for (those it meets in t
// numbers or more) among the m-subsets that hold `inside` given numbers of the
// ticket and `outside` given numbers off it, over v numbers.
qint64 keptSubsets(int v, int k, Guarantee g, int inside, int outside)
{
    const int m = g.m - inside - outside;
    qint64 kept = 0;
    for (int i = std::max(0, g.t - inside); i <= std::min(k - inside, m); ++i)
        kept += choose(k - inside, i) * choose(v - k - outside, m - i);
    return kept;
}

// The counting bound for "t if m", sharpened point by point. Every m-subset of
// the pool is kept by some ticket, and a ticket keeps K of them: b >= C(v, m) /
// K. Through one number x there are C(v - 1, m - 1) m-subsets; a ticket through
// x keeps at most K1 of them, one off x at most K0 (K1 > K0 for "t if m" with
// m > t). With r_x tickets through x, K1 r_x + K0 (b - r_x) >= C(v - 1, m - 1),
// so r_x >= ceil((C(v - 1, m - 1) - K0 b) / (K1 - K0)), and the r_x add up to
// k b: b is the least for which k b reaches v times that.
qint64 countingBound(int v, int k, Guarantee g)
{
    const qint64 all = choose(v, g.m);
    const qint64 perTicket = keptSubsets(v, k, g, 0, 0);
    qint64 b = std::max<qint64>(1, (all + perTicket - 1) / perTicket);
    const qint64 through = choose(v - 1, g.m - 1);
    const qint64 on = keptSubsets(v, k, g, 1, 0);
    const qint64 off = keptSubsets(v, k, g, 0, 1);
    if (on <= off)
        return b;
    const auto fits = [&](qint64 b) {
        const qint64 needed = std::max<qint64>(0, through - off * b);
        return k * b >= v * ((needed + on - off - 1) / (on - off));
    };
    while (!fits(b))
        ++b;
    return b;
}

qint64 wheelLowerBound(int v, int k, Guarantee g)
{
    if (g.t == g.m)
        return schonheimBound(v, k, g.t);
    const qint64 simple = std::max<qint64>(1, (v - g.m) / (k + 1 - g.t) + 1);
    const qint64 counted = std::max(simple, countingBound(v, k, g));
    if (g.t == 2)
        return std::max(counted, neighbourhoodBound(v, k, g.m));
    return counted;
}

std::optional<qint64> bestKnownSize(int v, int k, Guarantee g)
{
    if (g.t == k)
        return choose(v, k);
    if (k == kGame6of43.numbersPerTicket) {
        if (g.t == g.m)
            return coveringOfSix(v, g.t);
        for (const LottoRecord &r : kLottoRecordsOfSix)
            if (r.g == g && r.v == v)
                return r.size;
        return std::nullopt;
    }
    return aimedSize(v, k, g);
}

std::optional<qint64> aimedSize(int v, int k, Guarantee g)
{
    if (g.t == k)
        return choose(v, k);
    if (g.t != g.m)
        return std::nullopt;
    for (const Record &r : aimedOf(k))
        if (r.t == g.t && r.v == v)
            return r.size;
    return std::nullopt;
}

} // namespace kz::wheels
