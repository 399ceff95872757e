#pragma once

// Reading the purchase record from its file and changing it: every change is
// made under the import's lock on the history (so two programs changing the
// record, or an import beside it, take turns and none is lost), from the file
// as it stands at that moment, and written whole or not at all.

#include "base/errortext.h"
#include "purchase/purchaserecord.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kz {

// The record as read: error when the file cannot be read (a missing file is
// an empty record).
struct PurchaseRead
{
    PurchaseRecord record;
    QString refusal; // why it cannot be read, naming the file; empty when read
    bool ok() const { return refusal.isEmpty(); }
};
PurchaseRead readPurchaseRecord(const QString &dataDir, const Game &game);

// A change of the lines of a record that reads well; it returns false (and
// nothing is written) when the change cannot be made, with the text to tell.
using PurchaseEdit = std::function<bool(QList<PurchaseLine> &lines, QString &refusal)>;

// Takes the lock on the history at historyPath (the record is its neighbour
// in the same folder), reads the record anew, applies the edit and writes it.
// The refusal to tell the user (the lock held by another program, a damaged
// line, the edit's own, a write that failed), or an empty text once the
// record holds the change.
QString changePurchaseRecord(const QString &historyPath, const Game &game,
                             const PurchaseEdit &edit);

// The lines of the rows (empty ones skipped) bought for draw, units each.
QList<PurchaseLine> purchaseLinesOf(const QStringList &rows, int draw, int units);

// Adds the lines; the refusal, or an empty text.
QString addPurchases(const QString &historyPath, const Game &game,
                     const QList<PurchaseLine> &lines);
// Removes every line of draw; removed tells how many tickets went. A draw
// with no line is refused.
QString removePurchases(const QString &historyPath, const Game &game, int draw,
                        qint64 *removed = nullptr);

// What a change did: "第2098回に 10 組 10 口を記録しました。", "第2098回の 10
// 口の記録を消しました。"
QString purchasesAddedText(const QList<PurchaseLine> &lines);
QString purchasesRemovedText(int draw, qint64 tickets);

} // namespace kz
