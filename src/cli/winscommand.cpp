// kazumiru-cli wins: how many of all combinations (or of those with one start
// number) have each win count in the history, one line per count that occurs.
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "generators/exact/windistribution.h"

namespace kz {

namespace {

const QString kStart = QStringLiteral("start");

int runWins(CliRun &run)
{
    const Game &game = run.game;
    int start = 0;
    if (run.isSet(kStart)) {
        bool ok = false;
        start = run.value(kStart).trimmed().toInt(&ok);
        const int highest = game.highestStartNumber();
        if (!ok || start < 1 || start > highest)
            return run.usageError(QStringLiteral("--start は 1 から ") + QString::number(highest) +
                                  QStringLiteral(" の数で指定して下さい。"));
    }
    const HistoryLoad load = loadHistory(run.dir, run.game);
    if (!load.ok())
        return run.refuse(load.messages);
    const WinDistribution d = winDistribution(load.history, start, {});
    if (!d.reachable)
        return run.refuse(historyFileName(run.game) +
                          QStringLiteral(" に形の崩れた行が多すぎるため、"
                                         "すべての組合せの当選回数を数えられません。"
                                         "「履歴ﾁｪｯｸ」で行を確かめて下さい。"));
    QString text;
    for (const WinDistribution::Row &r : d.rows)
        text += QString::number(r.wins) + QLatin1Char('\t') + QString::number(r.combinations) +
                QLatin1Char('\n');
    run.print(text);
    return ExitOk;
}

} // namespace

CliCommand winsCommand()
{
    const QList<QCommandLineOption> options = {QCommandLineOption(
            kStart, QStringLiteral("最小の番号が N (1 から 38) の組合せだけを数える"),
            QStringLiteral("N"))};
    return {QStringLiteral("wins"),
            {},
            QStringLiteral("[--start N]"),
            QStringLiteral("当選回数ごとの組合せの数"),
            QStringLiteral("使い方: kazumiru-cli wins [--start N]\n"
                           "全 6096454 通りの組合せを当選回数ごとに数え、現れる当選回数ごとに\n"
                           "1 行ずつ (当選回数 TAB 組合せの数) 小さい順に出力します。\n") +
                    optionLines(options),
            options,
            runWins};
}

} // namespace kz
