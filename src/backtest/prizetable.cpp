#include "backtest/prizetable.h"

#include "history/drawhistory.h"

#include <QHash>

#include <limits>
#include <optional>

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
            table.problems.append(lineLabel(d.line) + draw + QStringLiteral("の数字が ") +
                                  historyFileName(history.game()) +
                                  QStringLiteral(" と違います（") + d.drawText() +
                                  QStringLiteral(" と ") + history.drawText(d.draw) +
                                  QStringLiteral("）"));
        table.draws.insert(d.draw, d.prizes);
        table.lines.insert(d.draw, d.line);
    }
    if (!table.ok()) {
        table.draws.clear();
        table.lines.clear();
    }
    return table;
}

MoneyFigures moneyFigures(const WalkForward &walk, const PrizeTable &prizes)
{
    const Game &game = *walk.game;
    MoneyFigures money;
    money.chance = ExactAmount(0, game.combinations());
    const qint64 tickets = walk.tickets();
    const std::optional<qint64> cost = checkedTimes(tickets, game.ticketYen);
    if (!cost) {
        money.refusal = QStringLiteral("購入額が大きすぎて計算できません。");
        return money;
    }
    money.cost = *cost;
    for (qsizetype i = 0; i < walk.played.size(); ++i) {
        const int draw = walk.played.drawAt(i);
        const auto found = prizes.draws.constFind(draw);
        if (found == prizes.draws.constEnd()) {
            money.missingDraws.append(draw);
            continue;
        }
        const qint64 rows = walk.played.ticketsAt(i);
        const TierCounts wins = walk.played.winsAt(i);
        for (size_t t = 0; t < size_t(game.tierCount); ++t) {
            const qint64 yen = found.value()[t];
            if (yen == 0)
                money.zeroPrizeDraws[t].append(draw);
            const std::optional<qint64> tierWon = checkedTimes(wins.tier[t], yen);
            const std::optional<qint64> won =
                    tierWon ? checkedSum(money.won, *tierWon) : std::nullopt;
            const std::optional<qint64> ways = checkedTimes(rows, game.tierWays(int(t) + 1));
            const std::optional<qint64> chance = ways ? checkedTimes(*ways, yen) : std::nullopt;
            if (!won || !chance || !money.chance.add(*chance)) {
                money.refusal = lineLabel(prizes.lines.value(draw)) + QStringLiteral("第") +
                                QString::number(draw) + QStringLiteral("回の") +
                                QString::number(t + 1) +
                                QStringLiteral("等賞金で、金額が計算できる範囲 (") +
                                QString::number(std::numeric_limits<qint64>::max()) +
                                QStringLiteral(" 円まで) を超えます。");
                return money;
            }
            money.won = *won;
        }
    }
    if (money.cost > 0) {
        // Over a trillion yen of tickets, the chance's denominator times the
        // cost is more than the program holds.
        const std::optional<ExactAmount> returned =
                ExactAmount(money.won, 1).scaled(100, money.cost);
        const std::optional<ExactAmount> chanceReturned = money.chance.scaled(100, money.cost);
        if (!returned || !chanceReturned) {
            money.refusal = QStringLiteral("回収率が大きすぎて計算できません。");
            return money;
        }
        money.returnPercent = *returned;
        money.chanceReturnPercent = *chanceReturned;
    }
    return money;
}

} // namespace kz
