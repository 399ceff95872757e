// Wheels: the ticket counts the search reaches with its default effort for
// "3 if 3" over pools whose best known sizes are published, the time it takes,
// and the exhaustive check of a large wheel.
#include "wheels/verify.h"
#include "wheels/wheel.h"

#include <benchmark/benchmark.h>

using namespace kz::wheels;

namespace {

QList<int> firstNumbers(int v)
{
    QList<int> pool;
    for (int n = 1; n <= v; ++n)
        pool.append(n);
    return pool;
}

// Arguments: pool size, the best size known (C(v, 6, 3) of the covering tables).
// Makes the wheel of the first v numbers for guarantee g at every iteration
// and reports its size.
void benchWheel(benchmark::State &state, int v, Guarantee g)
{
    WheelRequest request;
    request.pool = firstNumbers(v);
    request.guarantee = g;
    std::size_t tickets = 0;
    for (auto _ : state) {
        const Wheel wheel = makeWheel(request);
        if (!wheel.ok())
            state.SkipWithError("no wheel");
        tickets = wheel.tickets.size();
    }
    state.counters["tickets"] = double(tickets);
}

void BM_ThreeIfThree(benchmark::State &state)
{
    benchWheel(state, int(state.range(0)), {3, 3});
    state.counters["best_known"] = double(state.range(1));
}
BENCHMARK(BM_ThreeIfThree)
        ->Args({10, 10})
        ->Args({12, 15})
        ->Args({15, 31})
        ->Args({20, 71})
        ->Iterations(1)
        ->Unit(benchmark::kSecond);

// Other guarantees with their default effort, for the time they take.
void BM_OtherGuarantees(benchmark::State &state)
{
    benchWheel(state, int(state.range(0)), {int(state.range(1)), int(state.range(2))});
}
BENCHMARK(BM_OtherGuarantees)
        ->Args({15, 3, 4})
        ->Args({20, 4, 5})
        ->Args({43, 3, 6})
        ->Args({43, 5, 5})
        ->Iterations(1)
        ->Unit(benchmark::kSecond);

// The check of 200 tickets against every 6-subset of the 43 numbers for
// "3 if 6" (a fifth prize in every draw); tickets from a fixed rule.
void BM_VerifyThreeIfSixOverAll(benchmark::State &state)
{
    const QList<int> pool = firstNumbers(43);
    std::vector<Ticket> tickets;
    quint32 x = 12345;
    for (int k = 0; k < 200; ++k) {
        QList<int> left = pool;
        Ticket t{};
        for (int i = 0; i < 6; ++i) {
            x = x * 1664525u + 1013904223u;
            t[std::size_t(i)] = left.takeAt(int((x >> 8) % quint32(left.size())));
        }
        std::sort(t.begin(), t.end());
        tickets.push_back(t);
    }
    qint64 uncovered = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(uncovered = uncoveredSubsets(pool, tickets, {3, 6}));
    state.counters["uncovered"] = double(uncovered);
}
BENCHMARK(BM_VerifyThreeIfSixOverAll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
