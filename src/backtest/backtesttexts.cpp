#include "backtest/backtesttexts.h"

#include "base/grouping.h"

namespace kz {

namespace {

QString range(const PoissonRange &r)
{
    return grouped(r.low) + QStringLiteral("～") + grouped(r.high);
}

} // namespace

QString drawListText(const QList<int> &draws)
{
    QStringList texts;
    for (const int n : draws)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

QString yenText(const QString &amount)
{
    return groupedDecimal(amount) + QStringLiteral(" 円");
}

QString backtestTitle()
{
    return QStringLiteral("成績の検証");
}

QList<QStringList> backtestTierTable(const QList<TierFigure> &tiers)
{
    QList<QStringList> table;
    table << QStringList{QStringLiteral("等級"), QStringLiteral("当選数"),
                         QStringLiteral("偶然の期待値"), QStringLiteral("偶然の 95% の範囲")};
    for (const TierFigure &f : tiers)
        table << QStringList{f.name, grouped(f.wins), groupedDecimal(f.expected.decimals(6)),
                             range(f.range)};
    return table;
}

QList<QStringList> backtestMoneyTable(const MoneyFigures &money, const RandomFigures *random)
{
    QList<QStringList> table{
            {QStringLiteral("購入額"), yenText(QString::number(money.cost))},
            {QStringLiteral("当選金"), yenText(QString::number(money.won))},
            {QStringLiteral("偶然の期待金額"), yenText(money.chance.decimals(2))},
            {QStringLiteral("回収率"),
             groupedDecimal(money.returnPercent.decimals(2)) + QStringLiteral(" %")},
            {QStringLiteral("偶然の回収率"),
             groupedDecimal(money.chanceReturnPercent.decimals(2)) + QStringLiteral(" %")},
    };
    if (random && random->money)
        table << QStringList{QStringLiteral("ランダムな選び方の回収率 (中央値)"),
                             groupedDecimal(random->returnPercent[kRandomMedian].decimals(2)) +
                                     QStringLiteral(" %")};
    return table;
}

QString backtestRandomText(const RandomFigures &random)
{
    if (random.nothingPlayed)
        return QStringLiteral("この選び方では 1 口も買わなかったため、ランダムに選んだ ") +
               grouped(random.ways) + QStringLiteral(" 通りとは比べられません。");
    return QStringLiteral("ランダムに選んだ ") + grouped(random.ways) +
           QStringLiteral(" 通りのうち ") + random.rankPercent.decimals(1) +
           (random.money ? QStringLiteral(" % が、この選び方と同じかそれ以上の賞金でした。")
                         : QStringLiteral(" % が、この選び方と同じかそれ以上の当選でした"
                                          "（上の等級の当選数から順に比べました）。"));
}

QString backtestPlayedText(const WalkForward &walk, TicketKind kind)
{
    return QStringLiteral("第") + QString::number(walk.from) + QStringLiteral("回～第") +
           QString::number(walk.last) + QStringLiteral("回のうち ") + grouped(walk.played.size()) +
           QStringLiteral(" 回、計 ") + grouped(walk.tickets()) +
           (kind == TicketKind::SameEveryDraw
                    ? QStringLiteral(" 組を、毎回同じ組合せで買ったとしました。")
                    : QStringLiteral(" 組を、それぞれの回の前までの当選番号だけで選んで買ったとしま"
                                     "した。"));
}

QStringList backtestGapTexts(const WalkForward &walk, const MoneyFigures *money)
{
    QStringList texts;
    if (!walk.unplayed.isEmpty())
        texts << QStringLiteral("組合せを作れず買わなかった回: ") + drawListText(walk.unplayed);
    if (!money)
        return texts;
    if (!money->missingDraws.isEmpty())
        texts << QStringLiteral("賞金の CSV にない回 (0 円として計算): ") +
                         drawListText(money->missingDraws);
    for (int t = 1; t <= walk.game->tierCount; ++t) {
        const QList<int> &zero = money->zeroPrizeDraws[size_t(t - 1)];
        if (!zero.isEmpty())
            texts << tierName(*walk.game, t) +
                             QStringLiteral("の賞金が 0 または空の回 (0 円として計算): ") +
                             drawListText(zero);
    }
    return texts;
}

QString backtestNote()
{
    return QStringLiteral(
            "過去の成績は、次の回の当たりやすさを変えません。どの組合せも毎回同じ確率で当たります。"
            "当選数が偶然の 95% の範囲の内にある選び方は、偶然と同じことをしたということです。"
            "範囲の外に出ることも、偶然だけで 20 回に 1 回ほど起こります。");
}

QString figureLine(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QString tierFigureLines(const QList<TierFigure> &tiers)
{
    QString text;
    for (const TierFigure &f : tiers)
        text += figureLine({QStringLiteral("tier"), QString::number(f.tier),
                            QString::number(f.wins), f.expected.decimals(6),
                            QString::number(f.range.low), QString::number(f.range.high)});
    return text;
}

} // namespace kz
