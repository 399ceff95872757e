// Number frequencies and the best-25 panel.
#include "models/form1.h"

#include <utility>

namespace kz {

namespace {

// The gaps of the sorting passes: from 30, each the previous times 0.7 rounded
// down, while above 3. Users see the order of equal counts, which depends on
// exactly these passes.
constexpr int kGaps[] = {30, 21, 14, 9, 6, 4};

void exchange(FreqTable &table, int a, int b)
{
    for (auto &row : table.v)
        std::swap(row[a], row[b]);
}

} // namespace

void freqReset(FreqTable &table)
{
    for (int n = 1; n <= 43; ++n) {
        table.v[0][n] = n;
        table.v[1][n] = table.v[2][n] = table.v[3][n] = 0;
    }
}

void freqCount(FreqTable &table, const DrawHistory &history)
{
    freqReset(table);
    if (history.isEmpty())
        return;
    const int maxn = history.maxn();
    for (int j = 1; j <= maxn; ++j) {
        // Every number text found anywhere in the draw text, the bonus included;
        // a number counts once per draw however often it occurs.
        const NumberMask found = history.occurrences(j);
        if (!found)
            continue;
        const bool last20 = j > maxn - 20, last10 = j > maxn - 10;
        for (int n = 1; n <= 43; ++n) {
            if (!(found & (NumberMask(1) << n)))
                continue;
            ++table.v[1][n];
            if (last20)
                ++table.v[2][n];
            if (last10)
                ++table.v[3][n];
        }
    }
}

void freqSort(FreqTable &table, int k)
{
    if (k < 0 || k > 3)
        return;
    const int *value = table.v[k];
    for (int gap : kGaps) {
        for (int i = 1; i <= 43 - gap; ++i) {
            if (value[i] < value[i + gap])
                exchange(table, i, i + gap);
        }
    }
    for (int i = 1; i <= 42; ++i) {
        for (int j = i; j >= 1; --j) {
            if (value[j] < value[j + 1])
                exchange(table, j, j + 1);
        }
    }
}

void Form1::freqinit()
{
    freqReset(freqtab);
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
    MSFlexGrid5.setColAlignment(0, 4);
    MSFlexGrid5.setColAlignment(1, 4);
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
