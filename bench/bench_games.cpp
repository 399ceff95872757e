// The commands of 7 of 37 and 5 of 31 as whole processes (kazumiru-cli --game
// GAME ...) over 2,000 made-up draws of the game, as the 6-of-43 commands are
// measured beside them in bench_exactcommands and bench_backtest: every
// generator, met and proved impossible (the exact tables of every
// combination), the win-count distribution, the check of ten rows and the
// backtest of each generator over every draw from 101 on.
#include "historygen.h"

#include <QProcess>

#include <benchmark/benchmark.h>

using namespace kz;

namespace {

constexpr int kDraws = 2000;

void BM_GameProcess(benchmark::State &state, const Game *game, const QStringList &args,
                    int expectedExit)
{
    const QString dir = bench::sharedGameFolder(*game, kDraws).path();
    const QString id = QString::fromLatin1(game->id.data(), qsizetype(game->id.size()));
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral(KZ_CLI_PATH),
                QStringList{QStringLiteral("--game"), id, QStringLiteral("--dir"), dir} + args);
        if (!p.waitForFinished(3600 * 1000) || p.exitCode() != expectedExit) {
            state.SkipWithError("unexpected end of kazumiru-cli");
            return;
        }
    }
}

const QString kGenerate = QStringLiteral("generate");
const QString kBacktest = QStringLiteral("backtest");
const QString kSeed = QStringLiteral("--seed");
const QString kLimits = QStringLiteral("--limits");

} // namespace

#define KZ_GAME(name, game, exitCode, ...)                                                         \
    BENCHMARK_CAPTURE(BM_GameProcess, name, &game, QStringList{__VA_ARGS__}, exitCode)             \
            ->Unit(benchmark::kMillisecond)                                                        \
            ->UseRealTime()

// A backtest once: it walks 1,900 draws.
#define KZ_GAME_BACKTEST(name, game, generator)                                                    \
    BENCHMARK_CAPTURE(BM_GameProcess, name, &game,                                                 \
                      QStringList{kBacktest, QStringLiteral(generator)}, 0)                        \
            ->Unit(benchmark::kMillisecond)                                                        \
            ->UseRealTime()                                                                        \
            ->Iterations(1)

#define KZ_GAME_COMMANDS(prefix, game)                                                             \
    KZ_GAME(prefix##_semi, game, 0, kGenerate, QStringLiteral("semi"), kSeed,                      \
            QStringLiteral("1"));                                                                  \
    KZ_GAME(prefix##_strong1, game, 0, kGenerate, QStringLiteral("strong1"), kSeed,                \
            QStringLiteral("1"));                                                                  \
    KZ_GAME(prefix##_strong2, game, 0, kGenerate, QStringLiteral("strong2"), kSeed,                \
            QStringLiteral("1"), kLimits, QStringLiteral("1,1000"));                               \
    KZ_GAME(prefix##_weak1, game, 0, kGenerate, QStringLiteral("weak1"), kSeed,                    \
            QStringLiteral("1"));                                                                  \
    KZ_GAME(prefix##_weak2, game, 0, kGenerate, QStringLiteral("weak2"), kSeed,                    \
            QStringLiteral("1"), kLimits, QStringLiteral("1,1000"));                               \
    KZ_GAME(prefix##_amazing, game, 0, kGenerate, QStringLiteral("amazing"), kSeed,                \
            QStringLiteral("1"));                                                                  \
    /* a seed whose ten need the tables over seven numbers */                                      \
    KZ_GAME(prefix##_amazing_seed3, game, 0, kGenerate, QStringLiteral("amazing"), kSeed,          \
            QStringLiteral("3"));                                                                  \
    KZ_GAME(prefix##_recommended, game, 0, kGenerate, QStringLiteral("recommended"), kSeed,        \
            QStringLiteral("1"));                                                                  \
    KZ_GAME(prefix##_oneortwo, game, 0, kGenerate, QStringLiteral("oneortwo"), kSeed,              \
            QStringLiteral("1"));                                                                  \
    /* no combination has won at most 7 times in 2,000 draws: the tables prove it */               \
    KZ_GAME(prefix##_impossible_strong2, game, 1, kGenerate, QStringLiteral("strong2"), kSeed,     \
            QStringLiteral("1"), kLimits, QStringLiteral("0,7"));                                  \
    KZ_GAME(prefix##_impossible_weak2, game, 1, kGenerate, QStringLiteral("weak2"), kSeed,         \
            QStringLiteral("1"), kLimits, QStringLiteral("0,7"));                                  \
    KZ_GAME(prefix##_wins, game, 0, QStringLiteral("wins"));                                       \
    KZ_GAME(prefix##_check, game, 0, QStringLiteral("check"), QStringLiteral("ten.txt"));          \
    KZ_GAME_BACKTEST(prefix##_backtest_semi, game, "semi");                                        \
    KZ_GAME_BACKTEST(prefix##_backtest_strong1, game, "strong1");                                  \
    KZ_GAME_BACKTEST(prefix##_backtest_strong2, game, "strong2");                                  \
    KZ_GAME_BACKTEST(prefix##_backtest_weak1, game, "weak1");                                      \
    KZ_GAME_BACKTEST(prefix##_backtest_weak2, game, "weak2");                                      \
    KZ_GAME_BACKTEST(prefix##_backtest_amazing, game, "amazing");                                  \
    KZ_GAME_BACKTEST(prefix##_backtest_recommended, game, "recommended");                          \
    KZ_GAME_BACKTEST(prefix##_backtest_oneortwo, game, "oneortwo")

KZ_GAME_COMMANDS(g7of37, kGame7of37);
KZ_GAME_COMMANDS(g5of31, kGame5of31);

BENCHMARK_MAIN();
