#pragma once

// Number texts: a lottery number as the program writes it, the pieces of a
// draw or combination text, and the sets of numbers a text holds.

#include "base/game.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>

namespace kz {

// A lottery number as the program writes it: two characters, " 7" for 1 to 9,
// "43" for 10 up.
QString numberText(int n);

// The number 1 to highest a two-character piece stands for in that strict
// form, or 0 when the piece is anything else ("07", "7 ", "7", a number above
// highest, ",1"...).
int strictNumber(QStringView piece, int highest);

// A number read from the start of a text: leading spaces skipped, then the
// leading digits up to the first other character; 0 when there are none.
// Saturates instead of overflowing on absurdly long digit runs.
int leadingNumber(QStringView text);

// Piece n (from 1) of a combination or draw text: the two characters of its
// n-th number, at positions 1, 4, 7, ... (counted from 1), shorter or empty
// where the text is short.
QStringView piece(QStringView text, int n);

// The combination text of the numbers, in the order given: numbers joined by
// commas.
QString combinationText(std::span<const int> numbers);
template<std::size_t N>
QString combinationText(const int (&numbers)[N])
{
    return combinationText(std::span<const int>(numbers));
}

// A bit per number 1 to the highest (bit n), for the texts that can be
// compared that way.
using NumberMask = quint64;
static_assert(kMaxHighestNumber < 64, "a number mask holds a bit per number");

// Bit n set for every n of 1 to highest whose number text occurs anywhere in
// text: exactly what a plain substring search of each number text would find.
NumberMask occurrenceMask(QStringView text, int highest);

} // namespace kz
