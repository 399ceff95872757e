// kazumiru-cli check: the results CSV of a combination file, as the window's
// 回数ﾁｪｯｸ and CSV save give it.
#include "actions/check.h"
#include "check/resultsfile.h"
#include "cli/clicommand.h"

namespace kz {

namespace {

const QString kReverse = QStringLiteral("reverse");

int runCheck(CliRun &run)
{
    const SheetCheck checked =
            checkSheetFile(run.dir, run.absolutePath(run.arguments[0]), run.game);
    if (!checked.run)
        return run.refuse(checked.messages);
    const CheckRun shown = run.isSet(kReverse) ? reversedRun(*checked.run) : *checked.run;
    const QStringList rows(shown.combinations.begin(), shown.combinations.end());
    run.write(resultsCsvBytes(runResultText(rows, shown)));
    return ExitOk;
}

} // namespace

CliCommand checkCommand()
{
    const QList<QCommandLineOption> options = {
            QCommandLineOption(kReverse, QStringLiteral("結果の並びを逆順 (降順) にします。"))};
    return {QStringLiteral("check"),
            {QStringLiteral("FILE")},
            QStringLiteral("[--reverse]"),
            QStringLiteral("組合せファイルの当選チェック (CSV を出力)"),
            QStringLiteral("使い方: kazumiru-cli check FILE [--reverse]\n"
                           "FILE の先頭 10 行 (A～J) を atarigrp.txt の全回と照合し、結果を CSV "
                           "形式で出力します。\n") +
                    optionLines(options),
            options,
            runCheck};
}

} // namespace kz
