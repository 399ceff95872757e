#pragma once

// The counts and statistics of the detailed fairness tests, over plain lists
// of draws: the main numbers of each draw as a mask, oldest first. The same
// functions score the real history and every simulated one, so the two are
// always measured alike.

#include "base/numbertext.h"

#include <array>
#include <utility>
#include <vector>

namespace kz {

inline constexpr int kBallCount = 43;                                   // numbers 1 to 43
inline constexpr int kMainCount = 6;                                    // main numbers a draw
inline constexpr int kPairCount = kBallCount * (kBallCount - 1) / 2;    // 903 pairs of numbers
inline constexpr int kPairsPerDraw = kMainCount * (kMainCount - 1) / 2; // 15
// Waiting times 1 to 19 draws, then one bin for 20 or more.
inline constexpr int kGapBins = 20;
// Numbers shared with the draw before: 0, 1, 2, then one bin for 3 or more.
inline constexpr int kRepeatBins = 4;
// The mean and the variance of the sum of six different numbers of 1 to 43.
inline constexpr double kSumMean = 132;
inline constexpr double kSumVariance = 814;

using NumberCounts = std::array<int, kBallCount + 1>; // [n] for n = 1 to 43; [0] unused
using PairCounts = std::array<int, kPairCount>;       // [pairIndex(a, b)]
using GapCounts = std::array<long long, kGapBins>;    // [g - 1], the last bin 20 or more
using RepeatCounts = std::array<int, kRepeatBins>;    // [k], the last bin 3 or more
template<size_t Bins>
using Shares = std::array<double, Bins>;

// The place of the pair a < b (1 to 43) among the 903 pairs: (1, 2) first,
// (42, 43) last. pairNumbers is its inverse.
int pairIndex(int a, int b);
std::pair<int, int> pairNumbers(int index);

// How often each number was a main number.
NumberCounts mainCounts(const std::vector<NumberMask> &mains);
// How often each number was the bonus (bonuses[i] from 1 to 43).
NumberCounts bonusCounts(const std::vector<int> &bonuses);
// How often each pair of numbers was among the mains of one draw.
PairCounts pairCounts(const std::vector<NumberMask> &mains);
// For every number, the waiting times between its consecutive appearances
// as a main number, in draws of the list, binned.
GapCounts gapCounts(const std::vector<NumberMask> &mains);
// For every draw after the first, how many mains it shares with the one
// before it in the list, binned.
RepeatCounts repeatCounts(const std::vector<NumberMask> &mains);
// The mean over the draws of the sum of their six mains (0 for no draw).
double meanMainSum(const std::vector<NumberMask> &mains);

// Sum over n of (counts[n] - expected)^2 / expected; 0 when expected is 0.
double equalCountsStatistic(const NumberCounts &counts, double expected);
// Sum over the pairs of (count - e)^2 / e with e = 15 x draws / 903.
double pairStatistic(const PairCounts &counts, int draws);
// Sum over the bins of (observed - T share)^2 / (T share), T the observed
// total; 0 when nothing was observed.
double binnedStatistic(const GapCounts &observed, const Shares<kGapBins> &shares);
double binnedStatistic(const RepeatCounts &observed, const Shares<kRepeatBins> &shares);
// (mean - 132) / sqrt(814 / draws).
double sumStatistic(double meanSum, int draws);

// The geometric law of a number's waiting time when each draw takes it with
// chance 6/43: p (1 - p)^(g - 1) for g = 1 to 19, (1 - p)^19 for 20 or more.
const Shares<kGapBins> &gapShares();
// The hypergeometric law of the mains two fair draws share:
// C(6, k) C(37, 6 - k) / C(43, 6) for k = 0, 1, 2, the rest for 3 or more.
const Shares<kRepeatBins> &repeatShares();

} // namespace kz
