#pragma once

#include "base/game.h"
#include "base/numbertext.h"

#include <QStringView>

#include <bit>

namespace kz {

// Whether one piece of a history line occurs, as a plain substring, in the
// combination text of a set of numbers, decided from the numbers alone.
//
// The text of ascending numbers is t1,t2,...,tm with every ti two
// characters, so a piece of two characters can only be some ti, the last
// character of a ti before its comma (not the largest number), or a comma
// and the first character of a ti (not the smallest number). A piece of one
// character is a comma, which every such text of two or more numbers holds,
// or a character of a ti. The numbers run from 1 to the game's highest.
struct PieceTest
{
    bool always = false;
    NumberMask any = 0;      // numbers whose presence alone is enough
    NumberMask notLast = 0;  // enough unless it is the largest number
    NumberMask notFirst = 0; // enough unless it is the smallest number

    // An empty piece, which never occurs.
    PieceTest() = default;
    PieceTest(QStringView piece, int highest);
    bool occurs(NumberMask c) const
    {
        if (always || (c & any))
            return true;
        const NumberMask largest = NumberMask(1) << (63 - std::countl_zero(c));
        const NumberMask smallest = c & (~c + 1);
        return (c & notLast & ~largest) || (c & notFirst & ~smallest);
    }
    bool never() const { return !always && !any && !notLast && !notFirst; }
    // Whether the piece can occur at all in the text of a combination holding
    // a number from lo up (wherever that number stands in it).
    bool canOccurFrom(int lo) const
    {
        const NumberMask from = ~((NumberMask(1) << lo) - 1);
        return always || ((any | notLast | notFirst) & from);
    }
};

// The numbers in common between a history line that is not well formed and a
// combination of the game's different numbers, as numbersInCommon counts them
// on the combination's text (every non-empty main piece of the line found in
// it), decided from the numbers alone.
struct LineTest
{
    PieceTest pieces[kMaxTicketNumbers];
    int count = 0; // the pieces that can occur at all

    // A line without pieces, which shares nothing.
    LineTest() = default;
    LineTest(QStringView drawText, const Game &game);
    int hits(NumberMask c) const
    {
        int found = 0;
        for (int i = 0; i < count; ++i)
            found += pieces[i].occurs(c);
        return found;
    }
};

} // namespace kz
