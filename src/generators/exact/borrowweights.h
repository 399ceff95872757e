#pragma once

#include "base/numbertext.h"
#include "generators/subsetcounts.h"
#include "history/drawhistory.h"

#include <cstdint>
#include <vector>

namespace kz {

// How likely amazing random's making is to give each combination, before its
// test against the recent draws: a past draw and a count a of one to all but
// one of the game's numbers are chosen (again while the draw has fewer than a different numbers), a
// of the draw's numbers are taken at random places, and the rest are drawn from the other numbers.
// The weights are relative: only their ratios matter.
class BorrowWeights
{
public:
    // Lines that are not a ticket's count of different numbers are weighed one
    // by one; beyond
    // this many different ones the weights are out of reach.
    static constexpr int kMaxUnevenLines = 16;

    explicit BorrowWeights(const DrawHistory &history);
    bool withinReach() const { return m_reach; }
    // The numbers some draw can lend: a combination holding none is never made.
    NumberMask lendable() const { return m_lendable; }
    // Relative weight of a combination (0 when it is never made).
    double weight(NumberMask c) const;

private:
    const Game *m_game;
    // Draws of the game's count of different numbers: how many hold each
    // subset of one to all but one of them.
    SubsetCounts m_counts;
    struct Lent
    {
        NumberMask set;
        double chance;
    };
    struct Uneven
    {
        std::vector<Lent> lent[kMaxTicketNumbers]; // the sets of each size and their chance
        std::uint32_t lines = 0;
    };
    std::vector<Uneven> m_uneven;
    NumberMask m_lendable = 0;
    bool m_reach = true;
};

} // namespace kz
