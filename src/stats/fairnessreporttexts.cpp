// The texts of the detailed fairness report: the tests' names, the verdict and
// what the number of draws could show.
#include "stats/fairnessreport.h"

#include "base/grouping.h"

#include <QStringList>

#include <algorithm>

namespace kz {

namespace {

// Longer lists of equally frequent pairs are cut to their first few.
constexpr int kListedPairs = 5;

QString times(int count)
{
    return grouped(count) + QStringLiteral("回");
}

QString about(double expected)
{
    return QStringLiteral("（公平なら約 ") + groupedDecimal(QString::number(expected, 'f', 1)) +
           QStringLiteral("回）");
}

// "最も多いのは 7、12（30回）、最も少ないのは 5（2回）" for the counts of the
// game's numbers.
QString extremeNumbers(const Game &game, const NumberCounts &counts, double expected)
{
    const auto first = counts.begin() + 1;
    const auto end = first + game.highestNumber;
    const int most = *std::max_element(first, end);
    const int least = *std::min_element(first, end);
    return QStringLiteral("最も多いのは ") + numbersWithCount(game, counts, most) +
           QStringLiteral("（") + times(most) + QStringLiteral("）、最も少ないのは ") +
           numbersWithCount(game, counts, least) + QStringLiteral("（") + times(least) +
           QStringLiteral("）") + about(expected);
}

QString pairsWithCount(const Game &game, const PairCounts &counts, int count)
{
    QStringList pairs;
    int found = 0;
    for (int i = 0; i < game.pairCount(); ++i) {
        if (counts[size_t(i)] != count)
            continue;
        if (++found <= kListedPairs) {
            const auto [a, b] = pairNumbers(game, i);
            pairs << QString::number(a) + QLatin1Char('-') + QString::number(b);
        }
    }
    QString text = pairs.join(QStringLiteral("、"));
    if (found > kListedPairs)
        text += QStringLiteral(" など") + grouped(found) + QStringLiteral("組");
    return text;
}

QString extremePairs(const Game &game, const PairCounts &counts, int draws)
{
    const auto end = counts.begin() + game.pairCount();
    const int most = *std::max_element(counts.begin(), end);
    const int least = *std::min_element(counts.begin(), end);
    return QStringLiteral("最も多い組は ") + pairsWithCount(game, counts, most) +
           QStringLiteral("（") + times(most) + QStringLiteral("）、最も少ない組は ") +
           pairsWithCount(game, counts, least) + QStringLiteral("（") + times(least) +
           QStringLiteral("）") + about(double(game.pairsPerDraw()) * draws / game.pairCount());
}

// The bin that adds most to the statistic, with its observed and expected count.
template<size_t Bins, typename Count>
size_t mostUnusualBin(const std::array<Count, Bins> &observed, const Shares<Bins> &shares,
                      double total)
{
    size_t worst = 0;
    double largest = -1;
    for (size_t i = 0; i < Bins; ++i) {
        const double e = total * shares[i];
        const double d = double(observed[i]) - e;
        if (e > 0 && d * d / e > largest) {
            largest = d * d / e;
            worst = i;
        }
    }
    return worst;
}

template<typename Counts>
double totalOf(const Counts &counts)
{
    double total = 0;
    for (const auto c : counts)
        total += double(c);
    return total;
}

QString unusualGaps(const Game &game, const GapCounts &counts)
{
    const double total = totalOf(counts);
    const Shares<kGapBins> &shares = gapShares(game);
    const size_t bin = mostUnusualBin(counts, shares, total);
    const QString gap = bin + 1 < size_t(kGapBins)
                                ? QString::number(bin + 1) + QStringLiteral("回")
                                : QString::number(kGapBins) + QStringLiteral("回以上");
    return QStringLiteral("次に出るまでの間隔が ") + gap + QStringLiteral("だったのが ") +
           times(int(counts[bin])) + about(total * shares[bin]);
}

QString unusualRepeats(const Game &game, const RepeatCounts &counts)
{
    const double total = totalOf(counts);
    const Shares<kRepeatBins> &shares = repeatShares(game);
    const size_t bin = mostUnusualBin(counts, shares, total);
    const QString shared = bin + 1 < size_t(kRepeatBins)
                                   ? QString::number(bin) + QStringLiteral("個")
                                   : QString::number(kRepeatBins - 1) + QStringLiteral("個以上");
    return QStringLiteral("前回と同じ本数字が ") + shared + QStringLiteral("だった回が ") +
           times(counts[bin]) + about(total * shares[bin]);
}

QString unusualSum(const Game &game, double meanSum)
{
    const double fair = sumMean(game);
    return QStringLiteral("本数字の合計の平均は ") + QString::number(meanSum, 'f', 2) +
           QStringLiteral("で、公平な抽選の ") + QString::number(fair) +
           (meanSum > fair ? QStringLiteral(" より大きい") : QStringLiteral(" より小さい"));
}

QString finding(const FairnessReport &report, FairnessCheck check)
{
    const Game &game = *report.game;
    switch (check) {
    case FairnessCheck::Mains:
        return extremeNumbers(game, report.mainCounts,
                              double(game.numbersPerTicket) * report.draws / game.highestNumber);
    case FairnessCheck::Bonus:
        return extremeNumbers(game, report.bonusCounts, double(report.draws) / game.highestNumber);
    case FairnessCheck::Pairs:
        return extremePairs(game, report.pairCounts, report.draws);
    case FairnessCheck::Gaps:
        return unusualGaps(game, report.gapCounts);
    case FairnessCheck::Repeats:
        return unusualRepeats(game, report.repeatCounts);
    case FairnessCheck::Sum:
        break;
    }
    return unusualSum(game, report.meanSum);
}

} // namespace

QString fairnessCheckName(FairnessCheck check)
{
    static const QString names[kFairnessChecks] = {
            QStringLiteral("mains"), QStringLiteral("bonus"),   QStringLiteral("pairs"),
            QStringLiteral("gaps"),  QStringLiteral("repeats"), QStringLiteral("sum")};
    return names[size_t(check)];
}

QString fairnessCheckTitle(FairnessCheck check)
{
    static const QString titles[kFairnessChecks] = {
            QStringLiteral("本数字の出た回数"),          QStringLiteral("ボーナス数字の出た回数"),
            QStringLiteral("同じ回に出た2つの数字の組"), QStringLiteral("次に出るまでの間隔"),
            QStringLiteral("前回と同じ本数字の数"),      QStringLiteral("本数字の合計")};
    return titles[size_t(check)];
}

QString fairnessReportVerdict(const FairnessReport &report)
{
    if (!report.hasResult())
        return fairnessNoDrawsMessage(report.window);
    if (report.looksFair())
        return QStringLiteral("偏りは見られません");
    QStringList lines;
    lines << QStringLiteral("次の検定で、公平な抽選では珍しいほどの偏りが見られます"
                            "（補正後のp値が 0.01 未満）。");
    for (const FairnessCheckResult &c : report.checks) {
        if (c.adjusted >= kFairnessLevel)
            continue;
        lines << QStringLiteral("・") + fairnessCheckTitle(c.check) +
                         QStringLiteral("（補正後p値 ") + QString::number(c.adjusted, 'f', 4) +
                         QStringLiteral("）：") + finding(report, c.check) + QStringLiteral("。");
    }
    return lines.join(QLatin1Char('\n'));
}

QString detectableBiasSentence(const FairnessReport &report)
{
    if (!report.hasResult())
        return QString();
    // A number would have to come twice as often, or never, before these
    // draws told it: no bias a player thinks of can be told.
    if (report.detectableBias > 1.0)
        return QStringLiteral("この回数では偏りを見分けられません");
    return QStringLiteral("この回数では、ひとつの数字の出やすさが ±") +
           QString::number(report.detectableBias * 100, 'f', 1) +
           QStringLiteral(" % 以上違わないと見分けられません");
}

QString fairnessReportCaution(const FairnessReport &report)
{
    if (!report.hasResult() || report.draws >= kFewDraws)
        return QString();
    return QStringLiteral("ただし、") + QString::number(report.draws) +
           QStringLiteral("回分の抽選では少なすぎて、これらの検定からはほとんど何も言えません。");
}

} // namespace kz
