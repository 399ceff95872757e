#include "stats/numberchart.h"

#include <algorithm>

namespace kz {

bool NumberChart::inBest(int window, int n) const
{
    if (window < 0 || window >= Windows)
        return false;
    const auto &b = best[size_t(window)];
    return std::find(b.begin(), b.end(), n) != b.end();
}

int NumberChart::maxCount(int window) const
{
    if (window < 0 || window >= Windows)
        return 0;
    // The places after the highest number hold 0, which no count is below.
    const auto &c = counts[size_t(window)];
    return *std::max_element(c.begin() + 1, c.end());
}

std::array<int, kMaxHighestNumber + 1> drawsSinceLast(const DrawHistory &history)
{
    std::array<int, kMaxHighestNumber + 1> since;
    since.fill(NumberChart::Never);
    if (history.isEmpty())
        return since;
    const int maxn = history.maxn();
    NumberMask seen = 0;
    for (int k = maxn; k >= 1; --k) {
        NumberMask fresh = history.occurrences(k) & ~seen;
        seen |= fresh;
        for (int n = 1; n <= history.game().highestNumber; ++n) {
            if (fresh & (NumberMask(1) << n))
                since[size_t(n)] = maxn - k;
        }
    }
    return since;
}

NumberChart makeNumberChart(const DrawHistory &history, const FreqTable &counted,
                            const FreqTable (&sorted)[NumberChart::Windows])
{
    NumberChart chart;
    chart.done = true;
    chart.maxn = history.isEmpty() ? 0 : history.maxn();
    // Entries are looked up by their number, whatever order they stand in.
    const int numbers = history.game().highestNumber;
    for (int i = 1; i <= numbers; ++i) {
        const int n = counted.v[0][i];
        if (n < 1 || n > numbers)
            continue;
        for (int w = 0; w < NumberChart::Windows; ++w)
            chart.counts[size_t(w)][size_t(n)] = counted.v[w + 1][i];
    }
    for (int w = 0; w < NumberChart::Windows; ++w) {
        for (int r = 0; r < NumberChart::Best; ++r)
            chart.best[size_t(w)][size_t(r)] = sorted[w].v[0][r + 1];
    }
    chart.since = drawsSinceLast(history);
    const FairnessWindow windows[NumberChart::Windows] = {
            FairnessWindow::All, FairnessWindow::Last20, FairnessWindow::Last10};
    for (int w = 0; w < NumberChart::Windows; ++w) {
        chart.fairness[size_t(w)] = fairnessTest(history, windows[w]);
        chart.reports[size_t(w)] = fairnessReport(history, windows[w]);
    }
    return chart;
}

NumberChart numberChart(const DrawHistory &history)
{
    FreqTable counted;
    freqCount(counted, history);
    FreqTable sorted[NumberChart::Windows];
    for (int w = 0; w < NumberChart::Windows; ++w) {
        sorted[w] = counted;
        freqSort(sorted[w], w + 1);
    }
    return makeNumberChart(history, counted, sorted);
}

} // namespace kz
