// The counts and statistics of the detailed fairness tests.
#include "stats/fairnessstatistics.h"

#include <boost/math/distributions/geometric.hpp>
#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace kz {

namespace {

// The numbers of a mask, ascending; returns how many there are (at most 43).
int numbersOf(NumberMask mask, int *out)
{
    int n = 0;
    while (mask) {
        out[n++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return n;
}

struct PairTable
{
    std::array<std::array<short, kBallCount + 1>, kBallCount + 1> index{};
    std::array<std::pair<int, int>, kPairCount> numbers{};
    PairTable()
    {
        int at = 0;
        for (int a = 1; a <= kBallCount; ++a) {
            for (int b = a + 1; b <= kBallCount; ++b) {
                index[size_t(a)][size_t(b)] = short(at);
                numbers[size_t(at)] = {a, b};
                ++at;
            }
        }
    }
};

const PairTable &pairTable()
{
    static const PairTable table;
    return table;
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

} // namespace

int pairIndex(int a, int b)
{
    return pairTable().index[size_t(a)][size_t(b)];
}

std::pair<int, int> pairNumbers(int index)
{
    return pairTable().numbers[size_t(index)];
}

NumberCounts mainCounts(const std::vector<NumberMask> &mains)
{
    NumberCounts counts{};
    for (const NumberMask m : mains) {
        int n[kBallCount];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i)
            ++counts[size_t(n[i])];
    }
    return counts;
}

NumberCounts bonusCounts(const std::vector<int> &bonuses)
{
    NumberCounts counts{};
    for (const int b : bonuses) {
        if (b >= 1 && b <= kBallCount)
            ++counts[size_t(b)];
    }
    return counts;
}

PairCounts pairCounts(const std::vector<NumberMask> &mains)
{
    const PairTable &table = pairTable();
    PairCounts counts{};
    for (const NumberMask m : mains) {
        int n[kBallCount];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i) {
            const auto &row = table.index[size_t(n[i])];
            for (int j = i + 1; j < k; ++j)
                ++counts[size_t(row[size_t(n[j])])];
        }
    }
    return counts;
}

GapCounts gapCounts(const std::vector<NumberMask> &mains)
{
    GapCounts counts{};
    std::array<int, kBallCount + 1> last{}; // position of the last appearance, 0 for none yet
    int position = 0;
    for (const NumberMask m : mains) {
        ++position;
        int n[kBallCount];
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
        int n[kBallCount];
        const int k = numbersOf(m, n);
        for (int i = 0; i < k; ++i)
            total += n[i];
    }
    return double(total) / double(mains.size());
}

double equalCountsStatistic(const NumberCounts &counts, double expected)
{
    if (expected <= 0)
        return 0;
    double sum = 0;
    for (int n = 1; n <= kBallCount; ++n) {
        const double d = counts[size_t(n)] - expected;
        sum += d * d / expected;
    }
    return sum;
}

double pairStatistic(const PairCounts &counts, int draws)
{
    if (draws <= 0)
        return 0;
    const double expected = double(kPairsPerDraw) * draws / kPairCount;
    double sum = 0;
    for (const int c : counts) {
        const double d = c - expected;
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

double sumStatistic(double meanSum, int draws)
{
    if (draws <= 0)
        return 0;
    return (meanSum - kSumMean) / std::sqrt(kSumVariance / draws);
}

const Shares<kGapBins> &gapShares()
{
    static const Shares<kGapBins> shares = [] {
        // Boost's geometric law counts the failures before the first success:
        // a waiting time of g draws is g - 1 failures.
        const boost::math::geometric_distribution<double> law(double(kMainCount) / kBallCount);
        Shares<kGapBins> s{};
        for (int g = 1; g < kGapBins; ++g)
            s[size_t(g - 1)] = boost::math::pdf(law, g - 1);
        s[kGapBins - 1] = boost::math::cdf(boost::math::complement(law, kGapBins - 2));
        return s;
    }();
    return shares;
}

const Shares<kRepeatBins> &repeatShares()
{
    static const Shares<kRepeatBins> shares = [] {
        const boost::math::hypergeometric_distribution<double> law(kMainCount, kMainCount,
                                                                   kBallCount);
        Shares<kRepeatBins> s{};
        for (int k = 0; k < kRepeatBins - 1; ++k) {
            s[size_t(k)] = boost::math::pdf(law, unsigned(k));
        }
        // The upper tail summed directly rather than as 1 - below, so that it
        // keeps its digits.
        double tail = 0;
        for (int k = kRepeatBins - 1; k <= kMainCount; ++k)
            tail += boost::math::pdf(law, unsigned(k));
        s[kRepeatBins - 1] = tail;
        return s;
    }();
    return shares;
}

} // namespace kz
