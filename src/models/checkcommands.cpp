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

namespace kz {

namespace {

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
        MnuCheckSummary_Click();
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
    if (!shownCheck)
        return;
    const BusyPointer busy(m_platform);
    shownCheck = reversedRun(std::move(*shownCheck));
    showResults(*shownCheck);
}

QString Form1::resulttext() const
{
    const QStringList combinations = sheetTexts(MSFlexGrid2);
    return shownCheck ? runResultText(combinations, *shownCheck) : resultText(combinations, {});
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
    shownCheck.reset();
    lastCheck.reset();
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
    showResults(run);
    shownCheck = run;
    // Kept as found, whatever order the results are later shown in.
    lastCheck = std::move(run);
}

void Form1::showResults(const CheckRun &run)
{
    qsizetype longest = 0;
    for (const Wins &wins : run.wins)
        longest = std::max(longest, wins.size());
    // Every row keeps an empty cell after its last result: a row with R or more
    // wins (only a history of repeated draws has one) widens the grid instead
    // of losing wins.
    const int needed = int(longest) + 2;
    if (needed > MSFlexGrid1.cols()) {
        const int first = MSFlexGrid1.cols();
        MSFlexGrid1.setCols(needed);
        headResultColumns(MSFlexGrid1, first, needed - 1);
    }
    for (int k = 1; k <= kSheetRows; ++k) {
        const Wins &wins = run.wins[size_t(k - 1)];
        for (int m = 1; m < MSFlexGrid1.cols(); ++m)
            MSFlexGrid1.setTextMatrix(k, m, m <= wins.size() ? winText(wins[m - 1]) : QString());
    }
}

} // namespace kz
