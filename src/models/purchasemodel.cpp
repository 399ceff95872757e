/*
 * Joins a game's purchase record to its draw table for the window, and changes that record on
 * request. purchaseViewOf goes from the record through a result for each line to the report, and
 * the first stage that fails ends it with the reason in problems. PurchaseModel keeps the view
 * built last. Its record and remove methods write through the store and then build the view again
 * over the draw table already held; reload is the one that also reads the history anew.
 */
#include "models/purchasemodel.h"

#include "actions/backtest.h"
#include "base/grouping.h"
#include "history/keptprizes.h"
#include "purchase/purchasestore.h"

#include <QFileInfo>

namespace kz {

PurchaseView purchaseViewOf(const QString &historyPath, const DrawHistory &drawn, const Game &game)
{
    PurchaseView view;
    // A history not read yet holds no draw: every recorded draw is still to come.
    const DrawHistory history = drawn.isEmpty() ? DrawHistory::fromLines({QString()}, game) : drawn;
    // With draws up to 2098 held this gives 2099; with the heading alone it gives 1.
    view.nextDraw = history.maxn() + 1;
    const QString dir = QFileInfo(historyPath).absolutePath();
    const PurchaseRead read = readPurchaseRecord(dir, game);
    view.record = read.record;
    // Runs before the checks below, so lineResults has one entry for each line in the record, in
    // the same order, even when the figures are then refused.
    for (const PurchaseLine &l : read.record.lines) {
        if (l.draw > history.maxn()) {
            view.lineResults << QStringLiteral("抽選前");
            continue;
        }
        const TierCounts wins = drawWins(history, l.draw, {l.combination});
        QString result = QStringLiteral("なし");
        // Tiers count from 1 but the array from 0: tier 5 is read from tier[4]. With no count
        // above zero the text stays "なし".
        for (int t = 1; t <= game.tierCount; ++t) {
            if (wins.tier[size_t(t - 1)] > 0)
                result = tierName(game, t);
        }
        view.lineResults << result;
    }
    if (!read.ok()) {
        view.problems << read.refusal;
        return view;
    }
    if (!read.record.ok()) {
        view.problems << read.record.problems;
        return view;
    }
    std::optional<PrizeTable> prizes;
    // A missing prizes file is no problem: the report then gets a null pointer. A file that exists
    // but has problems ends the view here, with report and gaps still at their defaults.
    if (const QString path = keptPrizesPath(dir, game); QFileInfo::exists(path)) {
        prizes = readPrizeFile(path, history);
        if (!prizes->ok()) {
            view.problems << prizes->problems;
            return view;
        }
    }
    view.report = purchaseReport(read.record, history, prizes ? &*prizes : nullptr);
    if (!view.report.ok()) {
        view.problems << view.report.refusal;
        return view;
    }
    view.gaps = purchaseGapTexts(view.report);
    return view;
}

QString purchasedDrawsText(const PurchaseView &view, int first, int last)
{
    QStringList lines;
    // report.game is followed only for a draw in this list, so a view that ended before its report
    // gives an empty text.
    for (const PurchasedDraw &d : view.report.draws) {
        if (d.draw >= first && d.draw <= last)
            lines << purchasedDrawText(d, *view.report.game);
    }
    return lines.join(QLatin1Char('\n'));
}

void PurchaseModel::reload()
{
    m_history.readHistory();
    readView();
}

void PurchaseModel::readView()
{
    m_view = purchaseViewOf(m_history.historyPath(), m_history.history(), m_history.historyGame());
}

QString PurchaseModel::record(const QStringList &sheetRows, int draw, int units)
{
    // A history not read holds no draw (its table is empty, not a heading alone).
    const int maxn = qMax(m_history.history().maxn(), 0);
    const Game &game = m_history.historyGame();
    QString text;
    // The first check that fails gives the text, in the order draw, units, sheet; addPurchases is
    // reached only when all three pass.
    if (const QString refusal = purchaseDrawRefusal(draw, maxn); !refusal.isEmpty())
        text = refusal;
    else if (units < 1 || units > kMostPurchaseUnits)
        text = QStringLiteral("口数は 1～") + grouped(kMostPurchaseUnits) +
               QStringLiteral(" で指定して下さい。");
    else if (const QString sheet = sheetRefusal(sheetRows, game); !sheet.isEmpty())
        text = QStringLiteral("シートを購入として記録できません。") + sheet;
    else {
        const QList<PurchaseLine> lines = purchaseLinesOf(sheetRows, draw, units);
        const QString refusal = addPurchases(m_history.historyPath(), game, lines);
        text = refusal.isEmpty() ? purchasesAddedText(lines) : refusal;
    }
    readView();
    return text;
}

QString PurchaseModel::remove(int draw)
{
    // The count comes from the view as last read. At zero there is nothing to confirm, so the
    // question is skipped.
    const qint64 tickets = m_view.record.tickets(draw);
    if (tickets > 0 &&
        m_platform.messageBox(QStringLiteral("第") + QString::number(draw) +
                                      QStringLiteral("回の購入記録 (") + grouped(tickets) +
                                      QStringLiteral(" 口) を消しますか？"),
                              MsgOkCancelQuestion) != AnswerOk)
        return QString();
    qint64 removed = 0;
    const QString refusal =
            removePurchases(m_history.historyPath(), m_history.historyGame(), draw, &removed);
    readView();
    return refusal.isEmpty() ? purchasesRemovedText(draw, removed) : refusal;
}

} // namespace kz
