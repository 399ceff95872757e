// The exhaustive pass over all 6,096,454 combinations (win count and recent
// hits of each), on one thread and on every core, at 2,000 and 100,000 draws;
// beside it the cost of one combination by the plain text rules and by the
// measures the random search uses, to compare per combination.
#include "base/textfile.h"
#include "generators/combinationrank.h"
#include "generators/exact/exacttable.h"
#include "generators/measures.h"
#include "generators/tenassembly.h"
#include "historygen.h"

#include <benchmark/benchmark.h>

#include <map>
#include <thread>

using namespace kz;

namespace {

const DrawHistory &history(int draws)
{
    static std::map<int, DrawHistory> kept;
    auto it = kept.find(draws);
    if (it == kept.end())
        it = kept.emplace(draws,
                          DrawHistory::fromLines(splitLines(bench::historyText(draws, 2024))))
                     .first;
    return it->second;
}

// range(0): draws; range(1): threads (0: one per core).
void BM_ExactTable(benchmark::State &state)
{
    const DrawHistory &h = history(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto table = ExactTable::build(h, int(state.range(1)));
        bytes = table->memoryBytes();
        benchmark::DoNotOptimize(table.get());
    }
    state.counters["tableMB"] = double(bytes) / 1e6;
    state.counters["threads"] =
            state.range(1) ? double(state.range(1)) : double(std::thread::hardware_concurrency());
    state.SetItemsProcessed(state.iterations() * combos::kCount);
}
BENCHMARK(BM_ExactTable)
        ->Args({2000, 1})
        ->Args({2000, 0})
        ->Args({100000, 1})
        ->Args({100000, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// One combination by the text rules (every piece of every draw searched in
// its text), as the plain reading of the rules would count all of them.
void BM_LiteralRulesPerCombination(benchmark::State &state)
{
    const DrawHistory &h = history(int(state.range(0)));
    std::uint32_t rank = 0;
    for (auto _ : state) {
        int numbers[6];
        combos::numbersAt(rank, numbers);
        const QString text = combinationText(numbers);
        benchmark::DoNotOptimize(recentHits(h, text) + winCount(h, text));
        rank = (rank + 7919) % combos::kCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LiteralRulesPerCombination)->Arg(2000)->Arg(100000);

// One combination by the measures of the random search (the win-count index
// where it fits, else a scan of every draw).
void BM_SamplingMeasuresPerCombination(benchmark::State &state)
{
    DrawMeasures m(history(int(state.range(0))));
    m.buildWinIndex();
    RandomSource rnd;
    rnd.seed(5);
    for (auto _ : state) {
        const Candidate c = randomCandidate(rnd);
        benchmark::DoNotOptimize(m.recentHits(c) + m.winCount(c));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SamplingMeasuresPerCombination)->Arg(2000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
