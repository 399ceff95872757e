// The commands of the number statistics: the frequency table behind the best-25
// panel, the panel's layout and its choice of window.
#include "models/form1.h"

namespace kz {

void Form1::freqinit()
{
    freqReset(freqtab, *game);
}

void Form1::freqcount()
{
    freqCount(freqtab, tdata);
}

void Form1::freqsort(int k)
{
    freqSort(freqtab, k);
}

void Form1::best25layout()
{
    MSFlexGrid5.setColWidth(0, 600);
    MSFlexGrid5.setColWidth(1, 840);
    MSFlexGrid5.setColAlignment(0, AlignCenterCenter);
    MSFlexGrid5.setColAlignment(1, AlignCenterCenter);
}

void Form1::Option3_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const int window = index + 1;
    freqsort(window);
    for (int r = 0; r < 25; ++r) {
        MSFlexGrid5.setTextMatrix(r, 0, QString::number(freqtab.v[0][r + 1]));
        MSFlexGrid5.setTextMatrix(r, 1,
                                  QLatin1Char(' ') + QString::number(freqtab.v[window][r + 1]) +
                                          QStringLiteral(" 回"));
    }
}

} // namespace kz
