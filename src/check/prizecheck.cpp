// The prize check: every combination of the sheet against every past draw.
#include "check/prizecheck.h"

#include "app/form1.h"

#include <algorithm>

namespace kz {

namespace {

// Whether the bonus piece of the draw occurs in c. A bonus written as a number
// text is a bit of the mask; anything else is looked up as text.
bool bonusInCombination(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    if (const NumberMask bonus = history.bonusMask(draw))
        return (bonus & cMask) != 0;
    return c.contains(history.bonusPiece(draw));
}

} // namespace

int prizeTier(const DrawHistory &history, int draw, const QString &c, NumberMask cMask)
{
    switch (numbersInCommon(history, draw, c, cMask)) {
    case 6:
        return 1;
    case 5:
        return bonusInCombination(history, draw, c, cMask) ? 2 : 3;
    case 4:
        return 4;
    case 3:
        return 5;
    default:
        return 0;
    }
}

QStringList winTexts(const DrawHistory &history, const QString &c)
{
    QStringList wins;
    if (c.isEmpty() || history.isEmpty())
        return wins; // an empty row shares no piece with any draw
    const NumberMask cMask = occurrenceMask(c);
    const int last = history.maxn();
    for (int j = 1; j <= last; ++j) {
        if (const int tier = prizeTier(history, j, c, cMask))
            wins << QString::number(j) + QLatin1Char('=') + QString::number(tier);
    }
    return wins;
}

int Form1::resultColumns() const
{
    return maxn() / 10 + 10;
}

void Form1::MnuYdatachk_Click()
{
    const bool hasData = sheethasdata();
    const int faulty = sheetcheck(); // runs on an empty sheet too, where it finds nothing
    if (!hasData || faulty != 0)
        return;
    MSFlexGrid1.clear();
    lastcheck.reset();
    const bool read = tdataread();
    // The newest draw is shown whenever a table exists, also when this reading
    // failed and the last good table was kept.
    if (hasTable())
        Label4.caption = QStringLiteral("第") + QString::number(maxn()) + QStringLiteral("回:") +
                         tdata.drawText(maxn());
    if (!read)
        return;
    hidepanels();
    resultlayout();
    const BusyPointer busy(m_platform);
    prizecheck();
    MSFlexGrid1.setRow(MSFlexGrid2.row());
    MSFlexGrid1.setCol(1);
    // The whole results row; the grid may have been widened past R for a row
    // with very many wins.
    MSFlexGrid1.setColSel(MSFlexGrid1.cols() - 1);
    MSFlexGrid1.setFontSize(maxn() > 9999 ? 10 : 12);
    Command2Visible = true;
}

void Form1::resultlayout()
{
    const int r = resultColumns();
    MSFlexGrid1.clear();
    MSFlexGrid1.setColWidth(0, 340);
    MSFlexGrid1.setColAlignment(0, 4);
    MSFlexGrid1.setCols(r + 1);
    for (int m = 1; m <= r; ++m) {
        MSFlexGrid1.setColWidth(m, 840);
        MSFlexGrid1.setTextMatrix(0, m, QString::number(m));
    }
    for (int k = 1; k <= 10; ++k)
        MSFlexGrid1.setTextMatrix(k, 0, QString(QChar(64 + k)));
    Label1.visible = true;
    MSFlexGrid1.setVisible(true);
}

void Form1::prizecheck()
{
    CheckRun run;
    run.maxn = maxn();
    QList<QStringList> rows;
    qsizetype longest = 0;
    for (int k = 1; k <= 10; ++k) {
        run.combinations[size_t(k - 1)] = MSFlexGrid2.textMatrix(k, 1);
        rows << winTexts(tdata, run.combinations[size_t(k - 1)]);
        run.wins[size_t(k - 1)] = rows.last();
        longest = std::max(longest, rows.last().size());
    }
    // Kept as found, whatever order the results are later shown in.
    lastcheck = std::move(run);
    // Every row keeps an empty cell after its last result, which the reversal
    // and the result text look for: a row with R or more wins (only a history
    // of repeated draws has one) widens the grid instead of losing wins.
    const int needed = int(longest) + 2;
    if (needed > MSFlexGrid1.cols()) {
        const int first = MSFlexGrid1.cols();
        MSFlexGrid1.setCols(needed);
        for (int m = first; m < needed; ++m) {
            MSFlexGrid1.setColWidth(m, 840);
            MSFlexGrid1.setTextMatrix(0, m, QString::number(m));
        }
    }
    for (int k = 1; k <= 10; ++k) {
        const QStringList &wins = rows[k - 1];
        for (qsizetype i = 0; i < wins.size(); ++i)
            MSFlexGrid1.setTextMatrix(k, int(i) + 1, wins[i]);
    }
}

} // namespace kz
