// The counts and statistics of the detailed fairness tests.
#include "stats/fairnessstatistics.h"

#include <boost/math/distributions/geometric.hpp>
#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>

namespace kz {

namespace {

// The most numbers a mask holds.
constexpr int kMaskBits = std::numeric_limits<NumberMask>::digits;

// The numbers of a mask, ascending; returns how many there are.
int numbersOf(NumberMask mask, int *out)
{
    int n = 0;
    while (mask) {
        out[n++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return n;
}

// The index of the pair (a, b) is pairBase(a) + b: the pairs (i, j) with
// i < a come first, N - i of them for each i.
int pairBase(int highest, int a)
{
    return (a - 1) * (2 * highest - a) / 2 - a - 1;
}

template<size_t Bins, typename Count>
double binned(const std::array<Count, Bins> &observed, const Shares<Bins> &shares)
{
    double total = 0;
    for (const Count o : observed)
        total += double(o);
    if (total == 0)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < Bins; ++i) {
        const double expected = total * shares[i];
        const double d = double(observed[i]) - expected;
        sum += d * d / expected;
    }
    return sum;
}

Shares<kGapBins> gapSharesOf(const Game &game)
{
    // Boost's geometric law counts the failures before the first success:
    // a waiting time of g draws is g - 1 failures.
    const boost::math::geometric_distribution<double> law(double(game.numbersPerTicket) /
                                                          game.highestNumber);
    Shares<kGapBins> s{};
    for (int g = 1; g < kGapBins; ++g)
        s[size_t(g - 1)] = boost::math::pdf(law, g - 1);
    s[kGapBins - 1] = boost::math::cdf(boost::math::complement(law, kGapBins - 2));
    return s;
}

Shares<kRepeatBins> repeatSharesOf(const Game &game)
{
    const unsigned k = unsigned(game.numbersPerTicket);
    const boost::math::hypergeometric_distribution<double> law(k, k, unsigned(game.highestNumber));
    Shares<kRepeatBins> s{};
    for (int j = 0; j < kRepeatBins - 1; ++j) {
        s[size_t(j)] = boost::math::pdf(law, unsigned(j));
    }
    // The upper tail summed directly rather than as 1 - below, so that it
    // keeps its digits.
    double tail = 0;
    for (unsigned j = kRepeatBins - 1; j <= k; ++j)
        tail += boost::math::pdf(law, j);
    s[kRepeatBins - 1] = tail;
    return s;
}

// The shares of a law, worked out once for each game: the program's games
// when first asked, any other (a test's) when first seen, kept while the
// program runs so that the references stay valid.
template<typename Table>
const Table &sharesFor(const Game &game, Table (*sharesOf)(const Game &))
{
    const auto same = [&game](const Game &other) {
        return other == game && other.highestNumber == game.highestNumber &&
               other.numbersPerTicket == game.numbersPerTicket;
    };
    static const std::array<Table, kGames.size()> known = [sharesOf] {
        std::array<Table, kGames.size()> all{};
        for (size_t i = 0; i < kGames.size(); ++i)
            all[i] = sharesOf(*kGames[i]);
        return all;
    }();
    for (size_t i = 0; i < kGames.size(); ++i) {
        if (same(*kGames[i]))
            return known[i];
    }
    static std::mutex mutex;
    static std::deque<std::pair<Game, Table>> others;
    const std::lock_guard lock(mutex);
    for (const auto &[other, table] : others) {
        if (same(other))
            return table;
    }
    return others.emplace_back(game, sharesOf(game)).second;
}

} // namespace

int pairIndex(const Game &game, int a, int b)
{
    return pairBase(game.highestNumber, a) + b;
}

std::pair<int, int> pairNumbers(const Game &game, int index)
{
    const int highest = game.highestNumber;
    int a = 1;
    while (a < highest - 1 && pairBase(highest, a + 1) + a + 2 <= index)
        ++a;
    return {a, index - pairBase(highest, a)};
}

NumberCounts mainCounts(const std::vector<NumberMask> &mains)
{
    NumberCounts counts{};
    for (const NumberMask m : mains) {
        int n[kMaskBits];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i) {
            if (n[i] < int(counts.size()))
                ++counts[size_t(n[i])];
        }
    }
    return counts;
}

NumberCounts bonusCounts(const Game &game, const std::vector<int> &bonuses)
{
    NumberCounts counts{};
    for (const int b : bonuses) {
        if (b >= 1 && b <= game.highestNumber)
            ++counts[size_t(b)];
    }
    return counts;
}

PairCounts pairCounts(const Game &game, const std::vector<NumberMask> &mains)
{
    const int highest = game.highestNumber;
    // Only the game's numbers 1 to N make pairs.
    const NumberMask numbers = ((NumberMask(1) << highest) - 1) << 1;
    PairCounts counts{};
    for (const NumberMask m : mains) {
        int n[kMaskBits];
        const int k = numbersOf(m & numbers, n);
        for (int i = 0; i < k; ++i) {
            const int base = pairBase(highest, n[i]);
            for (int j = i + 1; j < k; ++j)
                ++counts[size_t(base + n[j])];
        }
    }
    return counts;
}

GapCounts gapCounts(const std::vector<NumberMask> &mains)
{
    GapCounts counts{};
    std::array<int, kMaskBits> last{}; // position of the last appearance, 0 for none yet
    int position = 0;
    for (const NumberMask m : mains) {
        ++position;
        int n[kMaskBits];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i) {
            int &seen = last[size_t(n[i])];
            if (seen > 0)
                ++counts[size_t(std::min(position - seen, kGapBins) - 1)];
            seen = position;
        }
    }
    return counts;
}

