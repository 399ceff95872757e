// 1-or-2 random: ten start numbers all odd or all even, each completed like
// weak random.
#include "generators/makers.h"
#include "models/form1.h"

#include <algorithm>

namespace kz {

GenOutcome ten1or2mk(Form1 &form, int kind, int x, int y)
{
    form.reseed();
    BusyPointer busy(form.platform());
    const bool odd = kind == 1;
    int starts[10];
    for (int i = 1; i <= 9; ++i)
        starts[i - 1] = odd ? 2 * i - 1 : 2 * i;
    // The tenth: a random number of the same kind above the other nine. Each
    // draw succeeds with a chance of about one in three, so this ends at once.
    for (;;) {
        const int v = odd ? form.rnd.upTo(22) + 9 : form.rnd.upTo(20) + 10;
        if ((v % 2 == 1) != odd)
            continue;
        if (std::find(starts, starts + 9, v) != starts + 9)
            continue;
        starts[9] = v;
        break;
    }
    return anchoredTenSet(form, starts, x, y);
}

} // namespace kz
