// kazumiru-cli import: the draws of a published results CSV into atarigrp.txt,
// with the checks and the safe write of the window's import.
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "history/importrun.h"

#include <QDir>

namespace kz {

namespace {

const QString kDryRun = QStringLiteral("dry-run");

int runImport(CliRun &run)
{
    const PreparedImport prepared = prepareImport(
            historyFilePath(run.dir, run.game), QDir::current().absoluteFilePath(run.arguments[0]),
            run.game, run.isSet(kDryRun) ? ImportIntent::DryRun : ImportIntent::Write);
    if (!prepared.ok())
        return run.refuse(prepared.refusal);
    const ImportPlan &plan = prepared.plan;
    QString prizesNote;
    if (!plan.addsDraws()) {
        run.tell(nothingNewText(plan));
        commitImport(prepared, &prizesNote);
        if (!prizesNote.isEmpty())
            run.tell(prizesNote);
        return ExitOk;
    }
    if (run.isSet(kDryRun)) {
        run.print(plan.addedLines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        run.tell(importDryRunText(plan));
        return ExitOk;
    }
    if (const QString problem = commitImport(prepared, &prizesNote); !problem.isEmpty())
        return run.refuse(problem);
    run.tell(importDoneText(plan));
    if (!prizesNote.isEmpty())
        run.tell(prizesNote);
    return ExitOk;
}

} // namespace

CliCommand importCommand()
{
    const QList<QCommandLineOption> options = {QCommandLineOption(
            kDryRun, QStringLiteral("追加する行を表示するだけで、書き込みません。"))};
    return {QStringLiteral("import"),
            {QStringLiteral("FILE")},
            QStringLiteral("[--dry-run]"),
            QStringLiteral("当選番号の CSV を atarigrp.txt に取り込む"),
            QStringLiteral(
                    "使い方: kazumiru-cli import FILE [--dry-run]\n"
                    "当選番号の CSV ファイル FILE の回のうち、atarigrp.txt にまだない回を末尾に"
                    "追加します。\n"
                    "列は見出し (開催回/抽せん回/抽選回/回、日付/抽せん日/抽選日、第1数字～第6数字/"
                    "本数字1～6/数字1～6、BONUS数字/ボーナス数字/数字B) で探します。\n"
                    "履歴にある回は数字が同じでなければならず、新しい回は履歴の最後の回から"
                    "間をあけずに続かなければなりません。誤りがあれば何も書き込みません。\n"
                    "元の atarigrp.txt は atarigrp.txt.bak に残します。\n") +
                    optionLines(options),
            options,
            runImport};
}

} // namespace kz
