// The exhaustive pass over all 6,096,454 combinations (win count and recent
// hits of each), on one thread and on every core, at 2,000 and 100,000 draws,
// beside a simple pass counting every combination on its own and beside one
// step of a walk forward (the table counted on by one draw);
// beside it the cost of one combination by the plain text rules and by the
// measures the random search uses, to compare per combination.
#include "actions/generate.h"
#include "base/parallel.h"
#include "base/textfile.h"
#include "generators/combinationrank.h"
#include "generators/exact/exacttable.h"
#include "generators/exact/wincountpass.h"
#include "generators/measures.h"
#include "generators/subsetcounts.h"
#include "generators/tenassembly.h"
#include "historygen.h"

#include <benchmark/benchmark.h>

#include <map>

#include <sys/resource.h>
#include <thread>

using namespace kz;

namespace {

const DrawHistory &history(int draws)
{
    static std::map<int, DrawHistory> kept;
    auto it = kept.find(draws);
    if (it == kept.end())
        it = kept.emplace(draws, DrawHistory::fromLines(splitLines(bench::historyText(draws, 2024)),
                                                        kGame6of43))
                     .first;
    return it->second;
}

// The draws and threads most of these passes are measured at: 2,000 draws on
// one thread, four and every core, and 100,000 draws on every core.
void drawsAndThreads(benchmark::internal::Benchmark *b)
{
    b->Args({2000, 1})->Args({2000, 4})->Args({2000, 0})->Args({100000, 0});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Calls f(numbers, rank) for every combination of a piece (the combinations
// with the piece's two smallest numbers), in the order of their ranks.
using Ranks = combos::Ranks<6, 43>;
constexpr std::uint32_t kCount = Ranks::kCount;

const WinKernel &kernel()
{
    return *WinKernel::of(kGame6of43);
}

template<typename F>
void forEachOfPiece(const Piece &piece, F f)
{
    const int b = piece.b;
    int n[6] = {piece.a, b, b + 1, b + 2, b + 3, b + 4};
    std::uint32_t at = piece.begin;
    for (n[2] = b + 1; n[2] <= 40; ++n[2])
        for (n[3] = n[2] + 1; n[3] <= 41; ++n[3])
            for (n[4] = n[3] + 1; n[4] <= 42; ++n[4])
                for (n[5] = n[4] + 1; n[5] <= 43; ++n[5], ++at)
                    f(n, at);
}

// The pass over every combination: the win count of each (the recent hits
// are kept by number and summed where a combination is looked at), without
// the members listed. range(0): draws; range(1): threads (0: one per core).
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
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ExactTable)->Apply(drawsAndThreads)->Args({100000, 1});

// The same pass with everything the win-count distribution asks of it: the
// members of every start number listed, and the histograms.
void BM_ExactTableListed(benchmark::State &state)
{
    const DrawHistory &h = history(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto table = ExactTable::build(h, int(state.range(1)));
        benchmark::DoNotOptimize(table->histogram(0, true).size() +
                                 table->histogram(0, false).size());
        bytes = table->memoryBytes();
    }
    state.counters["tableMB"] = double(bytes) / 1e6;
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ExactTableListed)
        ->Args({2000, 1})
        ->Args({2000, 0})
        ->Args({100000, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// One step of a walk forward over a history of range(0) draws: the table of
// the draws before counted on by one draw, beside building it anew above;
// the draw counted in at once (a walk that decides from the bounds alone
// leaves that until the counts are looked at).
void BM_ExactTableStep(benchmark::State &state)
{
    const int draws = int(state.range(0));
    constexpr int kSteps = 32;
    const QStringList lines = splitLines(bench::historyText(draws + kSteps, 2024));
    std::vector<DrawHistory> prefixes;
    for (int n = draws; n <= draws + kSteps; ++n)
        prefixes.push_back(DrawHistory::fromLines(lines.mid(0, n + 1), kGame6of43));
    std::shared_ptr<const ExactTable> table = ExactTable::build(prefixes[0]);
    size_t next = 1;
    for (auto _ : state) {
        if (next == prefixes.size()) {
            state.PauseTiming();
            table = ExactTable::build(prefixes[0]);
            next = 1;
            state.ResumeTiming();
        }
        table = ExactTable::extended(std::move(table), prefixes[next++], int(state.range(1)));
        // Start number 38 opens one combination: looking at it counts the
        // draw in.
        std::vector<NumberMask> own;
        benchmark::DoNotOptimize(table->membersWithin(38, 0, UINT32_MAX, own).size());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
// range(0): draws; range(1): threads (0: one per core).
BENCHMARK(BM_ExactTableStep)->Apply(drawsAndThreads);

// A walk forward as the backtest makes it: strong random 2 with the window's
// default limits, which reach the exact tables at every draw, on each of the
// last range(1) prefixes of a history of range(0) draws (seed 1 + n).
void BM_GenerateEveryPrefix(benchmark::State &state)
{
    const int draws = int(state.range(0)), steps = int(state.range(1));
    const QStringList lines = splitLines(bench::historyText(draws, 2024));
    std::vector<DrawHistory> prefixes;
    for (int n = draws - steps; n < draws; ++n)
        prefixes.push_back(DrawHistory::fromLines(lines.mid(0, n + 1), kGame6of43));
    GenerateRequest request;
    request.generator = Generator::Strong2;
    for (auto _ : state) {
        int made = 0;
        for (const DrawHistory &h : prefixes)
            made += generateTen(h, request, quint64(h.maxn() + 2)).ok();
        benchmark::DoNotOptimize(made);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_GenerateEveryPrefix)->Args({2000, 40})->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick of the pass: every combination on its own, on every core, its
// win count from the subset counts and its recent hits, written to two arrays.
void BM_SimpleCountingPass(benchmark::State &state)
{
    const DrawHistory &h = history(int(state.range(0)));
    const WinInputs in = winInputsOf(h);
    std::vector<std::uint32_t> wins(kCount);
    std::vector<std::uint8_t> recent(kCount);
    for (auto _ : state) {
        const SubsetCounts counts(in.simple, kGame6of43);
        const std::vector<Piece> &pieces = kernel().pieces();
        runShared(threadCount(int(state.range(1))), int(pieces.size()), [&](int i) {
            forEachOfPiece(pieces[size_t(i)], [&](const int(&n)[6], std::uint32_t at) {
                NumberMask m = 0;
                for (int v : n)
                    m |= NumberMask(1) << v;
                wins[at] = std::uint32_t(counts.winCountOf(n));
                recent[at] = std::uint8_t(std::min(recentHitsOf(in, m), 255u));
            });
        });
        benchmark::DoNotOptimize(wins.data());
        benchmark::DoNotOptimize(recent.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
// range(0): draws; range(1): threads (0: one per core).
BENCHMARK(BM_SimpleCountingPass)->Apply(drawsAndThreads);

// Side by side, the same work on the same threads: the win count of every
// combination written by its place, from the same well-formed draws, the
// counts of their subsets made within the timing on both sides. First the
// pass of the tables, then a simple pass counting every combination on its
// own from the subset counts. range(0): draws; range(1): threads (0: one
// per core).
void BM_WinCountPass(benchmark::State &state)
{
    const WinInputs in = winInputsOf(history(int(state.range(0))));
    const int threads = threadCount(int(state.range(1)));
    for (auto _ : state) {
        const WinCounts wins = kernel().winCounts(in, threads);
        benchmark::DoNotOptimize(wins.data());
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_SimpleWinCountPass(benchmark::State &state)
{
    const WinInputs in = winInputsOf(history(int(state.range(0))));
    const int threads = threadCount(int(state.range(1)));
    for (auto _ : state) {
        WinCounts wins(kCount);
        const SubsetCounts counts(in.simple, kGame6of43);
        const std::vector<Piece> &pieces = kernel().pieces();
        runShared(threads, int(pieces.size()), [&](int i) {
            forEachOfPiece(pieces[size_t(i)], [&](const int(&n)[6], std::uint32_t at) {
                wins[at] = std::uint32_t(counts.winCountOf(n));
            });
        });
        benchmark::DoNotOptimize(wins.data());
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WinCountPass)->Apply(drawsAndThreads)->Args({1000000, 0});
BENCHMARK(BM_SimpleWinCountPass)->Apply(drawsAndThreads)->Args({1000000, 0});

// The CPU time of the whole process (every thread), in seconds.
double processCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

// The subset counts of the well-formed draws alone, as the pass makes them
// (the whole sets not kept), on range(1) threads (0: one per core; 1: the
// serial count), beside the plain count below. The counter cpu is the CPU
// time of every thread per pass.
void BM_SubsetCounts(benchmark::State &state)
{
    const WinInputs in = winInputsOf(history(int(state.range(0))));
    const int threads = threadCount(int(state.range(1)));
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        const SubsetCounts counts(in.simple, kGame6of43, threads, SubsetCounts::Whole::NotKept);
        benchmark::DoNotOptimize(counts.ofSize(5).data());
    }
    state.counters["cpu_ms"] = (processCpuSeconds() - cpu0) * 1e3 / double(state.iterations());
    state.counters["threads"] = threads;
}

// The reference: the plain count, written apart from the program's. Every
// draw's every proper subset, its colex place worked out on its own, counted
// into a table of the thread's own share of the draws; the tables summed.
void BM_PlainSubsetCounts(benchmark::State &state)
{
    const WinInputs in = winInputsOf(history(int(state.range(0))));
    const int threads = threadCount(int(state.range(1)));
    const std::vector<NumberMask> &draws = in.simple;
    size_t offset[7] = {};
    for (int k = 1; k <= 5; ++k)
        offset[k + 1] = offset[k] + combos::binomial(43, k);
    const size_t all = offset[6];
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        const int shares = int(std::min<size_t>(size_t(threads), draws.size() / 4096 + 1));
        std::vector<std::vector<std::uint32_t>> tables(static_cast<size_t>(shares));
        runShared(threads, shares, [&](int t) {
            std::vector<std::uint32_t> &table = tables[size_t(t)];
            table.assign(all, 0);
            const size_t from = draws.size() * size_t(t) / size_t(shares);
            const size_t to = draws.size() * size_t(t + 1) / size_t(shares);
            for (size_t d = from; d < to; ++d) {
                int n[6];
                NumberMask m = draws[d];
                for (int &v : n) {
                    v = std::countr_zero(m);
                    m &= m - 1;
                }
                for (unsigned subset = 1; subset < 63; ++subset) {
                    int k = 0;
                    std::uint32_t place = 0;
                    for (int i = 0; i < 6; ++i)
                        if (subset >> i & 1)
                            place += combos::binomial(n[i] - 1, ++k);
                    ++table[offset[k] + place];
                }
            }
        });
        // Summed into the first table, each thread a stretch of it.
        const int stretches = threads * 4;
        runShared(threads, stretches, [&](int s) {
            const size_t from = all * size_t(s) / size_t(stretches);
            const size_t to = all * size_t(s + 1) / size_t(stretches);
            for (int t = 1; t < shares; ++t)
                for (size_t i = from; i < to; ++i)
                    tables[0][i] += tables[size_t(t)][i];
        });
        benchmark::DoNotOptimize(tables[0].data());
    }
    state.counters["cpu_ms"] = (processCpuSeconds() - cpu0) * 1e3 / double(state.iterations());
    state.counters["threads"] = threads;
}

void countsAtSizes(benchmark::internal::Benchmark *b)
{
    b->Args({2097, 1})->Args({2097, 0})->Args({100000, 1})->Args({100000, 0});
    b->Args({1000000, 1})->Args({1000000, 4})->Args({1000000, 0});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_SubsetCounts)->Apply(countsAtSizes);
BENCHMARK(BM_PlainSubsetCounts)->Apply(countsAtSizes);

// One combination by the text rules (every piece of every draw searched in
// its text), as the plain reading of the rules would count all of them.
void BM_LiteralRulesPerCombination(benchmark::State &state)
{
    const DrawHistory &h = history(int(state.range(0)));
    std::uint32_t rank = 0;
    for (auto _ : state) {
        int numbers[6];
        Ranks::numbersAt(rank, numbers);
        const QString text = combinationText(numbers);
        benchmark::DoNotOptimize(recentHits(h, text) + winCount(h, text));
        rank = (rank + 7919) % kCount;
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
        const Candidate c = randomCandidate(kGame6of43, rnd);
        benchmark::DoNotOptimize(m.recentHits(c) + m.winCount(c));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SamplingMeasuresPerCombination)->Arg(2000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
