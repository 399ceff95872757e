#pragma once

// What the purchase record bought and won: each recorded draw the history
// holds checked against it, its winnings counted where its prizes are known,
// beside what chance gives the same tickets (the backtest's figures).

#include "backtest/chancefigures.h"
#include "backtest/prizetable.h"
#include "backtest/walkforward.h"
#include "purchase/purchaserecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

// One recorded draw.
struct PurchasedDraw
{
    int draw = 0;
    qint64 tickets = 0;
    bool drawn = false; // the history holds the draw: its tickets are checked
    TierCounts wins;    // every ticket counted (a line of 3 units that won counts 3)
    bool prizesKnown = false;
    qint64 won = 0; // yen, when the prizes are known
};

struct PurchaseReport
{
    const Game *game = &kGame6of43;
    // The drawn draws as a walk: each line's combination once for every unit.
    WalkForward walk;
    QList<PurchasedDraw> draws; // every recorded draw, ascending
    qint64 waitingTickets = 0;  // tickets of draws after the history's last
    QList<TierFigure> tiers;    // the drawn draws' wins beside chance
    // With the prizes of at least one drawn draw known: what was spent and
    // won, the prizes of draws not known counting 0 (they are named).
    std::optional<MoneyFigures> money;
    QString refusal; // a sum in yen beyond what can be held; nothing to show then
    bool ok() const { return refusal.isEmpty(); }
};

// The report of the record against the history, with the prizes kept (or
// none).
PurchaseReport purchaseReport(const PurchaseRecord &record, const DrawHistory &history,
                              const PrizeTable *prizes);

// The command line's figures, one tab-separated line each.
QString purchaseReportLines(const PurchaseReport &report);
// What is not counted: draws still to come, draws whose prizes are unknown or 0.
QStringList purchaseGapTexts(const PurchaseReport &report);

QString purchaseTitle(); // the window's title and menu caption, without the dots

// What was checked: "第2090回～第2098回の 3 回に、計 30 口 (6,000 円) を買いました。"
// and the tickets of draws still to come.
QString purchaseCheckedText(const PurchaseReport &report);

// One draw in a line, as the window tells it after an import:
// "第2098回: 購入 10 口のうち 5等 1 口、1,000 円".
QString purchasedDrawText(const PurchasedDraw &draw, const Game &game);

// The window's money table: 購入額, 当選金, 差引, 回収率 beside chance.
QList<QStringList> purchaseMoneyTable(const MoneyFigures &money);

// What the figures mean, in plain words.
QString purchaseNote();

} // namespace kz
