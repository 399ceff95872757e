// kazumiru-cli stats: the best 25 numbers of the history, over all draws or
// the latest 20 or 10, as the window's best-25 panel lists them.
#include "actions/best25.h"
#include "actions/historyload.h"
#include "cli/clicommand.h"

namespace kz {

namespace {

int runStats(CliRun &run)
{
    const int index = windowIndex(run);
    if (index < 0)
        return run.usageError(windowUsageMessage());
    const HistoryLoad load = loadHistory(run.dir, run.game);
    if (!load.ok())
        return run.refuse(load.messages);
    QString text;
    for (const NumberCount &n : best25(load.history, index))
        text += QString::number(n.number) + QLatin1Char('\t') + QString::number(n.count) +
                QLatin1Char('\n');
    run.print(text);
    return ExitOk;
}

} // namespace

CliCommand statsCommand()
{
    return {QStringLiteral("stats"),
            {},
            QStringLiteral("[--window all|20|10]"),
            QStringLiteral("出現回数のベスト25"),
            QStringLiteral("使い方: kazumiru-cli stats [--window all|20|10]\n"
                           "出現回数の多い 25 個の数字を 1 行ずつ (数字 TAB 回数) 出力します。\n"),
            {windowOption()},
            runStats};
}

} // namespace kz
