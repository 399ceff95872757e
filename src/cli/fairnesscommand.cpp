// kazumiru-cli fairness: the chi-square test of the history's main numbers
// that the number chart shows under its bars.
#include "cli/clicommand.h"
#include "cli/clisession.h"
#include "stats/fairness.h"

namespace kz {

namespace {

int runFairness(CliRun &run)
{
    const int index = windowIndex(run);
    if (index < 0)
        return run.usageError(windowUsageMessage());
    CliSession s(run);
    s.form.numberChart.run();
    if (!s.form.numberChart.last.done)
        return s.finish(ExitRefused);
    const FairnessTest &test = s.form.numberChart.last.fairness[size_t(index)];
    if (!test.hasResult())
        return s.finish(run.refuse(fairnessNoDrawsMessage(test.window)));
    run.print(QStringLiteral("chi2\t") + QString::number(test.chi2, 'f', 4) +
              QStringLiteral("\ndf\t") + QString::number(test.df) + QStringLiteral("\np\t") +
              QString::number(test.p, 'f', 4) + QStringLiteral("\ndraws\t") +
              QString::number(test.draws) + QLatin1Char('\n'));
    return s.finish();
}

} // namespace

CliCommand fairnessCommand()
{
    return {QStringLiteral("fairness"),
            {},
            QStringLiteral("[--window all|20|10]"),
            QStringLiteral("本数字の偏りの検定 (カイ二乗)"),
            QStringLiteral(
                    "使い方: kazumiru-cli fairness [--window all|20|10]\n"
                    "atarigrp.txt の正しい形の当選番号 (--window 20, 10 では最近 20, 10 回のうち\n"
                    "正しい形のもの) で 43 個の数字が本数字に出た回数を、どれも同じ確率で出る\n"
                    "場合と比べます。ボーナス数字は数えません。4 行をタブ区切りで出力します:\n"
                    "  chi2   カイ二乗値 (1 回の 6 個が必ず異なる分を 42/37 倍で補正)\n"
                    "  df     自由度 (42)\n"
                    "  p      p値: 公平な抽選でこれ以上の偏りが出る確率\n"
                    "  draws  使った抽選の回数\n"
                    "使える当選番号がないときは理由を出して 1 で終わります。\n"),
            {windowOption()},
            runFairness};
}

} // namespace kz
