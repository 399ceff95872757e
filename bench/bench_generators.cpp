// The generators' measures on a 2,000-draw history: recent hits plus win count
// per candidate by the win-count index, by a plain scan over all draws, and by
// the text comparison; and whole candidate searches.
#include "base/textfile.h"
#include "generators/makers.h"
#include "generators/measures.h"
#include "generators/tenassembly.h"
#include "historygen.h"
#include "models/form1.h"

#include <benchmark/benchmark.h>

using namespace kz;

namespace {

std::vector<Candidate> candidates(size_t count)
{
    RandomSource rnd;
    rnd.seed(7);
    std::vector<Candidate> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(randomCandidate(kGame6of43, rnd));
    return out;
}

const DrawHistory &history2000()
{
    static const DrawHistory h =
            DrawHistory::fromLines(splitLines(bench::historyText(2000, 2024)), kGame6of43);
    return h;
}

void BM_RecentAndWinsIndex(benchmark::State &state)
{
    DrawMeasures m(history2000());
    m.buildWinIndex();
    const std::vector<Candidate> cs = candidates(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        const Candidate &c = cs[i++ & 0xFFFF];
        benchmark::DoNotOptimize(m.recentHits(c) + m.winCount(c));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecentAndWinsIndex);

void BM_RecentAndWinsScan(benchmark::State &state)
{
    DrawMeasures m(history2000());
    const std::vector<Candidate> cs = candidates(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        const Candidate &c = cs[i++ & 0xFFFF];
        benchmark::DoNotOptimize(m.recentHits(c) + m.winCountScan(c));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecentAndWinsScan);

// The text definition: every draw's six pieces searched in the combination text.
void BM_RecentAndWinsText(benchmark::State &state)
{
    const DrawHistory &h = history2000();
    const std::vector<Candidate> cs = candidates(1 << 12);
    std::vector<QString> texts;
    for (const Candidate &c : cs)
        texts.push_back(c.text());
    size_t i = 0;
    for (auto _ : state) {
        const QString &t = texts[i++ & 0xFFF];
        benchmark::DoNotOptimize(recentHits(h, t) + winCount(h, t));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecentAndWinsText);

void BM_BuildWinIndex(benchmark::State &state)
{
    for (auto _ : state) {
        DrawMeasures m(history2000());
        m.buildWinIndex();
        benchmark::DoNotOptimize(m.hasWinIndex());
    }
}
BENCHMARK(BM_BuildWinIndex)->Unit(benchmark::kMillisecond);

// Whole candidates of strong random (random numbers, recent hits, win count)
// against limits nothing meets, so every candidate is made and measured.
void BM_Onedata1mkCandidates(benchmark::State &state)
{
    constexpr int kBatch = 1 << 16;
    SearchLimits limits;
    limits.slotCandidates = kBatch;
    limits.commandCandidates = ~quint64(0);
    RandomSource rnd;
    rnd.seed(11);
    GenContext ctx(rnd, history2000(), limits);
    ctx.measures.buildWinIndex();
    for (auto _ : state) {
        ctx.budget.reset();
        int met = 0;
        while (ctx.budget.spend()) {
            const Candidate c = randomCandidate(kGame6of43, ctx.rnd);
            if (ctx.measures.recentHits(c) >= 3)
                met += ctx.measures.winCount(c) == 5000;
        }
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Onedata1mkCandidates)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_RandomCandidate(benchmark::State &state)
{
    RandomSource rnd;
    rnd.seed(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(randomCandidate(kGame6of43, rnd));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomCandidate);

} // namespace

BENCHMARK_MAIN();
