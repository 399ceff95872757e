// Whether the draws look like fair draws: a chi-square test of the main numbers.
#include "stats/fairness.h"

#include "base/grouping.h"
#include "history/drawhistory.h"
#include "history/historylint.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>

namespace kz {

namespace {

int windowSize(FairnessWindow window)
{
    switch (window) {
    case FairnessWindow::Last20:
        return 20;
    case FairnessWindow::Last10:
        return 10;
    case FairnessWindow::All:
        break;
    }
    return 0;
}

} // namespace

QString numbersWithCount(const Game &game, const GameNumberCounts &counts, int count)
{
    QStringList numbers;
    for (int n = 1; n <= game.highestNumber; ++n) {
        if (counts[size_t(n)] == count)
            numbers << QString::number(n);
    }
    return numbers.join(QStringLiteral("、"));
}

FairnessDraws fairnessDraws(const DrawHistory &history, FairnessWindow window)
{
    FairnessDraws draws;
    if (history.isEmpty())
        return draws;
    const int maxn = history.maxn();
    const int size = windowSize(window);
    const int first = size > 0 ? std::max(1, maxn - size + 1) : 1;
    draws.windowDraws = std::max(0, maxn - first + 1);
    for (int k = first; k <= maxn; ++k) {
        if (isWellFormedDraw(history.drawText(k), history.game()))
            draws.lines.push_back(k);
    }
    return draws;
}

FairnessTest fairnessTest(const DrawHistory &history, FairnessWindow window)
{
    const Game &game = history.game();
    FairnessTest test;
    test.game = &game;
    test.df = game.fairnessDegreesOfFreedom();
    test.window = window;
    const FairnessDraws used = fairnessDraws(history, window);
    test.windowDraws = used.windowDraws;
    test.draws = int(used.lines.size());
    for (const int k : used.lines) {
        // A well-formed draw's main pieces are different numbers: its mask.
        const NumberMask main = history.mainMask(k);
        for (int n = 1; n <= game.highestNumber; ++n) {
            if (main & (NumberMask(1) << n))
                ++test.counts[size_t(n)];
        }
    }
    if (test.draws == 0)
        return test;
    test.expected = double(game.numbersPerTicket) * test.draws / double(game.highestNumber);
    double sum = 0;
    for (int n = 1; n <= game.highestNumber; ++n) {
        const double d = test.counts[size_t(n)] - test.expected;
        sum += d * d / test.expected;
    }
    test.chi2 = sum * double(test.df) / double(game.highestNumber - game.numbersPerTicket);
    const boost::math::chi_squared dist(test.df);
    test.p = boost::math::cdf(boost::math::complement(dist, test.chi2));
    return test;
}

QString fairnessReading(const FairnessTest &test)
{
    if (!test.hasResult())
        return fairnessNoDrawsMessage(test.window);
    QString text;
    if (test.p >= kFairnessLevel) {
        text = QStringLiteral("偏りは見られません");
    } else {
        const Game &game = *test.game;
        const auto first = test.counts.begin() + 1;
        const auto end = first + game.highestNumber;
        const int most = *std::max_element(first, end);
        const int least = *std::min_element(first, end);
        text = QStringLiteral("数字の出方は、公平な抽選では珍しいほど偏っています。最も多いのは ") +
               numbersWithCount(game, test.counts, most) + QStringLiteral("（") + grouped(most) +
               QStringLiteral("回）、最も少ないのは ") +
               numbersWithCount(game, test.counts, least) + QStringLiteral("（") + grouped(least) +
               QStringLiteral("回）です。");
    }
    return text;
}

QString fairnessCaution(const FairnessTest &test)
{
    if (!test.hasResult() || test.draws >= kFewDraws)
        return QString();
    return QStringLiteral("ただし、") + QString::number(test.draws) +
           QStringLiteral("回分の抽選では少なすぎて、この検定からはほとんど何も言えません。");
}

QString fairnessFigures(const FairnessTest &test)
{
    if (!test.hasResult())
        return fairnessNoDrawsMessage(test.window);
    return QStringLiteral("偏りの検定：カイ二乗値 ") + QString::number(test.chi2, 'f', 4) +
           QStringLiteral("（自由度 ") + QString::number(test.df) + QStringLiteral("）、p値 ") +
           QString::number(test.p, 'f', 4) + QStringLiteral("　") +
           fairnessWindowName(test.window) + QStringLiteral("の正しい形の当選番号 ") +
           grouped(test.draws) + QStringLiteral("回分の本数字（ボーナス数字を除く）");
}

QString fairnessExplanation(const Game &game)
{
    return QString::number(game.highestNumber) +
           QStringLiteral("個の数字が本数字として出た回数を、どれも同じ確率で出る場合と比べます。"
                          "p値は、公平な抽選でこれ以上の偏りが偶然に出る確率です。"
                          "0.01 より小さいときに「偏っている」と読みます。");
}

QString fairnessNoDrawsMessage(FairnessWindow window)
{
    return fairnessWindowName(window) +
           QStringLiteral("の中に正しい形の当選番号がないため、偏りの検定はできません。");
}

QString fairnessWindowName(FairnessWindow window)
{
    switch (window) {
    case FairnessWindow::Last20:
        return QStringLiteral("最近20回");
    case FairnessWindow::Last10:
        return QStringLiteral("最近10回");
    case FairnessWindow::All:
        break;
    }
    return QStringLiteral("全回");
}

} // namespace kz
