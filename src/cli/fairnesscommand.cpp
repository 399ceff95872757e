// kazumiru-cli fairness: the chi-square test of the history's main numbers
// that the number chart shows under its bars, or with --report the six tests
// of the detailed report.
#include "actions/fairnessreport.h"
#include "actions/historyload.h"
#include "cli/clicommand.h"
#include "stats/fairness.h"

namespace kz {

namespace {

const QString kReport = QStringLiteral("report");
const QString kSeed = QStringLiteral("seed");

// Four decimals, without the minus sign of a value that rounds to zero.
QString fixed4(double value)
{
    QString text = QString::number(value, 'f', 4);
    if (text == QStringLiteral("-0.0000"))
        text.remove(0, 1);
    return text;
}

int printReport(CliRun &run, FairnessWindow window, quint64 seed)
{
    const FairnessReportRun made = fairnessReportOfFolder(run.dir, run.game, window, seed);
    if (!made.ok()) {
        for (const QString &message : made.messages)
            run.tell(message);
        return ExitRefused;
    }
    const FairnessReport &report = made.report;
    QString text;
    for (const FairnessCheckResult &c : report.checks) {
        text += QStringLiteral("test\t") + fairnessCheckName(c.check) + QLatin1Char('\t') +
                fixed4(c.statistic) + QLatin1Char('\t') +
                (c.df > 0 ? QString::number(c.df) : QStringLiteral("-")) + QLatin1Char('\t') +
                fixed4(c.p) + QLatin1Char('\t') + fixed4(c.adjusted) + QLatin1Char('\n');
    }
    text += QStringLiteral("power\t") + fixed4(report.detectableBias) +
            QStringLiteral("\ndraws\t") + QString::number(report.draws) + QLatin1Char('\n');
    run.print(text);
    return ExitOk;
}

int runFairness(CliRun &run)
{
    const int index = windowIndex(run);
    if (index < 0)
        return run.usageError(windowUsageMessage());
    quint64 seed = kFairnessSeed;
    if (run.isSet(kSeed)) {
        if (!run.isSet(kReport))
            return run.usageError(QStringLiteral("--seed は --report と一緒に指定して下さい。"));
        bool ok = false;
        seed = run.value(kSeed).toULongLong(&ok);
        if (!ok)
            return run.usageError(QStringLiteral("--seed は数字で指定して下さい。"));
    }
    if (run.isSet(kReport))
        return printReport(run, FairnessWindow(index), seed);
    const HistoryLoad load = loadHistory(run.dir, run.game);
    if (!load.ok())
        return run.refuse(load.messages);
    // The chart's test alone: none of the report's simulations.
    const FairnessTest test = fairnessTest(load.history, FairnessWindow(index));
    if (!test.hasResult())
        return run.refuse(fairnessNoDrawsMessage(test.window));
    run.print(QStringLiteral("chi2\t") + QString::number(test.chi2, 'f', 4) +
              QStringLiteral("\ndf\t") + QString::number(test.df) + QStringLiteral("\np\t") +
              QString::number(test.p, 'f', 4) + QStringLiteral("\ndraws\t") +
              QString::number(test.draws) + QLatin1Char('\n'));
    return ExitOk;
}

} // namespace

CliCommand fairnessCommand()
{
    return {QStringLiteral("fairness"),
            {},
            QStringLiteral("[--window all|20|10] [--report [--seed N]]"),
            QStringLiteral("本数字の偏りの検定 (カイ二乗; --report で 6 つの検定)"),
            QStringLiteral(
                    "使い方: kazumiru-cli fairness [--window all|20|10] [--report [--seed N]]\n"
                    "atarigrp.txt の正しい形の当選番号 (--window 20, 10 では最近 20, 10 回のうち\n"
                    "正しい形のもの) で 43 個の数字が本数字に出た回数を、どれも同じ確率で出る\n"
                    "場合と比べます。ボーナス数字は数えません。4 行をタブ区切りで出力します:\n"
                    "  chi2   カイ二乗値 (1 回の 6 個が必ず異なる分を 42/37 倍で補正)\n"
                    "  df     自由度 (42)\n"
                    "  p      p値: 公平な抽選でこれ以上の偏りが出る確率\n"
                    "  draws  使った抽選の回数\n"
                    "--report では 6 つの検定を行い、1 行に 1 つ\n"
                    "  test  名前  統計量  自由度  p値  補正後p値\n"
                    "を mains (本数字), bonus (ボーナス数字), pairs (同じ回の 2 数字の組),\n"
                    "gaps (次に出るまでの間隔), repeats (前回と同じ本数字の数), sum (本数字の\n"
                    "合計の平均, z 値) の順に出力し、続けて\n"
                    "  power  この回数で見分けられる 1 つの数字の出やすさの違い (0.3310 は 33.10 "
                    "%)\n"
                    "  draws  使った抽選の回数\n"
                    "を出します。pairs と gaps の p値は公平な抽選の履歴を 2000 通りまねて求めます\n"
                    "(--seed N で乱数の種を変えられます。同じ種なら同じ結果)。補正後p値は\n"
                    "6 つの検定をまとめて行う分の補正 (Benjamini-Hochberg) です。\n"
                    "使える当選番号がないときは理由を出して 1 で終わります。\n"),
            {windowOption(), QCommandLineOption(kReport),
             QCommandLineOption(kSeed, QString(), QStringLiteral("N"))},
            runFairness};
}

} // namespace kz
