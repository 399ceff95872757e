// Wheels: the ticket counts the searches reach with their default effort over
// pools whose best known sizes are published, the time they take on every
// core, and the exhaustive check of a large wheel.
#include "wheels/verify.h"
#include "wheels/wheel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include <sys/resource.h>

using namespace kz::wheels;

namespace {

// Makes the wheel of the first v numbers for guarantee g (seed 1, default
// effort, every core) at every iteration and reports its size beside the
// lower bound and the best known size of its certificate.
void benchWheel(benchmark::State &state, int v, Guarantee g, const kz::Game &game = kz::kGame6of43,
                qint64 effort = 0)
{
    WheelRequest request;
    request.game = game;
    request.effort = effort;
    request.pool = firstNumbers(v);
    request.guarantee = g;
    Wheel wheel;
    for (auto _ : state) {
        wheel = makeWheel(request);
        if (!wheel.ok())
            state.SkipWithError("no wheel");
    }
    state.counters["tickets"] = double(wheel.tickets.size());
    state.counters["lower"] = double(wheel.certificate.lowerBound);
    state.counters["best_known"] = double(wheel.certificate.bestKnown.value_or(0));
}

// Arguments: pool size, t, m. The guarantees whose best known sizes are
// published, and the trivially optimal 3if6 over 12 numbers (2 tickets).
void BM_Wheel(benchmark::State &state)
{
    benchWheel(state, int(state.range(0)), {int(state.range(1)), int(state.range(2))});
}
BENCHMARK(BM_Wheel)
        ->Args({12, 3, 3})
        ->Args({15, 3, 3})
        ->Args({20, 3, 3})
        ->Args({22, 3, 3})
        ->Args({23, 3, 3})
        ->Args({25, 3, 3})
        ->Args({26, 3, 3})
        ->Args({27, 3, 3})
        ->Args({30, 2, 2})
        ->Args({43, 2, 2})
        ->Args({12, 5, 5})
        ->Args({12, 4, 4})
        ->Args({15, 4, 4})
        ->Args({12, 3, 6})
        ->Args({31, 2, 6})
        ->Args({43, 2, 6})
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);

// The pools of the covering and lotto tables from 13 numbers on: "t if t" for
// t = 3, 4, 5 up to 20 numbers, 3if3 over the larger pools of the table, and the
// lotto designs; the stored wheels and constructions among them come at once,
// the others from the searches. Arguments: pool size, t, m.
void BM_TableWheel(benchmark::State &state)
{
    benchWheel(state, int(state.range(0)), {int(state.range(1)), int(state.range(2))});
}
BENCHMARK(BM_TableWheel)
        ->ArgsProduct({benchmark::CreateDenseRange(13, 20, 1), {3}, {3}})
        ->Args({24, 3, 3})
        ->Args({28, 3, 3})
        ->Args({30, 3, 3})
        ->Args({32, 3, 3})
        ->ArgsProduct({benchmark::CreateDenseRange(13, 20, 1), {4}, {4}})
        ->ArgsProduct({benchmark::CreateDenseRange(13, 20, 1), {5}, {5}})
        ->Args({13, 4, 5})
        ->Args({15, 4, 5})
        ->Args({16, 4, 5})
        ->Args({11, 5, 6})
        ->ArgsProduct({benchmark::CreateDenseRange(13, 16, 1), {5}, {6}})
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);

// The memory of a search over the 43 numbers of the game for "3 if 6", whose
// every search keeps a count for each of the 6,096,454 six-subsets: the peak
// resident size of the process (run it alone, --benchmark_filter=Memory, for
// the figure to be its own). Little effort: the memory does not grow with it.
void BM_Memory43(benchmark::State &state)
{
    benchWheel(state, 43, {int(state.range(0)), int(state.range(1))}, kz::kGame6of43, 20);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Memory43)->Args({3, 6})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Other guarantees with their default effort, for the time they take; those
// with m > t that split the pool into parts (3if6 over 24 and 43 numbers, 2if4
// over 43, 2if3 over 30) among them.
void BM_OtherGuarantees(benchmark::State &state)
{
    benchWheel(state, int(state.range(0)), {int(state.range(1)), int(state.range(2))});
}
BENCHMARK(BM_OtherGuarantees)
        ->Args({15, 3, 4})
        ->Args({20, 4, 5})
        ->Args({24, 3, 6})
        ->Args({43, 3, 6})
        ->Args({43, 2, 4})
        ->Args({30, 2, 3})
        ->Args({43, 5, 5})
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);

// Tickets of five and seven numbers. Arguments: the game (0 for 5 of 31, 1 for
// 7 of 37), pool size, t, m. A design of five-number tickets (2if2 over 25),
// and searches.
void BM_OtherTicketSizes(benchmark::State &state)
{
    const kz::Game &game = state.range(0) == 0 ? kz::kGame5of31 : kz::kGame7of37;
    benchWheel(state, int(state.range(1)), {int(state.range(2)), int(state.range(3))}, game);
}
BENCHMARK(BM_OtherTicketSizes)
        ->Args({0, 25, 2, 2})
        ->Args({0, 20, 3, 3})
        ->Args({0, 15, 3, 4})
        ->Args({1, 20, 3, 3})
        ->Args({1, 15, 5, 7})
        ->Args({1, 37, 2, 2})
        ->Iterations(1)
        ->UseRealTime()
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
        std::array<int, 6> chosen{};
        for (int &n : chosen) {
            x = x * 1664525u + 1013904223u;
            n = left.takeAt(int((x >> 8) % quint32(left.size())));
        }
        std::sort(chosen.begin(), chosen.end());
        Ticket t{};
        std::copy(chosen.begin(), chosen.end(), t.begin());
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
