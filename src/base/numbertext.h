#pragma once

// Number texts: a lottery number as the program writes it, the pieces of a
// draw or combination text, and the sets of numbers a text holds.

#include <QString>
#include <QStringView>

namespace kz {

// A lottery number as the program writes it: two characters, " 7" for 1 to 9,
// "43" for 10 to 43.
QString numberText(int n);

// The number a two-character piece stands for in that strict form, or 0 when
// the piece is anything else ("07", "7 ", "7", "44", ",1"...).
int strictNumber(QStringView piece);

// A number read from the start of a text: leading spaces skipped, then the
// leading digits up to the first other character; 0 when there are none.
// Saturates instead of overflowing on absurdly long digit runs.
int leadingNumber(QStringView text);

// The pieces of a combination or draw text: two characters at positions 1, 4,
// 7, 10, 13 and 16 (counted from 1), shorter or empty where the text is short.
QStringView piece(QStringView text, int n); // n = 1 to 6

// The combination text of six numbers, in the order given: numbers joined by commas.
QString combinationText(const int (&numbers)[6]);

// A bit per number 1 to 43 (bit n), for the texts that can be compared that way.
using NumberMask = quint64;

// Bit n set for every n whose number text occurs anywhere in text: exactly what a
// plain substring search of each number text would find.
NumberMask occurrenceMask(QStringView text);

} // namespace kz
