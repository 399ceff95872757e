// The start-number table: how often each number opened a draw.
#include "models/form1.h"

#include <utility>

namespace kz {

void Form1::sttoukeimk()
{
    for (int n = 1; n <= 43; ++n) {
        freqtab2.number[n] = n;
        freqtab2.count[n] = 0;
    }
    // A start number outside 1 to 43 has no entry: that draw is not counted.
    for (int j = 1; j <= maxn(); ++j) {
        const int s = leadingNumber(QStringView(tdata.drawText(j)).left(2));
        if (s >= 1 && s <= 43)
            ++freqtab2.count[s];
    }
    // Strict comparisons: equal counts keep their ascending order of number.
    for (int i = 1; i <= 42; ++i) {
        for (int j = i; j >= 1; --j) {
            if (freqtab2.count[j] < freqtab2.count[j + 1]) {
                std::swap(freqtab2.count[j], freqtab2.count[j + 1]);
                std::swap(freqtab2.number[j], freqtab2.number[j + 1]);
            }
        }
    }
    sttoukei = 1;
}

} // namespace kz
