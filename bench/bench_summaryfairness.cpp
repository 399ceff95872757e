// The fairness test and the check summary over made-up histories of real and
// of large size.
#include "check/summary.h"
#include "historygen.h"
#include "models/form1.h"
#include "stats/fairness.h"

#include <benchmark/benchmark.h>

using namespace kz;
using namespace kz::bench;

namespace {

// The test over all draws: every line judged well-formed or not, then counted.
void BM_FairnessTest(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const DrawHistory history =
            readHistoryFile(sharedFolder(draws).historyPath(), kGame6of43).history;
    for (auto _ : state) {
        const FairnessTest test = fairnessTest(history, FairnessWindow::All);
        if (test.draws != draws)
            state.SkipWithError("draws not counted");
        benchmark::DoNotOptimize(test.p);
    }
    state.SetItemsProcessed(state.iterations() * draws);
}

// The number chart's command as the user runs it: reading, counts, the three
// fairness tests.
void BM_NumberChartCommand(benchmark::State &state)
{
    const int draws = int(state.range(0));
    QuietPlatform platform;
    Form1 form(platform);
    form.startdir = sharedFolder(draws).path();
    for (auto _ : state) {
        form.MnuNumberChart_Click();
        if (!form.numberChart.last.done || form.numberChart.last.fairness[0].draws != draws)
            state.SkipWithError("chart not made");
    }
    state.SetItemsProcessed(state.iterations() * draws);
}

// "成績集計" with no check yet: the check runs, then the summary.
void BM_SummaryCommand(benchmark::State &state)
{
    const int draws = int(state.range(0));
    QuietPlatform platform;
    Form1 form(platform);
    form.startdir = sharedFolder(draws).path();
    form.sheetlayout();
    const QStringList rows = tenCombinations();
    for (auto _ : state) {
        form.lastCheck.reset();
        for (int k = 1; k <= 10; ++k)
            form.MSFlexGrid2.setTextMatrix(k, 1, rows[k - 1]);
        form.MnuCheckSummary_Click();
        if (!form.summaryRequested || form.summary.last.maxn != draws)
            state.SkipWithError("summary not made");
    }
    state.SetItemsProcessed(state.iterations() * draws * 10);
}

} // namespace

BENCHMARK(BM_FairnessTest)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberChartCommand)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryCommand)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
