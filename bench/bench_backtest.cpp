// A whole backtest as a whole process (kazumiru-cli backtest, reading the
// history and walking every draw from 101 on) over 2,097 made-up draws: a
// fixed sheet, and each generator making its ten rows for every draw from
// the history before it. Beside them the random ways of choosing: 1,000 of
// them over 2,000 draws of ten tickets, on one thread and on every core, and
// in the whole process with --random 1000.
#include "historygen.h"

#include "actions/backtest.h"
#include "backtest/randomways.h"
#include "base/textfile.h"
#include "sheet/combinationfile.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

using namespace kz;

namespace {

constexpr int kDraws = 2097;

// The folder of the made-up history with a sheet file beside it.
QString folderWithSheet()
{
    static const QString dir = [] {
        const QString path = bench::sharedFolder(kDraws).path();
        QFile sheet(path + QStringLiteral("/sheet.txt"));
        if (sheet.open(QIODevice::WriteOnly))
            sheet.write(combinationFileBytes(bench::tenCombinations()));
        return path;
    }();
    return dir;
}

void BM_BacktestProcess(benchmark::State &state, const QStringList &args)
{
    const QString dir = folderWithSheet();
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral(KZ_CLI_PATH),
                QStringList{QStringLiteral("--dir"), dir, QStringLiteral("backtest")} + args);
        if (!p.waitForFinished(3600 * 1000) || p.exitCode() != 0) {
            state.SkipWithError("unexpected end of kazumiru-cli");
            return;
        }
    }
}

// 1,000 random ways over the 2,000 draws 101 to 2,100 of a made-up history,
// ten tickets a draw, on state.range(0) threads (0: every core).
void BM_RandomWays(benchmark::State &state)
{
    static const DrawHistory history =
            DrawHistory::fromLines(splitLines(bench::historyText(2100)), kGame6of43);
    static const WalkForward walk =
            walkForward(history, kBacktestDefaultFrom, sheetTickets(bench::tenCombinations()));
    for (auto _ : state) {
        const RandomWays random =
                playRandomWays(history, walk, nullptr, 1000, 1, int(state.range(0)));
        benchmark::DoNotOptimize(random.wins.data());
    }
    state.counters["tickets"] = double(walk.tickets()) * 1000;
}
BENCHMARK(BM_RandomWays)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#define KZ_BACKTEST(name, ...)                                                                     \
    BENCHMARK_CAPTURE(BM_BacktestProcess, name, QStringList{__VA_ARGS__})                          \
            ->Unit(benchmark::kMillisecond)                                                        \
            ->UseRealTime()                                                                        \
            ->Iterations(1)

KZ_BACKTEST(sheet, QStringLiteral("--sheet"), QStringLiteral("sheet.txt"));
KZ_BACKTEST(sheet_random1000, QStringLiteral("--sheet"), QStringLiteral("sheet.txt"),
            QStringLiteral("--random"), QStringLiteral("1000"));
KZ_BACKTEST(semi, QStringLiteral("semi"));
KZ_BACKTEST(strong1, QStringLiteral("strong1"));
KZ_BACKTEST(strong2, QStringLiteral("strong2"));
KZ_BACKTEST(weak1, QStringLiteral("weak1"));
KZ_BACKTEST(weak2, QStringLiteral("weak2"));
KZ_BACKTEST(amazing, QStringLiteral("amazing"));
KZ_BACKTEST(recommended, QStringLiteral("recommended"));
KZ_BACKTEST(oneortwo, QStringLiteral("oneortwo"));

BENCHMARK_MAIN();
