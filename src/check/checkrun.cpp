#include "check/checkrun.h"

#include "check/resultsfile.h"
#include "history/drawhistory.h"
#include "sheet/sheetgrid.h"

#include <algorithm>

namespace kz {

CheckRun checkRows(const DrawHistory &history, const QStringList &rows)
{
    CheckRun run;
    run.game = &history.game();
    run.maxn = history.isEmpty() ? 0 : history.maxn();
    for (size_t k = 0; k < run.combinations.size(); ++k) {
        run.combinations[k] = rows.value(qsizetype(k));
        run.wins[k] = prizeWins(history, run.combinations[k]);
    }
    return run;
}

CheckRun reversedRun(CheckRun run)
{
    for (Wins &wins : run.wins)
        std::reverse(wins.begin(), wins.end());
    return run;
}

QString winText(const Win &win)
{
    return QString::number(win.draw) + QLatin1Char('=') + QString::number(win.tier);
}

QStringList resultCells(int row, const Wins &wins)
{
    QStringList cells{rowLetter(row)};
    for (const Win &w : wins)
        cells << winText(w);
    return cells;
}

QString runResultText(const QStringList &combinations, const CheckRun &run)
{
    QList<QStringList> rows;
    for (size_t k = 0; k < run.wins.size(); ++k)
        rows << resultCells(int(k) + 1, run.wins[k]);
    return resultText(combinations, rows);
}

} // namespace kz
