// The commands of the winning check: the check of the sheet against the
// history, and what the user does with the results: row selection, reversal,
// the result text as CSV and the hand-off to the spreadsheet program.
#include "base/filewrite.h"
#include "base/textfile.h"
#include "check/checkrun.h"
#include "check/handoff.h"
#include "check/prizecheck.h"
#include "check/resultsfile.h"
#include "models/form1.h"
#include "sheet/sheetgrid.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kz {

namespace {

// The length of a results row: the index of its first empty cell counted from
// the label column, i.e. the number of results plus one (0 when the label is
// empty). Cells beyond the grid read as empty, so the search always ends.
int rowLength(const Grid &grid, int row)
{
    int n = 0;
    while (n < grid.cols() && !grid.textMatrix(row, n).isEmpty())
        ++n;
    return n;
}

FileDialogSpec csvDialog(const QString &datadir)
{
    FileDialogSpec dialog;
    dialog.initDir = datadir;
    dialog.filters = {QStringLiteral("csv (*.csv)"), QStringLiteral("全て (*.*)")};
    dialog.filterIndex = 0;
    dialog.defaultSuffix = QStringLiteral("csv");
    dialog.overwritePrompt = true;
    return dialog;
}

// Heads the result columns first to last of the results grid: their width and
// their number.
void headResultColumns(Grid &results, int first, int last)
{
    for (int m = first; m <= last; ++m) {
        results.setColWidth(m, 840);
        results.setTextMatrix(0, m, QString::number(m));
    }
}

} // namespace

void Form1::MSFlexGrid1_Click()
{
    MSFlexGrid1.setCol(1);
    MSFlexGrid1.setColSel(MSFlexGrid1.cols() - 1);
    MSFlexGrid2.setCol(1);
    MSFlexGrid2.setRow(MSFlexGrid1.row());
}

void Form1::MSFlexGrid1_MouseDown(int button)
{
    if (button != kRightButton)
        return;
    switch (m_platform.popupMenu(Popup::Results)) {
    case PopupSave:
        pmnu3save_Click();
        break;
    case PopupPrint:
        pmnu3prt_Click();
        break;
    case PopupSummary:
        summary.run();
        break;
    case PopupCancel:
        pmnu3cancell_Click();
        break;
    default:
        break;
    }
}

void Form1::Command2_Click()
{
    const int rows = kSheetRows;
    int longest = 0;
    int lengths[rows + 1] = {};
    for (int k = 1; k <= rows; ++k) {
        lengths[k] = rowLength(MSFlexGrid1, k);
        longest = std::max(longest, lengths[k]);
    }
    // One slot per result position, never fewer than the longest row needs.
    const int positions =
            std::max({int(std::nearbyint(maxn() * 0.1 + 10)), resultColumns(), longest});
    revtab = QVector<QStringList>(positions + 1, QStringList(rows + 1, QString()));
    const BusyPointer busy(m_platform);
    for (int k = 1; k <= rows; ++k) {
        const int n = lengths[k];
        for (int m = 1; m <= n - 1; ++m)
            revtab[m][k] = MSFlexGrid1.textMatrix(k, n - m);
    }
    for (int k = 1; k <= rows; ++k) {
        for (int m = 1; m <= longest; ++m)
            MSFlexGrid1.setTextMatrix(k, m, revtab[m][k]);
    }
}

QString Form1::resulttext() const
{
    QList<QStringList> rows;
    for (int k = 1; k <= kSheetRows; ++k) {
        QStringList cells;
        for (int m = 0, n = rowLength(MSFlexGrid1, k); m < n; ++m)
            cells << MSFlexGrid1.textMatrix(k, m);
        rows << cells;
    }
    return resultText(sheetTexts(MSFlexGrid2), rows);
}

void Form1::pmnu3save_Click()
{
    const QString text = resulttext();
    const std::optional<QString> path = m_platform.saveFileName(csvDialog(datadir));
    if (!path || QFileInfo(*path).fileName().isEmpty())
        return;
    const OsError written = writeFileBytes(*path, resultsCsvBytes(text));
    if (written != OsError::None)
        m_platform.messageBox(fileErrorText(written, *path), MsgExclamation);
}

void Form1::pmnu3prt_Click()
{
    const QString text = resulttext();
    const QString p = QDir(startdir).filePath(handoffFileName());
    // Each failed step is reported and the hand-off goes on with the next one,
    // so the user sees every cause at once.
    auto report = [this](const QString &message) { m_platform.messageBox(message, MsgOkOnly); };
    if (QFileInfo::exists(p) || QFileInfo(p).isSymLink()) {
        if (const OsError e = setHiddenAttribute(p, false); e != OsError::None)
            report(handoffFileMessage(e, p));
        if (const OsError e = removeFile(p); e != OsError::None)
            report(handoffFileMessage(e, p));
    }
    if (const OsError e = writeFileBytes(p, resultsCsvBytes(text)); e != OsError::None)
        report(handoffFileMessage(e, p));
    const QFileInfo program(calcdir);
    if (calcdir.isEmpty() || !program.isFile() || !program.isExecutable()) {
        report(calcPathMessage());
    } else {
        const StartResult started =
                m_platform.startProgram(program.absoluteFilePath(), {QDir::toNativeSeparators(p)});
        if (!started.ok)
            report(started.errorText.isEmpty() ? errorText(OsError::NotAProgram)
                                               : started.errorText);
    }
    if (const OsError e = setHiddenAttribute(p, true); e != OsError::None)
        report(handoffFileMessage(e, p));
}

void Form1::pmnu3cancell_Click() {}

int Form1::resultColumns() const
{
    return resultColumnCount(maxn());
}

void Form1::MnuYdatachk_Click()
{
    const bool hasData = sheethasdata();
    const int faulty = sheetcheck(); // runs on an empty sheet too, where it finds nothing
    if (!hasData || faulty != 0)
        return;
    MSFlexGrid1.clear();
    summary.lastCheck.reset();
    const bool read = tdataread();
    // The newest draw is shown whenever a table exists, also when this reading
    // failed and the last good table was kept.
    if (hasTable())
        Label4.caption = drawCaption(tdata, maxn());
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
    MSFlexGrid1.setColAlignment(0, AlignCenterCenter);
    MSFlexGrid1.setCols(r + 1);
    headResultColumns(MSFlexGrid1, 1, r);
    labelRows(MSFlexGrid1);
    Label1.visible = true;
    MSFlexGrid1.setVisible(true);
}

void Form1::prizecheck()
{
    CheckRun run = checkRows(tdata, sheetTexts(MSFlexGrid2));
    qsizetype longest = 0;
    for (const Wins &wins : run.wins)
        longest = std::max(longest, wins.size());
    // Every row keeps an empty cell after its last result, which the reversal
    // and the result text look for: a row with R or more wins (only a history
    // of repeated draws has one) widens the grid instead of losing wins.
    const int needed = int(longest) + 2;
    if (needed > MSFlexGrid1.cols()) {
        const int first = MSFlexGrid1.cols();
        MSFlexGrid1.setCols(needed);
        headResultColumns(MSFlexGrid1, first, needed - 1);
    }
    for (int k = 1; k <= kSheetRows; ++k) {
        const Wins &wins = run.wins[size_t(k - 1)];
        for (qsizetype i = 0; i < wins.size(); ++i)
            MSFlexGrid1.setTextMatrix(k, int(i) + 1, winText(wins[i]));
    }
    // Kept as found, whatever order the results are later shown in.
    summary.lastCheck = std::move(run);
}

} // namespace kz
