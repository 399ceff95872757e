#pragma once

// The model of ◇ 分析 → "購入記録...": the purchase record of the game
// played, what it bought and won beside chance, and its changes (the sheet's
// filled rows recorded as bought for a draw, a draw's record removed).

#include "base/platform.h"
#include "models/historysource.h"
#include "purchase/purchasereport.h"

#include <QString>
#include <QStringList>

namespace kz {

// The record as the window shows it.
struct PurchaseView
{
    int nextDraw = 1; // the draw after the history's last: the draw to record by default
    PurchaseRecord record;
    // For each line of the record, what its combination won in its draw: the
    // tier's name, "なし", or "抽選前" for a draw the history does not hold.
    QStringList lineResults;
    PurchaseReport report;
    QStringList gaps; // what the figures do not count
    // Why the figures cannot be shown: the record or the prizes file cannot
    // be read or has damaged lines (each named), a sum too large.
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

// The view of the record of the game beside the history at historyPath (the
// prizes kept beside it counted), checked against the draw table read from it.
PurchaseView purchaseViewOf(const QString &historyPath, const DrawHistory &history,
                            const Game &game);

// One line for each recorded draw from first to last, as after an import;
// empty when the record holds none of them (or cannot be read).
QString purchasedDrawsText(const PurchaseView &view, int first, int last);

class PurchaseModel
{
public:
    PurchaseModel(Platform &platform, HistorySource &history)
        : m_platform(platform)
        , m_history(history)
    {}

    // Reads the history anew (a history that cannot be read is told and the
    // last good one kept), then the record and the prizes.
    void reload();
    const PurchaseView &view() const { return m_view; }

    // Records the filled rows of the sheet as bought for draw, units each;
    // the text to show (what was recorded, or why nothing was).
    QString record(const QStringList &sheetRows, int draw, int units);
    // Asks, then removes every line of draw; the text to show (empty when the
    // user said no).
    QString remove(int draw);

private:
    void readView();

    Platform &m_platform;
    HistorySource &m_history;
    PurchaseView m_view;
};

} // namespace kz
