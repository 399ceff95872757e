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

// Counts every proper subset of each draw. The subsets are taken in
// ascending order of their places among the draw's numbers, so that the colex
// place of each is that of the subset without its largest number, already
// known, plus one term.
KZ_ALWAYS_INLINE void countSubsetsOf(const NumberMask *draws, size_t count, int size,
                                     std::uint32_t *const *counts)
{
    for (size_t d = 0; d < count; ++d) {
        NumberMask mask = draws[d];
        int n[kMaxTicketNumbers];
        for (int i = 0; i < size; ++i) {
            n[i] = std::countr_zero(mask);
            mask &= mask - 1;
        }
        std::uint32_t place[1u << kMaxTicketNumbers];
        place[0] = 0;
        for (unsigned subset = 1; subset + 1 < (1u << size); ++subset) {
            const int top = std::bit_width(subset) - 1;
            const int k = std::popcount(subset);
            place[subset] = place[subset & ~(1u << top)] + combos::kBinomials.v[n[top] - 1][k];
            ++counts[k][place[subset]];
        }
    }
}

using CountSubsets = void (*)(const NumberMask *, size_t, int, std::uint32_t *const *);

void countAnywhere(const NumberMask *draws, size_t count, int size, std::uint32_t *const *counts)
{
    countSubsetsOf(draws, count, size, counts);
}

// On x86-64 the loop is made a second time for processors with a popcount
// instruction (the package is built for any), chosen once at run time.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define KZ_POPCNT_CHOSEN_AT_RUN_TIME 1
__attribute__((target("popcnt"))) void countWithPopcnt(const NumberMask *draws, size_t count,
                                                       int size, std::uint32_t *const *counts)
{
    countSubsetsOf(draws, count, size, counts);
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

// The most memory the counts of the parts take beside the counts themselves.
constexpr size_t kPartsBytes = size_t(64) << 20;

} // namespace

SubsetCounts::SubsetCounts(const std::vector<NumberMask> &draws, const Game &game, int threads,
                           Whole whole, size_t partDraws)
    : m_game(&game)
    , m_draws(draws.size())
    , m_wholeKept(whole == Whole::Kept)
{
    std::uint32_t *counts[kMaxTicketNumbers] = {};
    // Where the counts of each size begin among the counts of all sizes.
    size_t offset[kMaxTicketNumbers + 1] = {};
    for (int k = 1; k < game.numbersPerTicket && k < kMaxTicketNumbers; ++k) {
        m_counts[k].resize(combos::binomial(game.highestNumber, k));
        counts[k] = m_counts[k].data();
        offset[k + 1] = offset[k] + m_counts[k].size();
    }
    const int size = game.numbersPerTicket;
    // As many parts as threads, each of enough draws, their own counts
    // within a bound of memory.
    const size_t tableBytes = offset[size] * sizeof(std::uint32_t);
    const size_t parts =
            std::min({size_t(std::max(threads, 1)), draws.size() / std::max<size_t>(partDraws, 1),
                      1 + kPartsBytes / std::max<size_t>(tableBytes, 1)});
    if (parts <= 1) {
        chosenCount()(draws.data(), draws.size(), size, counts);
    } else {
        // Each part of the draws counted into counts of its own (the first
        // into these), then the counts summed stretch by stretch.
        std::vector<std::vector<std::uint32_t>> own(parts - 1);
        runShared(threads, int(parts), [&](int p) {
            std::uint32_t *into[kMaxTicketNumbers] = {};
            if (p == 0) {
                std::copy(std::begin(counts), std::end(counts), std::begin(into));
            } else {
                std::vector<std::uint32_t> &mine = own[size_t(p - 1)];
                mine.assign(offset[size], 0);
                for (int k = 1; k < size; ++k)
                    into[k] = mine.data() + offset[k];
            }
            const size_t from = draws.size() * size_t(p) / parts;
            const size_t to = draws.size() * size_t(p + 1) / parts;
            chosenCount()(draws.data() + from, to - from, size, into);
        });
        const size_t all = offset[size];
        const int stretches = int(std::min<size_t>(size_t(threads) * 4, all / 4096 + 1));
        runShared(threads, stretches, [&](int i) {
            const size_t from = all * size_t(i) / size_t(stretches);
            const size_t to = all * size_t(i + 1) / size_t(stretches);
            for (int k = 1; k < size; ++k) {
                const size_t lo = std::max(from, offset[k]), hi = std::min(to, offset[k + 1]);
                for (const std::vector<std::uint32_t> &mine : own)
                    for (size_t j = lo; j < hi; ++j)
                        counts[k][j - offset[k]] += mine[j];
            }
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
    chosenCount()(&draw, 1, m_game->numbersPerTicket, counts);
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
