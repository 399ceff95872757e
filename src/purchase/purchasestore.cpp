/*
 * Reads the purchase record that lies beside a history and rewrites it when purchases are added or
 * removed. Both changes go through changePurchaseRecord, which takes the lock, reads the file,
 * lets the edit alter the lines in memory and writes the result; addPurchases and removePurchases
 * supply only the edit. An empty text returned from a change means the file was written, and any
 * other text is the reason it was not.
 */
#include "purchase/purchasestore.h"

#include "base/filebytes.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "history/importlock.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

QString damagedText(const PurchaseRecord &record, const QString &name)
{
    return name +
           QStringLiteral(" に直すべき行があるため、購入記録を変更できません。"
                          "記録は元のままです。\n") +
           record.problems.join(QLatin1Char('\n'));
}

} // namespace

PurchaseRead readPurchaseRecord(const QString &dataDir, const Game &game)
{
    PurchaseRead read;
    const QString path = purchaseFilePath(dataDir, game);
    const FileBytes file = readFileBytes(path, kMaxTextFileBytes);
    if (!file.ok())
        read.refusal = purchaseFileName(game) + QStringLiteral(" を読み込めません。\n") +
                       fileErrorText(file.error, path);
    else
        read.record = parsePurchaseRecord(file.bytes, game, purchaseFileName(game));
    // Needed for the failed read, where the record would otherwise keep its default game, 6 of 43.
    read.record.game = &game;
    return read;
}

QString changePurchaseRecord(const QString &historyPath, const Game &game, const PurchaseEdit &edit)
{
    const QString dir = QFileInfo(historyPath).absolutePath();
    const QString path = purchaseFilePath(dir, game);
    const QString name = purchaseFileName(game);
    // Asked before the lock is taken, so a file that cannot be replaced is told at once; the write
    // can still fail later and is checked by itself.
    if (const OsError e = replaceableFile(path); e != OsError::None)
        return name + QStringLiteral(" に書き込めません。記録は元のままです。\n") +
               fileErrorText(e, path);
    // The lock object lives until the function returns, so the read, the edit and the write all
    // happen within its lifetime.
    ImportLock lock(historyPath);
    if (const QString refusal = lock.acquire(); !refusal.isEmpty())
        return refusal;
    const FileBytes file = readFileBytes(path, kMaxTextFileBytes);
    if (!file.ok())
        return name + QStringLiteral(" を読み込めません。記録は元のままです。\n") +
               fileErrorText(file.error, path);
    PurchaseRecord record = parsePurchaseRecord(file.bytes, game, name);
    // Damaged lines are missing from record.lines, so writing that list back would erase them from
    // the file.
    if (!record.ok())
        return damagedText(record, name);
    QString refusal;
    // An edit that returns false must also fill refusal, since an empty text tells the caller that
    // the change was made.
    if (!edit(record.lines, refusal))
        return refusal;
    WriteOptions options;
    options.links = WriteOptions::Links::Existing;
    // options keeps a pointer to file, which therefore has to live until writeFileBytes returns.
    options.unchangedSince = &file;
    if (const OsError e = writeFileBytes(path, purchaseRecordBytes(record.lines), options);
        e != OsError::None)
        return name + QStringLiteral(" に書き込めません。記録は元のままです。\n") +
               fileErrorText(e, path);
    return QString();
}

QList<PurchaseLine> purchaseLinesOf(const QStringList &rows, int draw, int units)
{
    QList<PurchaseLine> lines;
    for (const QString &row : rows) {
        // The row is taken as it stands, so it must already be in the sheet's one form.
        if (!row.isEmpty())
            lines.append(PurchaseLine{draw, units, row, 0});
    }
    return lines;
}

QString addPurchases(const QString &historyPath, const Game &game, const QList<PurchaseLine> &lines)
{
    return changePurchaseRecord(historyPath, game, [&](QList<PurchaseLine> &held, QString &) {
        // New lines go after the held ones, and the stable sort on writing keeps them after older
        // lines of the same draw.
        held += lines;
        return true;
    });
}

QString removePurchases(const QString &historyPath, const Game &game, int draw, qint64 *removed)
{
    return changePurchaseRecord(
            historyPath, game, [&](QList<PurchaseLine> &held, QString &refusal) {
                qint64 tickets = 0;
                for (const PurchaseLine &l : held) {
                    if (l.draw == draw)
                        tickets += l.units;
                }
                // Every line read has at least one unit, so a sum of 0 means that the draw has no
                // line.
                if (tickets == 0) {
                    refusal = QStringLiteral("第") + QString::number(draw) +
                              QStringLiteral("回の購入記録はありません。");
                    return false;
                }
                held.removeIf([draw](const PurchaseLine &l) { return l.draw == draw; });
                // This is set before the file is written, so the number counts only when the
                // returned text is empty.
                if (removed)
                    *removed = tickets;
                return true;
            });
}

QString purchasesAddedText(const QList<PurchaseLine> &lines)
{
    qint64 tickets = 0;
    for (const PurchaseLine &l : lines)
        tickets += l.units;
    // The draw is taken from the first line, so the lines should all be for one draw. Ten lines of
    // 2 units read as 10 組 20 口.
    return QStringLiteral("第") + QString::number(lines.isEmpty() ? 0 : lines.first().draw) +
           QStringLiteral("回に ") + QString::number(lines.size()) + QStringLiteral(" 組 ") +
           QString::number(tickets) + QStringLiteral(" 口を記録しました。");
}

QString purchasesRemovedText(int draw, qint64 tickets)
{
    return QStringLiteral("第") + QString::number(draw) + QStringLiteral("回の ") +
           QString::number(tickets) + QStringLiteral(" 口の記録を消しました。");
}

} // namespace kz
