#include "actions/best25.h"

#include "stats/freqtable.h"

namespace kz {

QList<NumberCount> best25(const DrawHistory &history, int window)
{
    FreqTable table;
    freqCount(table, history);
    const int column = window + 1;
    freqSort(table, column);
    QList<NumberCount> out;
    for (int r = 1; r <= 25; ++r)
        out << NumberCount{table.v[0][r], table.v[column][r]};
    return out;
}

} // namespace kz
