#include "generators/subsetcounts.h"

#include "base/parallel.h"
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

#if defined(__GNUC__) || defined(__clang__)
#define KZ_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define KZ_ALWAYS_INLINE inline
#endif

// Counts every proper subset of each draw (Highest 0), or only those whose
// largest number is Highest. The subsets are taken in ascending order of
// their places among the draw's numbers (below Highest), so that the colex
// place of each is that of the subset without its largest number, already
// known, plus one term. The subsets with the largest number x take the
// places from C(x - 1, k) up to C(x, k), apart from all others.
KZ_ALWAYS_INLINE void countSubsetsOf(const NumberMask *draws, size_t count, int size, int highest,
                                     std::uint32_t *const *counts)
{
    const NumberMask below = highest ? (NumberMask(1) << highest) - 1 : ~NumberMask(0);
    for (size_t d = 0; d < count; ++d) {
        if (highest && !((draws[d] >> highest) & 1))
            continue;
        NumberMask mask = draws[d] & below;
        const int numbers = highest ? std::popcount(mask) : size;
        int n[kMaxTicketNumbers];
        for (int i = 0; i < numbers; ++i) {
            n[i] = std::countr_zero(mask);
            mask &= mask - 1;
        }
        std::uint32_t place[1u << kMaxTicketNumbers];
        place[0] = 0;
        if (!highest) {
            for (unsigned subset = 1; subset + 1 < (1u << size); ++subset) {
                const int top = std::bit_width(subset) - 1;
                const int k = std::popcount(subset);
                place[subset] = place[subset & ~(1u << top)] + combos::kBinomials.v[n[top] - 1][k];
                ++counts[k][place[subset]];
            }
            continue;
        }
        // With the largest number x: the subsets of the numbers below it,
        // and x above them (the whole draw left out).
        const unsigned end = 1u << numbers;
        for (unsigned subset = 0; subset < end; ++subset) {
            const int k = std::popcount(subset);
            if (subset) {
                const int top = std::bit_width(subset) - 1;
                place[subset] = place[subset & ~(1u << top)] + combos::kBinomials.v[n[top] - 1][k];
            }
            if (k + 1 < size)
                ++counts[k + 1][place[subset] + combos::kBinomials.v[highest - 1][k + 1]];
        }
    }
}

using CountSubsets = void (*)(const NumberMask *, size_t, int, int, std::uint32_t *const *);

void countAnywhere(const NumberMask *draws, size_t count, int size, int highest,
                   std::uint32_t *const *counts)
{
    countSubsetsOf(draws, count, size, highest, counts);
}

// On x86-64 the loop is made a second time for processors with a popcount
// instruction (the package is built for any), chosen once at run time.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define KZ_POPCNT_CHOSEN_AT_RUN_TIME 1
__attribute__((target("popcnt"))) void countWithPopcnt(const NumberMask *draws, size_t count,
                                                       int size, int highest,
                                                       std::uint32_t *const *counts)
{
    countSubsetsOf(draws, count, size, highest, counts);
}
#endif

CountSubsets chosenCount()
{
    static const CountSubsets chosen = [] {
#ifdef KZ_POPCNT_CHOSEN_AT_RUN_TIME
        __builtin_cpu_init();
        if (__builtin_cpu_supports("popcnt"))
            return &countWithPopcnt;
#endif
        return &countAnywhere;
    }();
    return chosen;
}

// Draws beyond which the counting is shared by the threads given: each
// largest number of a subset is one piece of work, its counts apart from
// every other's.
constexpr size_t kDrawsOnOneThread = 16384;

} // namespace

SubsetCounts::SubsetCounts(const std::vector<NumberMask> &draws, const Game &game, int threads,
                           Whole whole)
    : m_game(&game)
    , m_draws(draws.size())
    , m_wholeKept(whole == Whole::Kept)
{
    std::uint32_t *counts[kMaxTicketNumbers] = {};
    for (int k = 1; k < game.numbersPerTicket && k < kMaxTicketNumbers; ++k) {
        m_counts[k].resize(combos::binomial(game.highestNumber, k));
        counts[k] = m_counts[k].data();
    }
    const int size = game.numbersPerTicket;
    if (threads <= 1 || draws.size() <= kDrawsOnOneThread) {
        chosenCount()(draws.data(), draws.size(), size, 0, counts);
    } else {
        // The largest numbers in descending order: the largest ones have the
        // most subsets below them.
        const int highestNumber = game.highestNumber;
        runShared(threads, highestNumber, [&](int i) {
            chosenCount()(draws.data(), draws.size(), size, highestNumber - i, counts);
        });
    }
    if (m_wholeKept) {
        m_whole.reserve(draws.size());
        for (NumberMask d : draws)
            ++m_whole[d];
    }
}

void SubsetCounts::add(NumberMask draw)
{
    std::uint32_t *counts[kMaxTicketNumbers] = {};
    for (int k = 1; k < m_game->numbersPerTicket && k < kMaxTicketNumbers; ++k)
        counts[k] = m_counts[k].data();
    chosenCount()(&draw, 1, m_game->numbersPerTicket, 0, counts);
    if (m_wholeKept)
        ++m_whole[draw];
    ++m_draws;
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
    const auto at = m_whole.find(whole);
    return at == m_whole.end() ? 0 : int(at->second);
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
