#include "models/backtestcommand.h"

#include "history/keptprizes.h"

#include <QFileInfo>

namespace kz {

BacktestStart backtestStart(HistorySource &history, const QStringList &sheetRows,
                            const SearchLimits &limits, const BacktestChoice &choice)
{
    BacktestStart start;
    if (!history.readHistory())
        return start;
    start.history = history.history();
    BacktestRequest &request = start.request;
    request.generator = choice.generator;
    request.from = choice.from;
    request.seed = choice.seed;
    request.prizesPath = choice.prizesPath;
    // Without a file chosen, the prizes the import kept beside the history.
    if (const QString kept = keptPrizesPath(QFileInfo(history.historyPath()).absolutePath(),
                                            history.historyGame());
        request.prizesPath.isEmpty() && QFileInfo::exists(kept))
        request.prizesPath = kept;
    request.limits = limits;
    request.randomWays = kBacktestWindowRandomWays;
    if (!choice.generator) {
        request.sheet = sheetRows;
        start.refusal = sheetRefusal(request.sheet, history.historyGame());
    }
    return start;
}

std::optional<QString> chooseBacktestPrizes(Platform &platform, const QString &dataDir)
{
    FileDialogSpec dialog;
    dialog.initDir = dataDir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("CSV (*.csv)"), QStringLiteral("全て (*.*)")};
    return platform.openFileName(dialog);
}

} // namespace kz
