#pragma once

#include "base/game.h"
#include "base/numbertext.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kz {

// How many draws share `fewest` or more numbers with a combination, from the
// draws holding each of its subsets. With N(t) the sum, over the t-subsets of
// the combination, of the draws holding each, a draw sharing j numbers adds
// C(j, t) to N(t); the weights (-1)^(t - fewest) C(t - 1, fewest - 1) give 1
// for j of `fewest` or more and 0 below (for three: N(3) - 3 N(4) + 6 N(5) -
// 10 N(6) + 15 N(7)).
constexpr int winWeight(int t, int fewest)
{
    if (t < fewest)
        return 0;
    const std::int64_t c = binomialCount(t - 1, fewest - 1);
    return int((t - fewest) % 2 ? -c : c);
}

// The draws of a game's main numbers (as bits 1 to the highest number)
// counted by subset: for every set of one to one fewer than a ticket's
// numbers, how many draws hold it, by the subset's colex place
// (combos::subsetPlace); the draws themselves stand for the whole sets.
class SubsetCounts
{
public:
    // Whole::Kept keeps the draws for drawsEqualTo and winCountOf; a pass
    // that takes the whole sets from the draws themselves needs them not.
    enum class Whole { Kept, NotKept };
    // The counts made on up to that many threads: the draws in parts of at
    // least partDraws, one a thread, each part into counts of its own, the
    // counts summed (fewer draws are counted on the calling thread alone).
    static constexpr size_t kPartDraws = 131072;
    SubsetCounts(const std::vector<NumberMask> &draws, const Game &game, int threads = 1,
                 Whole whole = Whole::Kept, size_t partDraws = kPartDraws);

    // The counts of these draws: kept from one call to the next, and counted
    // on from the kept ones when the draws only gain a few at the end (a walk
    // forward over a history).
    static constexpr size_t kMaxExtension = 128;
    static std::shared_ptr<const SubsetCounts> of(const std::vector<NumberMask> &draws,
                                                  const Game &game);

    // The counts of the k-subsets (k from 1 to one fewer than a ticket's
    // numbers), by colex place.
    const std::vector<std::uint32_t> &ofSize(int k) const { return m_counts[k]; }
    // The draws equal to a whole set of numbers.
    int drawsEqualTo(NumberMask whole) const;
    size_t draws() const { return m_draws; }
    const Game &game() const { return *m_game; }

    // The win count of a ticket (its numbers ascending): the draws sharing the
    // fewest numbers of a prize or more, at a cost that does not grow with
    // the draws.
    int winCountOf(const int *n) const;

    // Counts one more draw in.
    void add(NumberMask draw);

private:
    const Game *m_game;
    std::vector<std::uint32_t> m_counts[kMaxTicketNumbers];
    size_t m_draws = 0;
    bool m_wholeKept = true;
    // The draws equal to each whole set (where kept).
    std::unordered_map<NumberMask, std::uint32_t> m_whole;
};

} // namespace kz
