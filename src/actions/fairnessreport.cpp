#include "actions/fairnessreport.h"

#include "actions/historyload.h"

namespace kz {

FairnessReportRun fairnessReportOfFolder(const QString &folder, const Game &game,
                                         FairnessWindow window, quint64 seed)
{
    FairnessReportRun run;
    const HistoryLoad load = loadHistory(folder, game);
    if (!load.ok()) {
        run.messages = load.messages;
        return run;
    }
    run.report = fairnessReport(load.history, window, seed);
    if (!run.report.hasResult())
        run.messages << fairnessNoDrawsMessage(window);
    return run;
}

} // namespace kz
