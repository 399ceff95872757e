// The commands of the analysis menu: each gives its model the values it needs
// and keeps what the model gives back.
#include "models/form1.h"
#include "sheet/sheetgrid.h"

namespace kz {

void Form1::MnuHistoryCheck_Click()
{
    // Lines the window read beforehand for this command are taken once.
    historyCheck.run(prepared ? prepared->takeLines(historyPath()) : std::nullopt);
}

void Form1::MnuNumberChart_Click()
{
    // A history that cannot be read keeps the last chart; the user has been told.
    if (!tdataread())
        return;
    // Counted already where the window prepared this reading.
    numberChart.run(tdata, prepared ? prepared->takeChart() : std::nullopt);
}

std::optional<StartTable> Form1::winStartTable() const
{
    // A table not yet filled this run is counted apart, and left unfilled.
    if (sttoukei == 0)
        return std::nullopt;
    return freqtab2;
}

void Form1::MnuWinDistribution_Click()
{
    // A history that cannot be read keeps the last distribution; the user has been told.
    if (!tdataread())
        return;
    // Counted already where the window prepared this reading.
    winDistribution.run(tdata, winStartTable(), prepared ? prepared->takeWins() : std::nullopt);
}

void Form1::MnuCheckSummary_Click()
{
    summaryRequested = false;
    summaryRequested = summary.run(sheetTexts(MSFlexGrid2), lastCheck, [this] {
        MnuYdatachk_Click();
        return lastCheck;
    });
}

void Form1::MnuResultsImport_Click()
{
    resultsImport.run(datadir);
}

QString Form1::recordSheetPurchase(int draw, int units)
{
    return purchases.record(sheetTexts(MSFlexGrid2), draw, units);
}

QList<int> Form1::wheelPoolFromSheet() const
{
    return WheelModel::poolFromSheet(sheetTexts(MSFlexGrid2), *game);
}

QList<int> Form1::wheelPoolFromBest25()
{
    QStringList panel;
    for (int r = 0; r < MSFlexGrid5.rows(); ++r)
        panel << MSFlexGrid5.textMatrix(r, 0);
    return WheelModel::poolFromBest25(panel, *this, *game);
}

void Form1::wheelToSheet(int page)
{
    const std::optional<QStringList> rows = wheel.toSheet(page, sheethasdata());
    if (!rows)
        return;
    setSheetTexts(MSFlexGrid2, *rows);
    sheetlayout();
}

void Form1::wheelSave()
{
    wheel.save(datadir);
}

BacktestStart Form1::backtestStart(const BacktestChoice &choice)
{
    return kz::backtestStart(*this, sheetTexts(MSFlexGrid2), searchLimits, choice);
}

std::optional<QString> Form1::chooseBacktestPrizes()
{
    return kz::chooseBacktestPrizes(m_platform, datadir);
}

} // namespace kz
