#pragma once

// Ordering the numbers of a sheet row.

#include "base/game.h"

#include <QString>
#include <QStringList>

namespace kz {

// One sheet row with its numbers in ascending order: the pieces at the game's
// number positions (a piece holding a comma counts as empty) sorted by the
// number each starts with, stable, then joined by commas, leaving out empty
// pieces and lone CRs. Characters past the combination text width are
// dropped, and so is half of a character a piece's edge cuts in two (no file
// could hold it).
QString orderedRowText(const QString &text, const Game &game);

// Rows in the order the sheet sorts them: ascending in character order, the
// empty text first, rows of equal text as they stood.
QStringList sortedSheetRows(QStringList rows);

// What the ordering button leaves of the sheet's rows: every row that holds a
// text ordered, then the rows sorted.
QStringList orderedSheetRows(const QStringList &rows, const Game &game);

} // namespace kz
