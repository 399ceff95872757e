#pragma once

// The model side of ◇ 分析 → "成績の検証...": what the window's answers and
// the main window's state give a backtest to start from, and the choice of
// the prizes file.

#include "actions/backtest.h"
#include "actions/generate.h"
#include "base/platform.h"
#include "generators/searchlimits.h"
#include "history/drawhistory.h"
#include "models/historysource.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

// What the window asks: the generator with its answers, or the sheet as it
// stands; the first draw, the seed and the prizes file (empty for none).
struct BacktestChoice
{
    std::optional<GenerateRequest> generator;
    int from = kBacktestDefaultFrom;
    quint64 seed = kBacktestDefaultSeed;
    QString prizesPath;
};

// The draw table and the request of a backtest, or why it cannot start.
struct BacktestStart
{
    DrawHistory history;
    BacktestRequest request;
    QString refusal; // empty when it can start; the history's reading says its own
    bool ok() const { return refusal.isEmpty() && !history.isEmpty(); }
};

// Reads the history (as every command does, with its messages) and takes the
// sheet's rows (A to J) when no generator is chosen; a generator searches
// within limits.
BacktestStart backtestStart(HistorySource &history, const QStringList &sheetRows,
                            const SearchLimits &limits, const BacktestChoice &choice);

// The prizes file chosen in the open dialog, in the data folder first (empty:
// where the dialog was left).
std::optional<QString> chooseBacktestPrizes(Platform &platform, const QString &dataDir);

} // namespace kz
