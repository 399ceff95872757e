#include "history/damagedline.h"

namespace kz {

namespace {

// The two characters of the number text of v.
char16_t first(int v)
{
    return v > 9 ? char16_t(u'0' + v / 10) : u' ';
}

char16_t last(int v)
{
    return char16_t(u'0' + v % 10);
}

} // namespace

PieceTest::PieceTest(QStringView piece, int highest)
{
    if (piece.isEmpty())
        return;
    const char16_t comma = u',';
    const char16_t p0 = piece[0].unicode();
    if (piece.size() == 1) {
        if (p0 == comma) {
            always = true;
            return;
        }
        for (int v = 1; v <= highest; ++v)
            if (first(v) == p0 || last(v) == p0)
                any |= NumberMask(1) << v;
        return;
    }
    const char16_t p1 = piece[1].unicode();
    for (int v = 1; v <= highest; ++v) {
        const NumberMask bit = NumberMask(1) << v;
        if (p0 == first(v) && p1 == last(v))
            any |= bit;
        if (p1 == comma && p0 == last(v))
            notLast |= bit;
        if (p0 == comma && p1 == first(v))
            notFirst |= bit;
    }
}

LineTest::LineTest(QStringView drawText, const Game &game)
{
    for (int p = 1; p <= game.numbersPerTicket; ++p) {
        const PieceTest test(piece(drawText, p), game.highestNumber);
        if (!test.never())
            pieces[count++] = test;
    }
}

} // namespace kz
