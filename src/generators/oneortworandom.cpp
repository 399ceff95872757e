// 1-or-2 random: ten start numbers all odd or all even, each completed like
// weak random.
#include "generators/makers.h"

#include <algorithm>

namespace kz {

GenOutcome makeOneOrTwoTen(const GenInput &in, StartParity parity, int x, int y)
{
    const bool odd = parity == StartParity::Odd;
    int starts[10];
    for (int i = 1; i <= 9; ++i)
        starts[i - 1] = odd ? 2 * i - 1 : 2 * i;
    // The tenth: a random number of the same kind above the other nine. Each
    // draw succeeds with a chance of about one in three, so this ends at once.
    for (;;) {
        const int v = odd ? in.rnd.upTo(22) + 9 : in.rnd.upTo(20) + 10;
        if ((v % 2 == 1) != odd)
            continue;
        if (std::find(starts, starts + 9, v) != starts + 9)
            continue;
        starts[9] = v;
        break;
    }
    return makeAnchoredTen(in, starts, x, y);
}

} // namespace kz
