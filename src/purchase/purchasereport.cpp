/*
 * Checks a purchase record against the draw history, sets the result beside chance, and words it
 * for the command line and the window. purchaseReport does all the counting: it groups the lines
 * by draw, counts the wins of the draws the history holds, and gathers those draws into a walk
 * from which the tier and money figures are made. The text functions after it only format what it
 * returns. A report with a refusal is left part-filled, so ok() has to be asked before any of them
 * is used.
 */
#include "purchase/purchasereport.h"

#include "backtest/backtesttexts.h"
#include "base/grouping.h"
#include "check/summary.h"

#include <QMap>

namespace kz {

PurchaseReport purchaseReport(const PurchaseRecord &record, const DrawHistory &history,
                              const PrizeTable *prizes)
{
    PurchaseReport report;
    // The game comes from the history and not from the record. The report and its walk keep its
    // address, so it must outlive them.
    const Game &game = history.game();
    report.game = &game;
    report.walk.game = &game;
    // The lines of each draw, in the order of the record.
    QMap<int, QList<const PurchaseLine *>> byDraw;
    // The map holds pointers into record.lines, which stay valid because the list is not changed
    // while this function runs.
    for (const PurchaseLine &l : record.lines)
        byDraw[l.draw].append(&l);
    bool anyPrizes = false;
    // QMap goes through its keys in ascending order, and both report.draws and the walk take their
    // order from that.
    for (auto it = byDraw.constBegin(); it != byDraw.constEnd(); ++it) {
        PurchasedDraw d;
        d.draw = it.key();
        d.drawn = d.draw <= history.maxn();
        QStringList rows;
        for (const PurchaseLine *l : it.value()) {
            // Units are added before the test for a drawn draw, so a draw still to come has its
            // ticket total even though nothing is checked.
            d.tickets += l->units;
            if (!d.drawn)
                continue;
            // A combination is checked once and counted for every unit.
            const TierCounts once = drawWins(history, d.draw, {l->combination});
            // A line of 10 units whose combination wins once in a tier adds 10 to that tier. The
            // array counts from 0, so tier 1 is at index 0.
            for (int t = 0; t < game.tierCount; ++t)
                d.wins.tier[size_t(t)] += once.tier[size_t(t)] * l->units;
            // The walk holds a row for each ticket, so 10 units become 10 equal rows; with one row
            // per line, its tickets would fall short of the wins counted above.
            for (int u = 0; u < l->units; ++u)
                rows.append(l->combination);
        }
        // A waiting draw is listed in report.draws but stays out of the walk, so the spending and
        // the chance figures cover checked tickets only.
        if (!d.drawn) {
            report.waitingTickets += d.tickets;
            report.draws.append(d);
            continue;
        }
        PlayedDraw played{d.draw, std::move(rows), d.wins};
        // Without a prize table, or with this draw missing from it, prizesKnown stays false; that
        // is what tells an unknown sum from a true 0 yen.
        if (prizes && prizes->draws.contains(d.draw)) {
            // The draw's own money, by the same sums as the whole.
            WalkForward one;
            one.game = &game;
            one.played.append(played);
            const MoneyFigures own = moneyFigures(one, *prizes);
            // A single draw whose sum is refused ends the whole report, before the walk's range
            // and tiers are set.
            if (!own.ok()) {
                report.refusal = own.refusal;
                return report;
            }
            d.prizesKnown = true;
            d.won = own.won;
            anyPrizes = true;
        }
        // played is moved from here, so the one-draw walk above had to take its copy first.
        report.walk.played.append(std::move(played));
        report.draws.append(d);
    }
    // An empty walk has no first or last draw to ask for. Otherwise the ascending order makes the
    // ends the range: draws 2090, 2095 and 2098 give 2090 to 2098.
    if (!report.walk.played.isEmpty()) {
        report.walk.from = report.walk.played.drawAt(0);
        report.walk.last = report.walk.played.drawAt(report.walk.played.size() - 1);
    }
    // The tier figures need no prizes, so wins stand beside chance even when no money can be told.
    report.tiers = tierFigures(game, report.walk.tickets(), report.walk.wins());
    // anyPrizes can be true only after prizes was found non-null, which the dereference below
    // relies on. The sum runs over the whole walk, not just the draws with known prizes.
    if (anyPrizes) {
        MoneyFigures money = moneyFigures(report.walk, *prizes);
        if (!money.ok()) {
            report.refusal = money.refusal;
            return report;
        }
        report.money = std::move(money);
    }
    return report;
}

// The money lines appear only when report.money is set and the waiting line only when tickets
// wait, so a reader should go by the first field and not by position.
QString purchaseReportLines(const PurchaseReport &report)
{
    const auto line = figureLine;
    const qint64 tickets = report.walk.tickets();
    QString text = line({QStringLiteral("draws"), QString::number(report.walk.played.size())});
    text += line({QStringLiteral("tickets"), QString::number(tickets)});
    // At 200 yen a ticket, 30 tickets give 6000; waiting tickets are not in it.
    text += line({QStringLiteral("spent"), QString::number(tickets * report.game->ticketYen)});
    text += tierFigureLines(report.tiers);
    if (const std::optional<MoneyFigures> &money = report.money) {
        text += line({QStringLiteral("won"), QString::number(money->won)});
        text += line({QStringLiteral("chance"), money->chance.decimals(2)});
        text += line({QStringLiteral("return"), money->returnPercent.decimals(2)});
        text += line({QStringLiteral("chancereturn"), money->chanceReturnPercent.decimals(2)});
    }
    if (report.waitingTickets > 0)
        text += line({QStringLiteral("waiting"), QString::number(report.waitingTickets)});
    return text;
}

QStringList purchaseGapTexts(const PurchaseReport &report)
{
    QStringList texts;
    QList<int> waiting;
    for (const PurchasedDraw &d : report.draws) {
        if (!d.drawn)
            waiting.append(d.draw);
    }
    if (!waiting.isEmpty())
        texts << QStringLiteral("まだ履歴にない回 (照合していません): ") + drawListText(waiting);
    // The remaining texts are about prizes counted as 0 yen, which have no meaning when no money
    // was worked out.
    if (!report.money)
        return texts;
    if (!report.money->missingDraws.isEmpty())
        texts << QStringLiteral("賞金の分からない回 (0 円として計算): ") +
                         drawListText(report.money->missingDraws);
    for (int t = 1; t <= report.game->tierCount; ++t) {
        const QList<int> &zero = report.money->zeroPrizeDraws[size_t(t - 1)];
        if (!zero.isEmpty())
            texts << tierName(*report.game, t) +
                             QStringLiteral("の賞金が 0 の回 (0 円として計算): ") +
                             drawListText(zero);
    }
    return texts;
}

QString purchaseTitle()
{
    return QStringLiteral("購入記録");
}

QString purchaseCheckedText(const PurchaseReport &report)
{
    const WalkForward &walk = report.walk;
    QString text;
    // walk.from and walk.last are set only when a draw was played, so the range is worded only
    // then.
    if (walk.played.isEmpty())
        text = QStringLiteral("履歴にある回の購入記録はありません。");
    else
        text = QStringLiteral("第") + QString::number(walk.from) + QStringLiteral("回～第") +
               QString::number(walk.last) + QStringLiteral("回の ") + grouped(walk.played.size()) +
               QStringLiteral(" 回に、計 ") + grouped(walk.tickets()) + QStringLiteral(" 口 (") +
               grouped(walk.tickets() * report.game->ticketYen) +
               QStringLiteral(" 円) を買いました。");
    if (report.waitingTickets > 0)
        text += QStringLiteral("まだ抽選前の回の ") + grouped(report.waitingTickets) +
                QStringLiteral(" 口は数えていません。");
    return text;
}

QString purchasedDrawText(const PurchasedDraw &draw, const Game &game)
{
    QString text = QStringLiteral("第") + QString::number(draw.draw) + QStringLiteral("回: 購入 ") +
                   grouped(draw.tickets) + QStringLiteral(" 口");
    // Wins are not counted for such a draw, so going on would wrongly report it as having won
    // nothing.
    if (!draw.drawn)
        return text + QStringLiteral("（まだ抽選前です）");
    QStringList wins;
    for (int t = 1; t <= game.tierCount; ++t) {
        if (const int n = draw.wins.tier[size_t(t - 1)])
            wins << tierName(game, t) + QLatin1Char(' ') + grouped(n) + QStringLiteral(" 口");
    }
    // This comes before the question of prizes: a draw without a win reads the same whether or not
    // its prizes are known.
    if (wins.isEmpty())
        return text + QStringLiteral("、当選なし");
    text += QStringLiteral("のうち ") + wins.join(QStringLiteral("、"));
    if (draw.prizesKnown)
        return text + QStringLiteral("、") + grouped(draw.won) + QStringLiteral(" 円");
    return text + QStringLiteral("（賞金は分かりません）");
}

QList<QStringList> purchaseMoneyTable(const MoneyFigures &money)
{
    // The sign is set apart and yenText gets the bare amount: 1000 won for 6000 spent is a net of
    // -5000, shown as "-" before the text for 5000.
    const qint64 net = money.won - money.cost;
    return {
            {QStringLiteral("購入額"), yenText(QString::number(money.cost))},
            {QStringLiteral("当選金"), yenText(QString::number(money.won))},
            {QStringLiteral("差引"), (net < 0 ? QStringLiteral("-") : QString()) +
                                             yenText(QString::number(net < 0 ? -net : net))},
            {QStringLiteral("回収率"),
             groupedDecimal(money.returnPercent.decimals(2)) + QStringLiteral(" %")},
            {QStringLiteral("偶然の期待金額"), yenText(money.chance.decimals(2))},
            {QStringLiteral("偶然の回収率"),
             groupedDecimal(money.chanceReturnPercent.decimals(2)) + QStringLiteral(" %")},
    };
}

QString purchaseNote()
{
    return QStringLiteral(
            "買った組合せの当選数と、同じ口数を偶然に買ったときの期待値を並べています。"
            "当選数が偶然の 95% の範囲の内にあれば、偶然と同じ結果だったということです。"
            "過去の当選は次の回の当たりやすさを変えません。偶然の回収率は賞金の平均で、"
            "高額の 1 等が押し上げるため、多くの人が実際に得る額はこれよりずっと少なくなります。");
}

} // namespace kz
