// kazumiru-cli check: the results CSV of a combination file, as the window's
// 回数ﾁｪｯｸ and CSV save give it.
#include "check/resultsfile.h"
#include "cli/clicommand.h"
#include "cli/clisession.h"

namespace kz {

namespace {

const QString kReverse = QStringLiteral("reverse");

int runCheck(CliRun &run)
{
    CliSession s(run);
    if (!s.load(run.arguments[0]))
        return s.finish();
    if (!s.form.sheethasdata())
        return s.finish(run.refuse(QStringLiteral("組合せデータがありません。")));
    s.form.MnuYdatachk_Click();
    if (!s.form.MSFlexGrid1.visible())
        return s.finish(ExitRefused);
    if (run.isSet(kReverse))
        s.form.Command2_Click();
    run.write(resultsCsvBytes(s.form.resulttext()));
    return s.finish();
}

} // namespace

CliCommand checkCommand()
{
    return {QStringLiteral("check"),
            {QStringLiteral("FILE")},
            QStringLiteral("[--reverse]"),
            QStringLiteral("組合せファイルの当選チェック (CSV を出力)"),
            QStringLiteral("使い方: kazumiru-cli check FILE [--reverse]\n"
                           "FILE の先頭 10 行 (A～J) を atarigrp.txt の全回と照合し、結果を CSV "
                           "形式で出力します。\n"
                           "--reverse  結果の並びを逆順 (降順) にします。\n"),
            {QCommandLineOption(kReverse)},
            runCheck};
}

} // namespace kz
