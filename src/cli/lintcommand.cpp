// kazumiru-cli lint: the window's history check, one finding a line.
#include "cli/clicommand.h"
#include "cli/clisession.h"

namespace kz {

namespace {

int runLint(CliRun &run)
{
    CliSession s(run);
    s.form.historyCheck.run();
    if (!s.form.historyCheck.last.done)
        return s.finish(ExitRefused);
    // A clean history's message is news, not a refusal.
    const QStringList said = s.platform.messages;
    s.platform.messages.clear();
    QString text;
    for (const LintFinding &f : s.form.historyCheck.last.findings)
        text += QString::number(f.draw) + QLatin1Char('\t') + f.problem + QLatin1Char('\t') +
                shownLine(f.line) + QLatin1Char('\n');
    run.print(text);
    for (const QString &message : said)
        run.tell(message);
    // A history without a draw has been told as such, and is no clean one.
    if (s.form.historyCheck.last.noDraws())
        return ExitRefused;
    if (s.form.historyCheck.last.findings.isEmpty())
        return ExitOk;
    return run.refuse(QStringLiteral("atarigrp.txt に書式の合わない行が ") +
                      QString::number(s.form.historyCheck.last.findings.size()) +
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
