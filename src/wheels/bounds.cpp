#include "wheels/bounds.h"

#include "wheels/subsets.h"

#include <algorithm>
#include <array>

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
constexpr std::array kRecords{
        Record{2, 30, 31},  Record{2, 31, 31}, Record{2, 43, 65},  Record{3, 10, 10},
        Record{3, 12, 15},  Record{3, 15, 31}, Record{3, 20, 71},  Record{3, 22, 77},
        Record{3, 26, 130}, Record{4, 12, 41}, Record{4, 15, 117}, Record{5, 12, 132},
};

} // namespace

qint64 schonheimBound(int v, int t)
{
    qint64 bound = 1;
    for (int i = t - 1; i >= 0; --i)
        bound = ((v - i) * bound + (6 - i) - 1) / (6 - i);
    return bound;
}

qint64 wheelLowerBound(int v, Guarantee g)
{
    if (g.t == g.m)
        return schonheimBound(v, g.t);
    return std::max<qint64>(1, (v - g.m) / (7 - g.t) + 1);
}

std::optional<qint64> bestKnownSize(int v, Guarantee g)
{
    if (g.t == 6)
        return choose(v, 6);
    if (g.t != g.m)
        return std::nullopt;
    for (const Record &r : kRecords)
        if (r.t == g.t && r.v == v)
            return r.size;
    return std::nullopt;
}

} // namespace kz::wheels
