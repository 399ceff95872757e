#include "generators/combinationrank.h"

#include <bit>

namespace kz::combos {

namespace {

struct Tables
{
    // before[i][v]: the combinations whose number at place i (0 to 5) is below
    // v while the places before it are fixed, summed from the smallest: the
    // completions of places i + 1 to 5 from the numbers above each u < v.
    std::uint32_t before[6][45] = {};
    constexpr Tables()
    {
        for (int i = 0; i < 6; ++i) {
            std::uint32_t sum = 0;
            for (int v = 1; v <= 44; ++v) {
                before[i][v] = sum;
                if (v <= 43)
                    sum += kBinomials.v[43 - v][5 - i];
            }
        }
    }
};
constexpr Tables kTables;

} // namespace

std::uint32_t rankOf(const int (&n)[6])
{
    std::uint32_t rank = 0;
    int previous = 0;
    for (int i = 0; i < 6; ++i) {
        rank += kTables.before[i][n[i]] - kTables.before[i][previous + 1];
        previous = n[i];
    }
    return rank;
}

std::uint32_t rankOf(NumberMask mask)
{
    int n[6];
    for (int &v : n) {
        v = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return rankOf(n);
}

void numbersAt(std::uint32_t rank, int (&n)[6])
{
    int v = 1;
    for (int i = 0; i < 6; ++i) {
        for (;;) {
            const std::uint32_t completions = kBinomials.v[43 - v][5 - i];
            if (rank < completions)
                break;
            rank -= completions;
            ++v;
        }
        n[i] = v++;
    }
}

NumberMask maskAt(std::uint32_t rank)
{
    int n[6];
    numbersAt(rank, n);
    NumberMask mask = 0;
    for (int v : n)
        mask |= NumberMask(1) << v;
    return mask;
}

std::uint32_t startBegin(int s)
{
    return s < 1 ? 0 : s > 39 ? kCount : kTables.before[0][s];
}

std::uint32_t startEnd(int s)
{
    return startBegin(s + 1);
}

} // namespace kz::combos
