// kazumiru-cli stats: the best 25 numbers of the history, over all draws or
// the latest 20 or 10, as the window's best-25 panel lists them.
#include "cli/clicommand.h"
#include "cli/clisession.h"

namespace kz {

namespace {

int runStats(CliRun &run)
{
    const int index = windowIndex(run);
    if (index < 0)
        return run.usageError(windowUsageMessage());
    CliSession s(run);
    if (!s.form.tdataread())
        return s.finish(ExitRefused);
    s.form.MnuHdmake_Click();
    s.form.Option3.select(index);
    s.form.Option3_Click(index);
    QString text;
    for (int r = 0; r < 25; ++r)
        text += s.form.MSFlexGrid5.textMatrix(r, 0) + QLatin1Char('\t') +
                QString::number(leadingNumber(s.form.MSFlexGrid5.textMatrix(r, 1))) +
                QLatin1Char('\n');
    run.print(text);
    return s.finish();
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
