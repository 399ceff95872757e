// kazumiru-cli purchase: the record of what was really bought (add, list,
// remove) and what it won beside what chance gives the same tickets (report).
#include "actions/backtest.h"
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "history/keptprizes.h"
#include "purchase/purchasereport.h"
#include "purchase/purchasestore.h"

#include <QFileInfo>

namespace kz {

namespace {

const QString kDraw = QStringLiteral("draw");
const QString kUnits = QStringLiteral("units");

// A whole number option, or nothing (with the usage error to tell).
std::optional<int> numberOption(CliRun &run, const QString &name, int low, int high, QString &error)
{
    bool ok = false;
    const int n = run.value(name).toInt(&ok);
    if (!ok || n < low || n > high) {
        error = QStringLiteral("--") + name + QStringLiteral(" は ") + QString::number(low) +
                QStringLiteral("～") + QString::number(high) +
                QStringLiteral(" の数字で指定して下さい。");
        return std::nullopt;
    }
    return n;
}

// The history, or nothing when it cannot be read (the reason told).
std::optional<DrawHistory> history(CliRun &run)
{
    const HistoryLoad load = loadHistory(run.dir, run.game);
    if (!load.ok()) {
        for (const QString &message : load.messages)
            run.tell(message);
        return std::nullopt;
    }
    return load.history;
}

int runAdd(CliRun &run)
{
    if (run.arguments.size() != 2)
        return run.usageError(QStringLiteral("記録する組合せファイル FILE を指定して下さい。"));
    QString error;
    int units = 1;
    if (run.isSet(kUnits)) {
        const std::optional<int> n = numberOption(run, kUnits, 1, kMostPurchaseUnits, error);
        if (!n)
            return run.usageError(error);
        units = *n;
    }
    std::optional<int> draw;
    if (run.isSet(kDraw)) {
        draw = numberOption(run, kDraw, 1, kMostPurchaseDraw, error);
        if (!draw)
            return run.usageError(error);
    }
    const std::optional<DrawHistory> drawn = history(run);
    if (!drawn)
        return ExitRefused;
    const int n = draw.value_or(drawn->maxn() + 1);
    if (const QString refusal = purchaseDrawRefusal(n, drawn->maxn()); !refusal.isEmpty())
        return run.refuse(refusal);
    const std::optional<QStringList> rows = run.readSheet(run.arguments[1]);
    if (!rows)
        return ExitRefused;
    if (const QString refusal = sheetRefusal(*rows, run.game); !refusal.isEmpty())
        return run.refuse(QFileInfo(run.arguments[1]).fileName() +
                          QStringLiteral(" を購入として記録できません。") + refusal);
    const QList<PurchaseLine> lines = purchaseLinesOf(*rows, n, units);
    if (const QString refusal = addPurchases(historyFilePath(run.dir, run.game), run.game, lines);
        !refusal.isEmpty())
        return run.refuse(refusal);
    run.tell(purchasesAddedText(lines));
    return ExitOk;
}

int runList(CliRun &run)
{
    const PurchaseRead read = readPurchaseRecord(run.dir, run.game);
    if (!read.ok())
        return run.refuse(read.refusal);
    QString text;
    for (const PurchaseLine &l : read.record.lines)
        text += QString::number(l.draw) + QLatin1Char('\t') + QString::number(l.units) +
                QLatin1Char('\t') + l.combination + QLatin1Char('\n');
    run.print(text);
    if (!read.record.ok())
        return run.refuse(read.record.problems);
    return ExitOk;
}

int runRemove(CliRun &run)
{
    if (!run.isSet(kDraw))
        return run.usageError(QStringLiteral("消す回を --draw N で指定して下さい。"));
    QString error;
    const std::optional<int> draw = numberOption(run, kDraw, 1, kMostPurchaseDraw, error);
    if (!draw)
        return run.usageError(error);
    qint64 removed = 0;
    if (const QString refusal =
                removePurchases(historyFilePath(run.dir, run.game), run.game, *draw, &removed);
        !refusal.isEmpty())
        return run.refuse(refusal);
    run.tell(purchasesRemovedText(*draw, removed));
    return ExitOk;
}

int runReport(CliRun &run)
{
    const std::optional<DrawHistory> drawn = history(run);
    if (!drawn)
        return ExitRefused;
    const PurchaseRead read = readPurchaseRecord(run.dir, run.game);
    if (!read.ok())
        return run.refuse(read.refusal);
    if (!read.record.ok())
        return run.refuse(read.record.problems);
    std::optional<PrizeTable> prizes;
    const QString prizesPath = keptPrizesPath(run.dir, run.game);
    if (QFileInfo::exists(prizesPath)) {
        prizes = readPrizeFile(prizesPath, *drawn);
        if (!prizes->ok())
            return run.refuse(prizes->problems);
    }
    const PurchaseReport report = purchaseReport(read.record, *drawn, prizes ? &*prizes : nullptr);
    if (!report.ok())
        return run.refuse(report.refusal);
    run.print(purchaseReportLines(report));
    for (const QString &text : purchaseGapTexts(report))
        run.tell(text);
    return ExitOk;
}

int runPurchase(CliRun &run)
{
    const QString action = run.arguments[0];
    const bool add = action == QLatin1String("add");
    if (!add && run.arguments.size() > 1)
        return run.usageError(QStringLiteral("FILE は add にだけ指定します。"));
    if (!add && run.isSet(kUnits))
        return run.usageError(QStringLiteral("--units は add にだけ指定します。"));
    if (add)
        return runAdd(run);
    if (action == QLatin1String("remove"))
        return runRemove(run);
    if (run.isSet(kDraw))
        return run.usageError(QStringLiteral("--draw は add と remove にだけ指定します。"));
    if (action == QLatin1String("list"))
        return runList(run);
    if (action == QLatin1String("report"))
        return runReport(run);
    return run.usageError(QStringLiteral("ACTION が不明です: ") + action +
                          QStringLiteral(" (add、list、remove、report)"));
}

} // namespace

CliCommand purchaseCommand()
{
    const QList<QCommandLineOption> options = {
            QCommandLineOption(kDraw, QStringLiteral("買った回 (add では既定で履歴の次の回)。"),
                               QStringLiteral("N")),
            QCommandLineOption(kUnits, QStringLiteral("組合せ 1 つあたりの口数 (既定 1)。"),
                               QStringLiteral("K"))};
    return {QStringLiteral("purchase"),
            {QStringLiteral("ACTION"), QStringLiteral("[FILE]")},
            QStringLiteral("[--draw N] [--units K]"),
            QStringLiteral("実際に買った組合せの記録と、その成績と偶然の期待値"),
            QStringLiteral(
                    "使い方: kazumiru-cli purchase add [--draw N] [--units K] FILE\n"
                    "        kazumiru-cli purchase list\n"
                    "        kazumiru-cli purchase remove --draw N\n"
                    "        kazumiru-cli purchase report\n"
                    "購入記録 (データフォルダーの kounyu.txt、7数字は kounyu7.txt、5数字は "
                    "kounyu5.txt) を扱います。\n"
                    "add は組合せファイル FILE の組合せを、第 N 回に K 口ずつ買ったとして"
                    "記録します。\n"
                    "記録できるのは第1回から履歴の次の回までです。list は記録を 1 行に "
                    "「回<TAB>口数<TAB>組合せ」で表示し、\n"
                    "remove は第 N 回の記録を全て消します。記録に直すべき行があるときは、"
                    "行の番号を示して何も書き換えません。\n"
                    "report (タブ区切り): draws 照合した回数、tickets 口数、spent 購入額 (円)、\n"
                    "tier 等級 当選数 偶然の期待値 95% の範囲の下限 上限。賞金が分かる回が"
                    "あれば won 当選金、\n"
                    "chance 偶然の期待金額、return 回収率 (%)、chancereturn 偶然の回収率 (%)。"
                    "履歴にまだない回の口数は\n"
                    "waiting に出し、照合しません。賞金は取り込んだ当選番号の CSV から "
                    "shokin.txt に残したものを使います。\n") +
                    optionParagraphs(options) +
                    QStringLiteral("過去の当選は次の回の当たりやすさを変えません。当選数が範囲の"
                                   "内にあれば、偶然と同じ結果だったということです。\n"),
            options,
            runPurchase};
}

} // namespace kz
