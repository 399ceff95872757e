// The window's event loop while a command's heavy part runs on a worker
// thread: the longest time between two ticks of a 1 ms timer, from the menu
// click until the command has run and its window is drawn, at 100,000 and
// 1,000,000 draws. The exhaustive tables are built anew for every run.
// Reported apart: the longest stall while the work runs on the worker thread
// (the window only waits then), and the longest one from the end of the work
// on: the command's own part on the window's thread and the drawing of what
// it shows.
#include "generators/exact/exacttable.h"
#include "gui/busyrunner.h"
#include "gui/mainwindow.h"
#include "historygen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

using namespace kz;

namespace {

const char *const kItems[] = {"MnuWinDistribution", "MnuNumberChart", "MnuHistoryCheck",
                              "MnuYdatachk"};

// Clicks the item of the window once per iteration and reports how long the
// window's thread was held; evict() runs before each, untimed, so that the
// work builds its tables anew.
void measureClicks(benchmark::State &state, MainWindow &window, const QString &item,
                   const std::function<void()> &evict)
{
    double longest = 0, longestWhileWorking = 0, longestCommand = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        evict();
        state.ResumeTiming();

        QElapsedTimer clock, sinceTick;
        double stall = 0, whileWorking = 0, command = 0, workEnded = -1;
        const QMetaObject::Connection ended =
                QObject::connect(window.busyRunner(), &BusyRunner::busyChanged, [&](bool busy) {
                    if (!busy)
                        workEnded = clock.nsecsElapsed() / 1e6;
                });
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        auto tick = [&] {
            const double gap = sinceTick.nsecsElapsed() / 1e6;
            const double start = clock.nsecsElapsed() / 1e6 - gap;
            stall = std::max(stall, gap);
            // A gap that ends after the work did holds the command's own part:
            // the window's thread runs it as soon as the work has ended.
            double &kind = workEnded >= 0 && start + gap >= workEnded ? command : whileWorking;
            kind = std::max(kind, gap);
            sinceTick.restart();
        };
        QObject::connect(&ticker, &QTimer::timeout, tick);
        clock.start();
        sinceTick.start();
        ticker.start();
        // The click as the menu gives it: the trigger returns to the event loop.
        QTimer::singleShot(0, &window, [&] { window.action(item)->trigger(); });
        QCoreApplication::processEvents();
        while (window.isBusy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The command's own part and the drawing of what it showed.
        QCoreApplication::processEvents();
        tick();
        ticker.stop();
        QObject::disconnect(ended);
        longest = std::max(longest, stall);
        longestWhileWorking = std::max(longestWhileWorking, whileWorking);
        longestCommand = std::max(longestCommand, command);
        total += clock.nsecsElapsed() / 1e6;
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["stall_while_working_ms"] = longestWhileWorking;
    state.counters["stall_from_work_end_ms"] = longestCommand;
    state.counters["whole_command_ms"] = total / double(state.iterations());
}

// range(0): draws; range(1): the menu item (index into kItems).
void BM_EventLoopStall(benchmark::State &state)
{
    const int draws = int(state.range(0));
    const QString item = QString::fromLatin1(kItems[state.range(1)]);
    const bench::HistoryFolder &folder = bench::sharedFolder(draws);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bench::QuietPlatform platform;
    MainWindow window(&platform);
    if (!window.start()) {
        state.SkipWithError("the window did not start");
        return;
    }
    window.form().MSFlexGrid2.setTextMatrix(1, 1, bench::tenCombinations().first());
    window.refresh();
    window.show();
    QCoreApplication::processEvents();
    measureClicks(state, window, item, [] {
        // Another history's table, so that this run builds the tables anew.
        ExactTable::of(DrawHistory::fromLines(
                bench::historyText(30, 99).split(QStringLiteral("\r\n")), kGame6of43));
    });
    QDir::setCurrent(previous);
}

// The generators of the other games from the window, over 2,000 draws.
const char *const kGeneratorItems[] = {"mkrnd1",   "mkrnd2",  "mkjrnd1", "mkjrnd2",
                                       "mksprnd1", "mkmyoso", "mk1or2"};
const Game *const kOtherGames[] = {&kGame7of37, &kGame5of31};

// A platform whose clock gives a seed with which amazing random over seven
// numbers needs the tables, and which answers the win limits 0,7: no
// combination has won so seldom in 2,000 draws, so strong and weak random 2
// look at every combination before they refuse.
class GeneratorPlatform : public bench::QuietPlatform
{
public:
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        return QStringLiteral("0,7");
    }
    quint64 clockSeed() override { return 3; }
};

// range(0): the game (index into kOtherGames); range(1): the generator's item.
void BM_GeneratorStall(benchmark::State &state)
{
    const Game &game = *kOtherGames[state.range(0)];
    const QString item = QString::fromLatin1(kGeneratorItems[state.range(1)]);
    const bench::GameFolder &folder = bench::sharedGameFolder(game, 2000);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    GeneratorPlatform platform;
    MainWindow window(&platform);
    window.setGame(game, true);
    if (!window.start()) {
        state.SkipWithError("the window did not start");
        return;
    }
    window.show();
    QCoreApplication::processEvents();
    measureClicks(state, window, item, [&] {
        // The sheet empty again (no erase question), and another history's
        // table kept, so that the work builds the tables anew.
        for (int row = 1; row <= 10; ++row)
            window.form().MSFlexGrid2.setTextMatrix(row, 1, QString());
        ExactTable::of(DrawHistory::fromLines(
                bench::historyText(game, 30, 99).split(QStringLiteral("\r\n")), game));
    });
    QDir::setCurrent(previous);
}

BENCHMARK(BM_GeneratorStall)
        ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6}})
        ->ArgNames({"game", "item"})
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

BENCHMARK(BM_EventLoopStall)
        ->ArgsProduct({{100'000, 1'000'000}, {0, 1, 2, 3}})
        ->ArgNames({"draws", "item"})
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
