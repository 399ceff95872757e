// The detailed fairness report over made-up histories: the whole report as
// the command makes it (reading the history, the six tests, the 2,000
// simulated histories on every core), and the simulations on one thread.
#include "actions/fairnessreport.h"
#include "historygen.h"
#include "stats/fairnesssimulation.h"

#include <benchmark/benchmark.h>

using namespace kz;
using namespace kz::bench;

namespace {

void BM_FairnessReport(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const QString folder = sharedFolder(draws).path();
    for (auto _ : state) {
        const FairnessReportRun run =
                fairnessReportOfFolder(folder, kGame6of43, FairnessWindow::All);
        if (!run.ok() || run.report.draws != draws)
            state.SkipWithError("report not made");
        benchmark::DoNotOptimize(run.report.checks);
    }
    state.SetItemsProcessed(state.iterations() * draws);
}

void BM_FairHistoriesOneThread(benchmark::State &state)
{
    const int draws = int(state.range(0));
    for (auto _ : state) {
        const SimulatedStatistics s =
                simulateFairHistories(kGame6of43, draws, kSimulatedHistories, kFairnessSeed, 1);
        benchmark::DoNotOptimize(s.pairs.data());
    }
    state.SetItemsProcessed(state.iterations() * draws * kSimulatedHistories);
}

} // namespace

BENCHMARK(BM_FairnessReport)->Arg(600)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairHistoriesOneThread)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
