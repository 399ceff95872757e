#include "backtest/prizetable.h"

#include <QHash>

namespace kz {

namespace {

QString lineLabel(int line)
{
    return QString::number(line) + QStringLiteral("行目: ");
}

} // namespace

PrizeTable prizeTableOf(const ResultsCsv &csv, const DrawHistory &history)
{
    PrizeTable table;
    table.problems = csv.problems;
    QHash<int, const PublishedDraw *> seen;
    for (const PublishedDraw &d : csv.draws) {
        const QString draw = QStringLiteral("第") + QString::number(d.draw) + QStringLiteral("回");
        if (const PublishedDraw *before = seen.value(d.draw)) {
            if (!before->sameNumbers(d) || before->prizes != d.prizes)
                table.problems.append(
                        lineLabel(d.line) + draw + QStringLiteral("が ") +
                        QString::number(before->line) +
                        QStringLiteral(" 行目と違う数字または賞金でもう一度あります"));
            continue;
        }
        seen.insert(d.draw, &d);
        if (d.draw <= history.maxn() && history.simpleMain(d.draw) &&
            (history.mainMask(d.draw) != d.mainMask() ||
             history.bonusMask(d.draw) != d.bonusMask()))
            table.problems.append(lineLabel(d.line) + draw +
                                  QStringLiteral("の数字が atarigrp.txt と違います（") +
                                  d.drawText() + QStringLiteral(" と ") + history.drawText(d.draw) +
                                  QStringLiteral("）"));
        table.draws.insert(d.draw, d.prizes);
    }
    if (!table.ok())
        table.draws.clear();
    return table;
}

MoneyFigures moneyFigures(const WalkForward &walk, const PrizeTable &prizes)
{
    const Game &game = *walk.game;
    MoneyFigures money;
    money.chance = ExactAmount(0, game.combinations());
    const qint64 tickets = walk.tickets();
    money.cost = tickets * game.ticketYen;
    for (const PlayedDraw &p : walk.played) {
        const auto found = prizes.draws.constFind(p.draw);
        if (found == prizes.draws.constEnd()) {
            money.missingDraws.append(p.draw);
            continue;
        }
        const qint64 rows = p.rows.size();
        for (size_t t = 0; t < size_t(game.tierCount); ++t) {
            const qint64 yen = found.value()[t];
            if (yen == 0)
                money.zeroPrizeDraws[t].append(p.draw);
            money.won += p.wins.tier[t] * yen;
            money.chance.add(rows * game.tierWays(int(t) + 1) * yen);
        }
    }
    if (money.cost > 0) {
        money.returnPercent = ExactAmount(money.won * 100, money.cost);
        money.chanceReturnPercent = money.chance.scaled(100, money.cost);
    }
    return money;
}

} // namespace kz
