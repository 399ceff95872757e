// Number frequencies and start-number counts over the draw table.
#include "stats/freqtable.h"

#include "history/drawhistory.h"

#include <utility>

namespace kz {

namespace {

// The gaps of the sorting passes: from the count of numbers times 0.7 rounded
// down (30 for 43 numbers), each the previous times 0.7 rounded down, while
// above 3 (30, 21, 14, 9, 6 and 4 for 43). Users see the order of equal
// counts, which depends on exactly these passes.
constexpr double kGapFactor = 0.7;
constexpr int kLastGapAbove = 3;

int nextGap(int gap)
{
    return int(gap * kGapFactor);
}

void exchange(FreqTable &table, int a, int b)
{
    for (auto &row : table.v)
        std::swap(row[a], row[b]);
}

} // namespace

void freqReset(FreqTable &table, const Game &game)
{
    table.numbers = game.highestNumber;
    for (int n = 1; n <= game.highestNumber; ++n) {
        table.v[0][n] = n;
        table.v[1][n] = table.v[2][n] = table.v[3][n] = 0;
    }
}

void freqCount(FreqTable &table, const DrawHistory &history)
{
    freqReset(table, history.game());
    if (history.isEmpty())
        return;
    const int maxn = history.maxn();
    for (int j = 1; j <= maxn; ++j) {
        // Every number text found anywhere in the draw text, the bonus included;
        // a number counts once per draw however often it occurs.
        const NumberMask found = history.occurrences(j);
        if (!found)
            continue;
        const bool last20 = j > maxn - 20, last10 = j > maxn - 10;
        for (int n = 1; n <= table.numbers; ++n) {
            if (!(found & (NumberMask(1) << n)))
                continue;
            ++table.v[1][n];
            if (last20)
                ++table.v[2][n];
            if (last10)
                ++table.v[3][n];
        }
    }
}

void freqSort(FreqTable &table, int k)
{
    if (k < 0 || k > 3)
        return;
    const int *value = table.v[k];
    const int numbers = table.numbers;
    for (int gap = nextGap(numbers); gap > kLastGapAbove; gap = nextGap(gap)) {
        for (int i = 1; i <= numbers - gap; ++i) {
            if (value[i] < value[i + gap])
                exchange(table, i, i + gap);
        }
    }
    for (int i = 1; i < numbers; ++i) {
        for (int j = i; j >= 1; --j) {
            if (value[j] < value[j + 1])
                exchange(table, j, j + 1);
        }
    }
}

void countStarts(StartTable &table, const DrawHistory &history)
{
    const int numbers = history.game().highestNumber;
    for (int n = 1; n <= numbers; ++n) {
        table.number[n] = n;
        table.count[n] = 0;
    }
    // A start number outside the game's numbers has no entry: that draw is
    // not counted.
    const int maxn = history.isEmpty() ? 0 : history.maxn();
    for (int j = 1; j <= maxn; ++j) {
        const int s = leadingNumber(history.drawPiece(j, 1));
        if (s >= 1 && s <= numbers)
            ++table.count[s];
    }
    // Strict comparisons: equal counts keep their ascending order of number.
    for (int i = 1; i < numbers; ++i) {
        for (int j = i; j >= 1; --j) {
            if (table.count[j] < table.count[j + 1]) {
                std::swap(table.count[j], table.count[j + 1]);
                std::swap(table.number[j], table.number[j + 1]);
            }
        }
    }
}

} // namespace kz
