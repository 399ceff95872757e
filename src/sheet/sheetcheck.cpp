#include "sheet/sheetcheck.h"

#include "sheet/combination.h"
#include "sheet/sheetgrid.h"

namespace kz {

int firstFaultyRow(const QStringList &rows, const Game &game)
{
    for (int k = 1; k <= kSheetRows; ++k) {
        const QString t = rows.value(k - 1);
        if (!t.isEmpty() && !isCombinationText(t, game))
            return k;
    }
    return 0;
}

QString faultyRowMessage(int row)
{
    return QStringLiteral(" データ ") + rowLetter(row) +
           QStringLiteral(" に、入力ミスがあります。");
}

} // namespace kz
