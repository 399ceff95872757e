// The prize check over made-up histories of real and of large size, and the
// reading of those histories.
#include "check/prizecheck.h"
#include "historygen.h"
#include "models/form1.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace kz;
using namespace kz::bench;

namespace {

// Points the form at the shared history folder and fills the sheet. Grid rows and k count from 1
// but the list from 0, so row 1 takes rows[0] and row 10 takes rows[9].
void setUpForm(Form1 &form, int draws)
{
    form.startdir = sharedFolder(draws).path();
    form.sheetlayout();
    const QStringList rows = tenCombinations();
    for (int k = 1; k <= 10; ++k)
        form.MSFlexGrid2.setTextMatrix(k, 1, rows[k - 1]);
}

void BM_ReadHistory(benchmark::State &state)
{
    const int draws = int(state.range(0));
    // Taken before the loop, so that preparing the folder is not timed.
    const QString path = sharedFolder(draws).historyPath();
    for (auto _ : state) {
        HistoryRead read = readHistoryFile(path, kGame6of43);
        // The rate below counts draws, so a history of another length would make it wrong.
        if (!read.ok() || read.history.maxn() != draws)
            state.SkipWithError("history not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * draws);
}

// The comparison alone: ten combinations against every draw, into the grid.
void BM_PrizeCheck(benchmark::State &state)
{
    const int draws = int(state.range(0));
    QuietPlatform platform;
    Form1 form(platform);
    setUpForm(form, draws);
    // Read once, outside the timing; prizecheck() then works on the draws the form holds.
    if (!form.tdataread() || form.maxn() != draws) {
        state.SkipWithError("history not read");
        return;
    }
    for (auto _ : state) {
        // Laid out anew for every pass, so its cost is part of the measured time.
        form.resultlayout();
        form.prizecheck();
        benchmark::DoNotOptimize(form.MSFlexGrid1.textMatrix(1, 1));
    }
    // One item is one combination against one draw: 2,000 draws give 20,000 items a pass. The
    // product starts from the 64-bit iteration count, which keeps it from overflowing an int.
    state.SetItemsProcessed(state.iterations() * draws * 10);
}

// The whole "回数ﾁｪｯｸ" command as the user runs it, reading the history included.
void BM_CheckCommand(benchmark::State &state)
{
    const int draws = int(state.range(0));
    QuietPlatform platform;
    Form1 form(platform);
    setUpForm(form, draws);
    for (auto _ : state) {
        form.MnuYdatachk_Click();
        // Nothing reads the history before the loop, so maxn() matches only once the command has
        // read it.
        if (form.maxn() != draws || !form.MSFlexGrid1.visible())
            state.SkipWithError("check did not run");
    }
    state.SetItemsProcessed(state.iterations() * draws * 10);
}

// The wins of one combination, without the grid.
void BM_PrizeWins(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const DrawHistory history =
            readHistoryFile(sharedFolder(draws).historyPath(), kGame6of43).history;
    const QString c = tenCombinations().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(prizeWins(history, c));
    // No factor of ten here, as a single combination is compared.
    state.SetItemsProcessed(state.iterations() * draws);
}

} // namespace

BENCHMARK(BM_ReadHistory)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrizeCheck)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCommand)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrizeWins)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
