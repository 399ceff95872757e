#pragma once

// Rows A to J of the combination sheet: column 1 of rows 1 to 10 of the
// sheet's grid, with the row letters in column 0 and the heading in row 0.
// The results grid shares the row letters; the mouse input board and the mark
// sheet share the layout of the numbers.

#include "base/game.h"
#include "base/grid.h"

#include <QString>
#include <QStringList>

namespace kz {

inline constexpr int kSheetRows = 10;

// The letter of row 1 to 10: "A" to "J".
QString rowLetter(int row);

// The text of row 1 to 10.
QString sheetRow(const Grid &sheet, int row);
void setSheetRow(Grid &sheet, int row, const QString &text);
// The texts of rows A to J.
QStringList sheetTexts(const Grid &sheet);
// Rows A to J from texts[0] to texts[9] (a missing text empties its row).
void setSheetTexts(Grid &sheet, const QStringList &texts);
// Empties rows A to J.
void clearSheetRows(Grid &sheet);
// True when none of rows A to J holds a text.
bool sheetIsEmpty(const Grid &sheet);

// The heading of the sheet's text column, in its header cell.
QString sheetHeading();

// Writes the row letters into column 0 of rows 1 to 10.
void labelRows(Grid &grid);
// The heading, the centred columns and the row letters; the widths stay.
void labelSheet(Grid &sheet);
// The width of the sheet's text column, in twips: 120 twips (8 pixels, one
// half-width character of the sheet's 12-point Gothic) for each character of
// the game's combination text and one more for the margins, and never
// narrower than the 2,160 twips the column has always had.
inline constexpr int kSheetTextColumnWidth = 2160;
int sheetTextColumnWidth(const Game &game);
// The whole layout of the sheet: the column widths, then labelSheet.
void layOutSheet(Grid &sheet, const Game &game);

// The mouse input board and the mark sheet hold the numbers in columns of
// ten, with room after the highest number for the board's three keys (BS, LC
// and AC, at the foot of the last column): five columns for 43 numbers, four
// for 37 or 31. They share the width of five columns of 348 twips.
inline constexpr int kBoardRows = 10;
inline constexpr int kBoardKeys = 3;
inline constexpr int kBoardWidth = 5 * 348;
int numberBoardColumns(const Game &game);

// The numbers 1 to the game's highest in centred columns of ten, top to
// bottom, the cells beyond the highest empty: the mouse input board and the
// mark sheet.
void layOutNumberBoard(Grid &board, const Game &game);

// The question before the sheet's rows are erased.
QString eraseQuestion();

} // namespace kz
