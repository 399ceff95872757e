#include "generators/subsetcounts.h"

#include "generators/combinationrank.h"

#include <algorithm>
#include <bit>
#include <mutex>

namespace kz {

namespace {

// The subsets of k of the first `size` places of a ticket, places ascending.
struct PlaceSets
{
    // The most subsets of one size: C(7, 3) for tickets of up to seven numbers.
    static constexpr int kMost = int(binomialCount(kMaxTicketNumbers, kMaxTicketNumbers / 2));
    int count[kMaxTicketNumbers + 1][kMaxTicketNumbers + 1] = {};
    signed char at[kMaxTicketNumbers + 1][kMaxTicketNumbers + 1][kMost][kMaxTicketNumbers] = {};
    constexpr PlaceSets()
    {
        for (int size = 1; size <= kMaxTicketNumbers; ++size)
            for (unsigned places = 1; places < (1u << size); ++places) {
                const int k = std::popcount(places);
                int j = 0;
                for (int i = 0; i < size; ++i)
                    if (places & (1u << i))
                        at[size][k][count[size][k]][j++] = static_cast<signed char>(i);
                ++count[size][k];
            }
    }
};
constexpr PlaceSets kPlaceSets;

// N(k): the counts of the k-subsets of the numbers n[0] to n[size - 1],
// summed.
long long subsetSum(const std::vector<std::uint32_t> &counts, const int *n, int size, int k)
{
    long long sum = 0;
    for (int s = 0; s < kPlaceSets.count[size][k]; ++s) {
        const signed char *places = kPlaceSets.at[size][k][s];
        std::uint32_t place = 0;
        for (int j = 0; j < k; ++j)
            place += combos::kBinomials.v[n[places[j]] - 1][j + 1];
        sum += counts[place];
    }
    return sum;
}

// Counts every proper subset of a draw. The subsets are taken in ascending
// order of their places among the draw's numbers, so that the colex place of
// each is that of the subset without its largest number, already known, plus
// one term.
void countSubsets(NumberMask mask, int size, std::vector<std::uint32_t> *counts)
{
    int n[kMaxTicketNumbers];
    for (int i = 0; i < size; ++i) {
        n[i] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    std::uint32_t place[1u << kMaxTicketNumbers];
    place[0] = 0;
    for (unsigned subset = 1; subset + 1 < (1u << size); ++subset) {
        const int highest = std::bit_width(subset) - 1;
        const int k = std::popcount(subset);
        place[subset] = place[subset & ~(1u << highest)] + combos::kBinomials.v[n[highest] - 1][k];
        ++counts[k][place[subset]];
    }
}

} // namespace

SubsetCounts::SubsetCounts(const std::vector<NumberMask> &draws, const Game &game)
    : m_game(&game)
    , m_whole(draws)
{
    for (int k = 1; k < game.numbersPerTicket && k < kMaxTicketNumbers; ++k)
        m_counts[k].resize(combos::binomial(game.highestNumber, k));
    for (NumberMask mask : draws)
        countSubsets(mask, game.numbersPerTicket, m_counts);
    std::sort(m_whole.begin(), m_whole.end());
}

void SubsetCounts::add(NumberMask draw)
{
    countSubsets(draw, m_game->numbersPerTicket, m_counts);
    m_whole.insert(std::upper_bound(m_whole.begin(), m_whole.end(), draw), draw);
}

std::shared_ptr<const SubsetCounts> SubsetCounts::of(const std::vector<NumberMask> &draws,
                                                     const Game &game)
{
    static std::mutex lock;
    static std::vector<NumberMask> key;
    static std::shared_ptr<const SubsetCounts> kept;
    const std::lock_guard<std::mutex> guard(lock);
    if (kept && kept->game() == game && draws == key)
        return kept;
    const bool extends = kept && kept->game() == game && draws.size() > key.size() &&
                         draws.size() - key.size() <= kMaxExtension &&
                         std::equal(key.cbegin(), key.cend(), draws.cbegin());
    if (extends) {
        // Nothing else holds the kept counts: counted on in place.
        std::shared_ptr<SubsetCounts> grown = kept.use_count() == 1
                                                      ? std::const_pointer_cast<SubsetCounts>(kept)
                                                      : std::make_shared<SubsetCounts>(*kept);
        kept.reset();
        for (size_t j = key.size(); j < draws.size(); ++j)
            grown->add(draws[j]);
        kept = std::move(grown);
    } else {
        kept.reset(); // the old counts go before the new ones are made
        kept = std::make_shared<const SubsetCounts>(draws, game);
    }
    key = draws;
    return kept;
}

int SubsetCounts::drawsEqualTo(NumberMask whole) const
{
    const auto [lo, hi] = std::equal_range(m_whole.begin(), m_whole.end(), whole);
    return int(hi - lo);
}

int SubsetCounts::winCountOf(const int *n) const
{
    const int size = m_game->numbersPerTicket;
    const int fewest = m_game->fewestPrizeNumbers();
    // A draw sharing t numbers adds C(t, t - 1) = t to N(t - 1): below that,
    // the sums of the larger subsets are zero.
    long long wins = 0, previous = 0;
    for (int t = fewest; t <= size; ++t) {
        if (t > fewest && previous < t)
            break;
        long long sum = 0;
        if (t < size) {
            sum = subsetSum(m_counts[t], n, size, t);
        } else {
            NumberMask mask = 0;
            for (int i = 0; i < size; ++i)
                mask |= NumberMask(1) << n[i];
            sum = drawsEqualTo(mask);
        }
        wins += winWeight(t, fewest) * sum;
        previous = sum;
    }
    return int(wins);
}

} // namespace kz
