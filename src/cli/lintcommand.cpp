// kazumiru-cli lint: the window's history check, one finding a line.
#include "actions/historycheck.h"
#include "cli/clicommand.h"

namespace kz {

namespace {

int runLint(CliRun &run)
{
    const HistoryCheckRun checked = checkHistoryOf(run.dir, run.game, Figures::Plain);
    if (!checked.check.done)
        return run.refuse(checked.load.messages);
    QString text;
    for (const LintFinding &f : checked.check.findings)
        text += QString::number(f.draw) + QLatin1Char('\t') + f.problem + QLatin1Char('\t') +
                shownLine(f.line) + QLatin1Char('\n');
    run.print(text);
    // A clean history's message is news, not a refusal.
    if (!checked.notice.isEmpty())
        run.tell(checked.notice);
    // A history without a draw has been told as such, and is no clean one.
    if (checked.check.noDraws())
        return ExitRefused;
    if (checked.check.findings.isEmpty())
        return ExitOk;
    return run.refuse(historyFileName(run.game) + QStringLiteral(" に書式の合わない行が ") +
                      QString::number(checked.check.findings.size()) +
                      QStringLiteral(" 行あります。"));
}

} // namespace

CliCommand lintCommand()
{
    return {QStringLiteral("lint"),
            {},
            QString(),
            QStringLiteral("atarigrp.txt の書式チェック"),
            QStringLiteral("使い方: kazumiru-cli lint\n"
                           "atarigrp.txt の書式に合わない行を 1 行ずつ (回数 TAB 問題 TAB 行) "
                           "出力します。\n"),
            {},
            runLint};
}

} // namespace kz