RepeatCounts repeatCounts(const std::vector<NumberMask> &mains)
{
    RepeatCounts counts{};
    for (size_t i = 1; i < mains.size(); ++i) {
        const int shared = std::popcount(mains[i] & mains[i - 1]);
        ++counts[size_t(std::min(shared, kRepeatBins - 1))];
    }
    return counts;
}

double meanMainSum(const std::vector<NumberMask> &mains)
{
    if (mains.empty())
        return 0;
    long long total = 0;
    for (const NumberMask m : mains) {
        int n[kMaskBits];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i)
            total += n[i];
    }
    return double(total) / double(mains.size());
}

double equalCountsStatistic(const Game &game, const NumberCounts &counts, double expected)
{
    if (expected <= 0)
        return 0;
    double sum = 0;
    for (int n = 1; n <= game.highestNumber; ++n) {
        const double d = counts[size_t(n)] - expected;
        sum += d * d / expected;
    }
    return sum;
}

double pairStatistic(const Game &game, const PairCounts &counts, int draws)
{
    if (draws <= 0)
        return 0;
    const double expected = double(game.pairsPerDraw()) * draws / game.pairCount();
    const int pairs = game.pairCount();
    double sum = 0;
    for (int i = 0; i < pairs; ++i) {
        const double d = counts[size_t(i)] - expected;
        sum += d * d;
    }
    return sum / expected;
}

double binnedStatistic(const GapCounts &observed, const Shares<kGapBins> &shares)
{
    return binned(observed, shares);
}

double binnedStatistic(const RepeatCounts &observed, const Shares<kRepeatBins> &shares)
{
    return binned(observed, shares);
}

double sumStatistic(const Game &game, double meanSum, int draws)
{
    if (draws <= 0)
        return 0;
    return (meanSum - sumMean(game)) / std::sqrt(sumVariance(game) / draws);
}

const Shares<kGapBins> &gapShares(const Game &game)
{
    return sharesFor(game, gapSharesOf);
}

const Shares<kRepeatBins> &repeatShares(const Game &game)
{
    return sharesFor(game, repeatSharesOf);
}

} // namespace kz
