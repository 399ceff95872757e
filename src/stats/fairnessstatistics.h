#pragma once

// The counts and statistics of the detailed fairness tests, over plain lists
// of draws: the main numbers of each draw as a mask, oldest first. The same
// functions score the real history and every simulated one, so the two are
// always measured alike. Every size comes from the game: its numbers 1 to the
// highest, the main numbers of a draw and the pairs they make.

#include "base/game.h"
#include "base/numbertext.h"

#include <array>
#include <utility>
#include <vector>

namespace kz {

// The most pairs of numbers any game has.
inline constexpr int kMaxPairCount = kMaxHighestNumber * (kMaxHighestNumber - 1) / 2;
// Waiting times 1 to 19 draws, then one bin for 20 or more.
inline constexpr int kGapBins = 20;
// Numbers shared with the draw before: 0, 1, 2, then one bin for 3 or more.
inline constexpr int kRepeatBins = 4;

// The mean and the variance of the sum of the main numbers of a fair draw,
// k different numbers of 1 to N: k (N + 1) / 2 and k (N + 1) (N - k) / 12
// (132 and 814 for six of 43).
constexpr double sumMean(const Game &game)
{
    return double(game.numbersPerTicket * (game.highestNumber + 1)) / 2;
}
constexpr double sumVariance(const Game &game)
{
    return double(game.numbersPerTicket * (game.highestNumber + 1) *
                  (game.highestNumber - game.numbersPerTicket)) /
           12;
}

// [n] for n = 1 to the highest number; [0] and the places after it unused.
using NumberCounts = std::array<int, kMaxHighestNumber + 1>;
// [pairIndex(a, b)] for the game's pairs; the places after them unused.
using PairCounts = std::array<int, kMaxPairCount>;
using GapCounts = std::array<long long, kGapBins>; // [g - 1], the last bin 20 or more
using RepeatCounts = std::array<int, kRepeatBins>; // [k], the last bin 3 or more
template<size_t Bins>
using Shares = std::array<double, Bins>;

// The place of the pair a < b (1 to the highest number) among the game's
// pairs: (1, 2) first, (N - 1, N) last. pairNumbers is its inverse.
int pairIndex(const Game &game, int a, int b);
std::pair<int, int> pairNumbers(const Game &game, int index);

// How often each number was a main number.
NumberCounts mainCounts(const std::vector<NumberMask> &mains);
// How often each number was the bonus (bonuses[i] from 1 to the highest
// number; any other value is not counted).
NumberCounts bonusCounts(const Game &game, const std::vector<int> &bonuses);
// How often each pair of numbers was among the mains of one draw.
PairCounts pairCounts(const Game &game, const std::vector<NumberMask> &mains);
// For every number, the waiting times between its consecutive appearances
// as a main number, in draws of the list, binned.
GapCounts gapCounts(const std::vector<NumberMask> &mains);
// For every draw after the first, how many mains it shares with the one
// before it in the list, binned.
RepeatCounts repeatCounts(const std::vector<NumberMask> &mains);
// The mean over the draws of the sum of their mains (0 for no draw).
double meanMainSum(const std::vector<NumberMask> &mains);

// Sum over the numbers n of (counts[n] - expected)^2 / expected; 0 when
// expected is 0.
double equalCountsStatistic(const Game &game, const NumberCounts &counts, double expected);
// Sum over the game's pairs of (count - e)^2 / e with e = the pairs a draw
// makes x draws / the pairs there are (15 x draws / 903 for six of 43).
double pairStatistic(const Game &game, const PairCounts &counts, int draws);
// Sum over the bins of (observed - T share)^2 / (T share), T the observed
// total; 0 when nothing was observed.
double binnedStatistic(const GapCounts &observed, const Shares<kGapBins> &shares);
double binnedStatistic(const RepeatCounts &observed, const Shares<kRepeatBins> &shares);
// (mean - sumMean) / sqrt(sumVariance / draws).
double sumStatistic(const Game &game, double meanSum, int draws);

// The geometric law of a number's waiting time when each draw takes it with
// chance p = k / N (6/43 for six of 43): p (1 - p)^(g - 1) for g = 1 to 19,
// (1 - p)^19 for 20 or more.
const Shares<kGapBins> &gapShares(const Game &game);
// The hypergeometric law of the mains two fair draws share:
// C(k, j) C(N - k, k - j) / C(N, k) for j = 0, 1, 2, the rest for 3 or more.
const Shares<kRepeatBins> &repeatShares(const Game &game);

} // namespace kz
