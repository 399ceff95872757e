#pragma once

// The text rules of the sheet's copy and paste.

#include <QString>

#include <array>

namespace kz {

// Column 1 of the sheet grid: index 0 is the header cell, 1 to 10 rows A to J.
using SheetColumn = std::array<QString, 11>;

// The column of an empty sheet as the window shows it: the heading in the
// header cell, rows A to J empty. Because the header cell holds text, a
// heading line pasted at row A is written over by the line after it.
SheetColumn emptySheetColumn();

// The clipboard text of a sheet copy, made from the selection's Clip (rows
// joined by a lone CR): every CR from the third character on gets a LF after
// it, and a CR LF ends the text. A CR in the first two characters (the first
// selected row empty or one character long) stays a lone CR.
QString sheetCopyText(const QString &clip);

// The clean-up of a pasted text before it is cut into lines: leading line
// breaks go, two line breaks in a row become one, and one leading comma goes.
QString cleanPastedText(const QString &text);

// A pasted line brought to the form of a combination text by its first comma:
// the text from two characters before that comma (which cuts off a label such
// as a row letter and a tab); a space before a one-digit first number; a
// leading comma removed (and then a space before a one-digit first number).
// The later numbers are not touched. A line without a comma is left as it is.
struct PastedLine
{
    QString text;
    bool hasComma = false;
};
PastedLine normalisePastedLine(const QString &line);

// Pastes text into the sheet column from row `row` down, line by line, as the
// sheet's paste command does (rows beyond J are dropped).
void pasteIntoSheet(const QString &text, int row, SheetColumn &column);

} // namespace kz
