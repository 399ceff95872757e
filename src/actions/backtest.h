#pragma once

// The backtest: a way of choosing (a generator or a fixed sheet) played on
// every past draw from a first one, with only what was known before each
// draw, and what it won and returned beside what random tickets expect.

#include "backtest/chancefigures.h"
#include "backtest/prizetable.h"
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

struct BacktestRequest
{
    // The rows of each draw, from the history before it (a generator), or the
    // same rows every draw (a sheet: see sheetTickets).
    TicketsFor tickets;
    int from = kBacktestDefaultFrom;
    QString prizesPath; // a published results CSV; empty for no money figures
};

struct BacktestResult
{
    enum Failure {
        None,
        EmptyHistory,   // the history holds no draw
        FromOutOfRange, // the first draw is not one of the history's
        PrizesRefused,  // the prizes file cannot be read or is wrong (message names it)
    };
    Failure failure = None;
    QString message;

    WalkForward walk;
    std::array<TierFigure, kTiers> tiers;
    std::optional<MoneyFigures> money;

    bool ok() const { return failure == None; }
};

// The tickets of a fixed sheet: its filled rows, the same every draw.
TicketsFor sheetTickets(const QStringList &rows);

// The reason a sheet cannot be played (no row, or the first faulty row, as
// the check says it), or an empty text.
QString sheetRefusal(const QStringList &rows);

// The message of a first draw outside the history's draws.
QString backtestFromRangeMessage(int maxn);

// The prizes of a results CSV file for this history; problems name the file
// and, where one is to blame, its line.
PrizeTable readPrizeFile(const QString &path, const DrawHistory &history);

BacktestResult runBacktest(const DrawHistory &history, const BacktestRequest &request,
                           const WalkProgress &progress = {});

} // namespace kz
