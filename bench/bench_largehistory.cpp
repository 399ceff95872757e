// The costs that grow with the history, at 2,097, 100,000 and 1,000,000
// made-up draws, each beside its reference in one run:
// - reading the history file into the draw table, beside a plain parse of the
//   same file (its bytes read whole, decoded whole, each line's numbers made a
//   mask), with the table's bytes per draw;
// - whole processes of kazumiru-cli (run by /usr/bin/time, which tells the peak) (backtest of a
// fixed sheet and of semi,
//   check, stats), their time and peak resident memory per draw, the backtest
//   of semi beside the fixed-sheet backtest over the same draws.
#include "historygen.h"

#include "base/textfile.h"
#include "history/drawhistory.h"
#include "sheet/combinationfile.h"

#include <QFile>
#include <QStringDecoder>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace kz;

namespace {

// The shared folder of that many draws with a sheet file beside the history.
QString folderOf(int draws)
{
    const QString path = bench::sharedFolder(draws).path();
    QFile sheet(path + QStringLiteral("/sheet.txt"));
    if (!sheet.exists() && sheet.open(QIODevice::WriteOnly))
        sheet.write(combinationFileBytes(bench::tenCombinations()));
    return path;
}

void BM_ReadHistory(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const QString path = bench::sharedFolder(draws).historyPath();
    size_t bytes = 0;
    for (auto _ : state) {
        const HistoryRead read = readHistoryFile(path, kGame6of43);
        if (!read.ok() || read.history.maxn() != draws) {
            state.SkipWithError("the history was not read");
            return;
        }
        bytes = read.history.memoryBytes();
    }
    state.counters["table_B_per_draw"] = double(bytes) / draws;
}

// The reference: the file read whole, decoded whole, every line after its
// "=" read as six numbers and a bonus into masks.
void BM_PlainParse(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const QString path = bench::sharedFolder(draws).historyPath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the history was not read");
            return;
        }
        QStringDecoder sjis("windows-31j");
        const QString text = sjis.decode(file.readAll());
        std::vector<NumberMask> main, bonus;
        main.reserve(size_t(draws) + 1);
        bonus.reserve(size_t(draws) + 1);
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), at);
            if (end < 0)
                end = text.size();
            const QStringView line = QStringView(text).mid(at, end - at);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            NumberMask m = 0, b = 0;
            if (eq >= 0) {
                const QStringView d = line.sliced(eq + 1);
                for (int p = 0; p < 7 && 3 * p + 1 < d.size(); ++p) {
                    const int hi = d[3 * p] == QLatin1Char(' ') ? 0 : d[3 * p].unicode() - '0';
                    const int n = hi * 10 + d[3 * p + 1].unicode() - '0';
                    (p < 6 ? m : b) |= NumberMask(1) << (n & 63);
                }
            }
            main.push_back(m);
            bonus.push_back(b);
            at = end + 1;
        }
        benchmark::DoNotOptimize(main.data());
        benchmark::DoNotOptimize(bonus.data());
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(2097)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_ReadHistory)->Apply(sizes);
BENCHMARK(BM_PlainParse)->Apply(sizes);

// One run of kazumiru-cli over the folder of range(0) draws, its output
// thrown away: the time, the peak resident memory, and that per draw.
void BM_Process(benchmark::State &state, std::vector<std::string> args)
{
    const int draws = int(state.range(0));
    const std::string dir = folderOf(draws).toStdString();
    // Through time(1): a child of this process would be told the peak of
    // this one at the start, the histories it holds.
    const std::string peakFile = dir + "/peak.txt";
    std::vector<std::string> all{"/usr/bin/time", "-f",        "%M",    "-o",
                                 peakFile,        KZ_CLI_PATH, "--dir", dir};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string &a : all)
        if (a == "SHEET")
            a = dir + "/sheet.txt";
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    long peakKb = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("kazumiru-cli did not start");
            return;
        }
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("unexpected end of kazumiru-cli");
            return;
        }
        QFile peak(QString::fromStdString(peakFile));
        if (!peak.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no peak told");
            return;
        }
        peakKb = std::max(peakKb, peak.readAll().trimmed().toLong());
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    state.counters["peak_B_per_draw"] = double(peakKb) * 1024.0 / draws;
}

#define KZ_PROCESS(name, ...)                                                                      \
    BENCHMARK_CAPTURE(BM_Process, name, std::vector<std::string>{__VA_ARGS__})                     \
            ->Arg(2097)                                                                            \
            ->Arg(100000)                                                                          \
            ->Arg(1000000)                                                                         \
            ->Unit(benchmark::kMillisecond)                                                        \
            ->UseRealTime()                                                                        \
            ->Iterations(1)

KZ_PROCESS(backtest_sheet, "backtest", "--sheet", "SHEET");
KZ_PROCESS(backtest_semi, "backtest", "semi");
KZ_PROCESS(check, "check", "SHEET");
KZ_PROCESS(stats, "stats");

} // namespace

BENCHMARK_MAIN();
