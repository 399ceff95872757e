// kazumiru-cli summary: the window's 成績集計 of a combination file, as
// tab-separated lines.
#include "actions/check.h"
#include "check/summary.h"
#include "cli/clicommand.h"

namespace kz {

namespace {

int runSummary(CliRun &run)
{
    const SheetCheck checked =
            checkSheetFile(run.dir, run.absolutePath(run.arguments[0]), run.game);
    if (!checked.run)
        return run.refuse(checked.messages);
    QString text;
    for (const QStringList &row : summaryTable(summarizeCheck(*checked.run)))
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    run.print(text);
    return ExitOk;
}

} // namespace

CliCommand summaryCommand()
{
    return {QStringLiteral("summary"),
            {QStringLiteral("FILE")},
            QString(),
            QStringLiteral("当選回数の等級別集計と偶然の期待値"),
            QStringLiteral(
                    "使い方: kazumiru-cli summary FILE\n"
                    "FILE の組合せ (A～J) を atarigrp.txt の全回と照合し、等級別の当選回数を\n"
                    "タブ区切りで出力します: 見出し、A～J の 10 行 (行 組合せ 1等～5等 計)、\n"
                    "シート合計、1 組あたりの偶然の期待値、記入した組全体の期待値。\n"
                    "当選回数は整数で出します。期待値は 1～5 等が 6,096,454 通りのうち\n"
                    "1, 6, 216, 9,990, 155,400 通りであることから、抽選回数をかけて\n"
                    "小数 6 桁で出します。\n"),
            {},
            runSummary};
}

} // namespace kz
