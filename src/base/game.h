#pragma once

// The sizes of the game: six numbers of 43 and a bonus, five prize tiers,
// 200 yen a ticket. Rules take them from here rather than from literals of
// their own, so that another game can take their place in one spot.

#include <array>

namespace kz {

inline constexpr int kTiers = 5;

// Of all 6,096,454 ways to pick six of 43 numbers, how many win each tier
// against one draw: all six; five and the bonus; five of the six and one of
// the 36 numbers that are neither drawn nor the bonus; four and two of the 37
// undrawn; three and three of the 37.
inline constexpr std::array<int, kTiers> kTierWays{1, 6, 216, 9990, 155400};
inline constexpr int kAllCombinations = 6096454;

// The price of one ticket, in yen.
inline constexpr int kTicketYen = 200;

} // namespace kz
