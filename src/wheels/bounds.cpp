#include "wheels/bounds.h"

#include "wheels/subsets.h"

#include <algorithm>
#include <array>
#include <span>

namespace kz::wheels {

namespace {

struct Record
{
    int t;
    int v;
    qint64 size;
};

// The best known coverings C(v, 6, t) of the La Jolla Covering Repository
// for the pools a player is likely to wheel; the Steiner systems among them
// (31 = S(2,6,31), 77 = S(3,6,22), 130 = S(3,6,26), 132 = S(5,6,12)) and 15
// for twelve numbers are optimal, 65 for 43 numbers meets the Schönheim bound.
constexpr std::array kRecordsOfSix{
        Record{2, 30, 31},  Record{2, 31, 31}, Record{2, 43, 65},  Record{3, 10, 10},
        Record{3, 12, 15},  Record{3, 15, 31}, Record{3, 20, 71},  Record{3, 22, 77},
        Record{3, 26, 130}, Record{4, 12, 41}, Record{4, 15, 117}, Record{5, 12, 132},
};

// Tickets of five numbers: the Steiner systems S(2,5,21), S(2,5,25) and
// S(4,5,11), whose sizes meet the Schönheim bound and are so the least.
constexpr std::array kRecordsOfFive{Record{2, 21, 21}, Record{2, 25, 30}, Record{4, 11, 66}};

// The records of tickets of k numbers; none are kept for other sizes.
std::span<const Record> recordsOf(int k)
{
    switch (k) {
    case kGame6of43.numbersPerTicket:
        return kRecordsOfSix;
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

qint64 wheelLowerBound(int v, int k, Guarantee g)
{
    if (g.t == g.m)
        return schonheimBound(v, k, g.t);
    return std::max<qint64>(1, (v - g.m) / (k + 1 - g.t) + 1);
}

std::optional<qint64> bestKnownSize(int v, int k, Guarantee g)
{
    if (g.t == k)
        return choose(v, k);
    if (g.t != g.m)
        return std::nullopt;
    for (const Record &r : recordsOf(k))
        if (r.t == g.t && r.v == v)
            return r.size;
    return std::nullopt;
}

} // namespace kz::wheels
