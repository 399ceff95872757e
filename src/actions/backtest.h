#pragma once

// The backtest: a way of choosing (a generator or a fixed sheet) played on
// every past draw from a first one, with only what was known before each
// draw, and what it won and returned beside what random tickets expect.

#include "actions/generate.h"
#include "backtest/chancefigures.h"
#include "backtest/prizetable.h"
#include "backtest/randomways.h"
#include "backtest/walkforward.h"
#include "backtest/wincurves.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kz {

// The first draw played when none is asked for: the first hundred draws give
// the generators' history something to stand on.
inline constexpr int kBacktestDefaultFrom = 101;
inline constexpr quint64 kBacktestDefaultSeed = 1;
// The random ways the window plays beside the way tested.
inline constexpr int kBacktestWindowRandomWays = 1000;

struct BacktestRequest
{
    // The generator played with these answers, or nothing for the sheet.
    std::optional<GenerateRequest> generator;
    QStringList sheet; // the rows played every draw when there is no generator
    int from = kBacktestDefaultFrom;
    // Draw n is made with the seed seed + n, so any one draw can be made again
    // alone with kazumiru-cli generate.
    quint64 seed = kBacktestDefaultSeed;
    QString prizesPath; // a published results CSV; empty for no money figures
    SearchLimits limits;
    // Random ways of choosing played over the same draws beside the way
    // tested (none: no random figures), way w from randomWaySeed(seed, w),
    // on `threads` threads (0: every core; the figures are the same on any).
    int randomWays = 0;
    int threads = 0;
};

struct BacktestResult
{
    enum Failure {
        None,
        EmptyHistory,   // the history holds no draw
        FromOutOfRange, // the first draw is not one of the history's
        PrizesRefused,  // the prizes file cannot be read, is wrong or gives sums too large to hold
        AnswerRefused,  // the generator does not take the answers given
        Cancelled,      // stopped by the progress before the last draw
        TooLarge,       // a random way's yen went past what can be counted
    };
    Failure failure = None;
    QString message;

    WalkForward walk;
    QList<TierFigure> tiers; // one a tier of the history's game
    std::optional<MoneyFigures> money;
    RandomWays random;                   // each random way's wins and yen
    std::optional<RandomFigures> ranked; // with random ways: the way tested among them

    bool ok() const { return failure == None; }
};

// The tickets of a fixed sheet: its filled rows, the same every draw.
TicketsFor sheetTickets(const QStringList &rows);

// The tickets of a generator: in draw n the ten rows generateTen makes from
// the history before it with the seed seed + n; none where it makes none.
// An answer the generator does not take is put in `refused` (it refuses it
// whatever the history).
TicketsFor generatorTickets(const GenerateRequest &request, quint64 seed,
                            const SearchLimits &limits, std::optional<QString> &refused);

// The reason a sheet cannot be played (no row, or the first faulty row, as
// the check says it), or an empty text.
QString sheetRefusal(const QStringList &rows, const Game &game);

// The message of a first draw outside the history's draws.
QString backtestFromRangeMessage(int maxn);

// The prizes of a results CSV file for this history; problems name the file
// and, where one is to blame, its line.
PrizeTable readPrizeFile(const QString &path, const DrawHistory &history);

// The progress tells the draws walked and then the random ways played, as
// steps done of walk draws + random ways in all.
BacktestResult runBacktest(const DrawHistory &history, const BacktestRequest &request,
                           const WalkProgress &progress = {});

} // namespace kz
