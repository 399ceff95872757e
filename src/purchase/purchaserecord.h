#pragma once

// The purchase record: what the player really bought, one plain text file per
// game in the data folder ("kounyu.txt"), a spreadsheet's tab-separated text:
//
//   draw<TAB>units<TAB>combination        the heading line, as written here
//   2098<TAB>1<TAB> 3,11,17,22,30,41      one combination bought for one draw
//
// draw is the draw's number, units how many tickets of that combination were
// bought (1 to kMostPurchaseUnits), and combination the numbers as the sheet
// writes them. Lines end with CR LF; the file is ASCII. On reading, a line
// may also end with LF, a field may stand in double quotes, and the numbers
// may be written without their padding ("3,11,17,22,30,41"); a written record
// holds them in the sheet's one form, its lines in draw order.

#include "base/game.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kz {

// The most tickets of one combination a line records, and the highest draw.
inline constexpr int kMostPurchaseUnits = 10000;
inline constexpr int kMostPurchaseDraw = 99999;

// "kounyu.txt" for 6 of 43; "kounyu7.txt", "kounyu5.txt" for the others.
QString purchaseFileName(const Game &game);
QString purchaseFilePath(const QString &dataDir, const Game &game);

// The heading line, without its line end.
QString purchaseHeading();

struct PurchaseLine
{
    int draw = 0;
    int units = 0;
    QString combination; // in the sheet's one form
    int line = 0;        // the line of the file it was read from (0: not read)
    bool operator==(const PurchaseLine &other) const
    {
        return draw == other.draw && units == other.units && combination == other.combination;
    }
};

struct PurchaseRecord
{
    const Game *game = &kGame6of43;
    QList<PurchaseLine> lines;
    // Each damaged line, "kounyu.txt 3行目: ...": the record is then only
    // shown, never written, until the line is put right.
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }

    // Tickets recorded for draw (0: for every draw).
    qint64 tickets(int draw = 0) const;
    // The draws recorded, ascending, each once.
    QList<int> draws() const;
};

// Reads the bytes of a record of the game; fileName heads every problem. No
// bytes is an empty record.
PurchaseRecord parsePurchaseRecord(const QByteArray &bytes, const Game &game,
                                   const QString &fileName);

// The bytes of a record holding these lines: the heading, then the lines in
// draw order (lines of one draw in the order given).
QByteArray purchaseRecordBytes(const QList<PurchaseLine> &lines);

// The combination a line records, in the sheet's one form: the numbers of a
// ticket of the game, each 1 to the highest once, comma-separated, with or
// without the padding; an empty text for anything else.
QString purchaseCombination(const QString &field, const Game &game);

// Why draw cannot be recorded as bought in a history whose last draw is maxn
// (draws 1 to maxn + 1 can), or an empty text.
QString purchaseDrawRefusal(int draw, int maxn);

} // namespace kz
