#pragma once

// What must hold for the main window's model after every event, whatever the
// user did and whatever the files held. Shared by the soak test and the fuzz
// targets; header-only so that both can use it without the test library.

#include "fakeplatform.h"
#include "models/form1.h"

#include <QString>

namespace kz {

// The panels that show on their own; hidepanels() before every one of them
// leaves at most one visible.
inline int visiblePanels(const Form1 &f)
{
    const bool results = f.MSFlexGrid1.visible() || f.Label1.visible || f.Command2Visible;
    const bool board = f.MSFlexGrid3.visible() || f.Frame1Visible || f.Frame4Visible ||
                       f.MSFlexGrid5.visible();
    const bool markSheet = f.MSFlexGrid4.visible() || f.Frame2Visible;
    return int(results) + int(board) + int(markSheet);
}

// Empty when every invariant holds, else what broke.
inline QString formInvariantFault(const Form1 &f, const FakePlatform &platform)
{
    const Grid &sheet = f.MSFlexGrid2;
    if (sheet.rows() != 11 || sheet.cols() != 2)
        return QStringLiteral("the sheet is %1 x %2, not 11 x 2")
                .arg(sheet.rows())
                .arg(sheet.cols());
    if (sheet.textMatrix(0, 1) != QStringLiteral("組合せデータ"))
        return QStringLiteral("the sheet's header reads \"%1\"").arg(sheet.textMatrix(0, 1));
    for (int k = 1; k <= 10; ++k) {
        if (sheet.textMatrix(k, 0) != QString(QChar(u'A' + k - 1)))
            return QStringLiteral("row %1 of the sheet is labelled \"%2\"")
                    .arg(k)
                    .arg(sheet.textMatrix(k, 0));
    }
    if (sheet.row() < 0 || sheet.row() >= sheet.rows() || sheet.col() < 0 ||
        sheet.col() >= sheet.cols())
        return QStringLiteral("the sheet's current cell (%1, %2) is outside the grid")
                .arg(sheet.row())
                .arg(sheet.col());
    if (platform.busyDepth != 0)
        return QStringLiteral("the busy pointer is left at depth %1").arg(platform.busyDepth);
    if (visiblePanels(f) > 1)
        return QStringLiteral("%1 panels are visible at once").arg(visiblePanels(f));
    // Each panel shows whole.
    if (f.MSFlexGrid1.visible() != f.Label1.visible)
        return QStringLiteral("the results grid and its caption differ in visibility");
    if (f.Command2Visible && !f.MSFlexGrid1.visible())
        return QStringLiteral("the reversal button shows without the results grid");
    if (f.MSFlexGrid3.visible() != f.Frame1Visible)
        return QStringLiteral("the input board and its row chooser differ in visibility");
    if (f.Frame4Visible != f.MSFlexGrid5.visible())
        return QStringLiteral("the best-25 list and its chooser differ in visibility");
    if (f.Frame4Visible && !f.MSFlexGrid3.visible())
        return QStringLiteral("the best-25 panel shows without the input board");
    if (f.MSFlexGrid4.visible() != f.Frame2Visible)
        return QStringLiteral("the mark sheet and its row chooser differ in visibility");
    if (f.Option1.selected() >= 10 || f.Option2.selected() >= 10 || f.Option3.selected() >= 3)
        return QStringLiteral("an option button out of range is selected");
    return QString();
}

} // namespace kz
