// What the user does with the check results: row selection, reversal, the
// result text as CSV and the hand-off to the spreadsheet program.
#include "app/form1.h"
#include "base/textfile.h"
#include "check/handoff.h"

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

// A CSV file is the result text and one more CR LF.
QString csvFileText(const QString &resultText)
{
    return resultText + QStringLiteral("\r\n");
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
    if (button != 2)
        return;
    switch (m_platform.popupMenu(Popup::Results)) {
    case 0:
        pmnu3save_Click();
        break;
    case 1:
        pmnu3prt_Click();
        break;
    case 2:
        MnuSeiseki_Click();
        break;
    case 3:
        pmnu3cancell_Click();
        break;
    default:
        break;
    }
}

void Form1::Command2_Click()
{
    const int rows = 10;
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
    const QChar quote(QLatin1Char('"'));
    QString text;
    for (int k = 1; k <= 10; ++k) {
        text += quote + MSFlexGrid2.textMatrix(k, 1) + quote + QLatin1Char(',');
        const int n = rowLength(MSFlexGrid1, k);
        for (int m = 1; m <= n; ++m) {
            text += quote + MSFlexGrid1.textMatrix(k, m) + quote;
            text += m < n ? QLatin1Char(',') : QLatin1Char('\n');
        }
    }
    return text;
}

void Form1::pmnu3save_Click()
{
    const QString text = resulttext();
    const std::optional<QString> path = m_platform.saveFileName(csvDialog(datadir));
    if (!path || QFileInfo(*path).fileName().isEmpty())
        return;
    const OsError written = writeTextFile(*path, csvFileText(text));
    if (written != OsError::None)
        m_platform.messageBox(errorText(written), MsgExclamation);
}

void Form1::pmnu3prt_Click()
{
    const QString text = resulttext();
    const QString p = QDir(startdir).filePath(handoffFileName());
    // Each failed step is reported and the hand-off goes on with the next one,
    // so the user sees every cause at once.
    auto report = [this](const QString &message) {
        msg = m_platform.messageBox(message, MsgOkOnly);
        msg = 0;
    };
    if (QFileInfo::exists(p) || QFileInfo(p).isSymLink()) {
        if (const OsError e = setHiddenAttribute(p, false); e != OsError::None)
            report(handoffFileMessage(e));
        if (const OsError e = removeFile(p); e != OsError::None)
            report(handoffFileMessage(e));
    }
    if (const OsError e = writeTextFile(p, csvFileText(text)); e != OsError::None)
        report(handoffFileMessage(e));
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
        report(handoffFileMessage(e));
}

void Form1::pmnu3cancell_Click() {}

} // namespace kz
