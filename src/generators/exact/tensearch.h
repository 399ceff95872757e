#pragma once

#include "base/numbertext.h"
#include "base/random.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kz {

// The search for ten combinations that fit together: one from each of ten
// groups (fixed start numbers), or one from each of ten different groups
// (start numbers that only have to differ), no two sharing more than
// maxCommon numbers. It backtracks over the groups, the one with the fewest
// candidates left first, and keeps for every open group only the candidates
// that fit beside those chosen, so that it either finds ten or shows that
// none exist; its work (candidates looked at) is bounded, never its time.
struct TenSearch
{
    enum Kind { Found, Impossible, Undecided };
    Kind kind = Impossible;
    NumberMask made[10] = {};
    int group[10] = {}; // the group of each, ascending for ten different groups
    std::uint64_t work = 0;
};

// The work that decides every search of the generators on a history of real
// size many times over.
constexpr std::uint64_t kTenSearchWork = 40'000'000;

// everyGroup: groups holds ten groups and made[k] comes from group k.
// Otherwise ten of the groups are used, one combination each. The random
// source picks where each group's candidates are begun, so the same seed
// gives the same ten.
TenSearch searchTen(const std::vector<std::span<const NumberMask>> &groups, bool everyGroup,
                    int maxCommon, RandomSource &rnd, std::uint64_t workBound = kTenSearchWork);

// Whether two combinations share at most maxCommon (0 to 5) numbers.
inline bool fitsBeside(NumberMask a, NumberMask b, int maxCommon)
{
    NumberMask shared = a & b;
    for (int i = 0; i < maxCommon && shared; ++i)
        shared &= shared - 1;
    return shared == 0;
}

} // namespace kz
