// The commands of the combination sheet: its layout and check, the combination
// files, the mouse input board and typing, ordering, the mark-sheet view, and
// the pop-up menus of the sheet and the memo.
#include "actions/sheetfile.h"
#include "base/filewrite.h"
#include "base/numbertext.h"
#include "base/textfile.h"
#include "models/form1.h"
#include "sheet/combination.h"
#include "sheet/combinationfile.h"
#include "sheet/ordering.h"
#include "sheet/sheetcheck.h"
#include "sheet/sheetgrid.h"
#include "sheet/sheetpaste.h"

#include <QFileInfo>

#include <algorithm>

namespace kz {

void Form1::sheetlayout()
{
    layOutSheet(MSFlexGrid2, *game);
}

bool Form1::sheethasdata() const
{
    return !sheetIsEmpty(MSFlexGrid2);
}

int Form1::sheetcheck()
{
    const int faulty = firstFaultyRow(sheetTexts(MSFlexGrid2), *game);
    if (faulty != 0)
        m_platform.messageBox(faultyRowMessage(faulty), MsgStop);
    return faulty;
}

namespace {

FileDialogSpec combinationDialog(const QString &datadir)
{
    FileDialogSpec dialog;
    dialog.initDir = datadir; // empty: the dialog starts where it was left
    dialog.filters = {QStringLiteral("ﾃｷｽﾄ (*.txt)"), QStringLiteral("全て (*.*)")};
    dialog.filterIndex = 0;
    dialog.defaultSuffix = QStringLiteral("txt");
    return dialog;
}

} // namespace

void Form1::MnuDopen_Click()
{
    if (sheethasdata()) {
        if (m_platform.messageBox(eraseQuestion(), MsgOkCancelQuestion) != AnswerOk)
            return;
        clearSheetRows(MSFlexGrid2);
    }
    hidepanels();
    FileDialogSpec dialog = combinationDialog(datadir);
    dialog.readOnlyChecked = true;
    const std::optional<QString> path = m_platform.openFileName(dialog);
    if (!path)
        return;
    const SheetFileRead read = readSheetFile(*path, *game);
    if (!read.message.isEmpty())
        m_platform.messageBox(read.message, MsgExclamation);
    if (!read.read)
        return;
    MSFlexGrid2.clear();
    labelSheet(MSFlexGrid2);
    setSheetTexts(MSFlexGrid2, read.rows);
}

void Form1::MnuDsave_Click()
{
    if (!sheethasdata())
        return;
    hidepanels();
    FileDialogSpec dialog = combinationDialog(datadir);
    dialog.overwritePrompt = true;
    const std::optional<QString> path = m_platform.saveFileName(dialog);
    if (!path || QFileInfo(*path).fileName().isEmpty())
        return;
    const OsError written = writeFileBytes(*path, combinationFileBytes(sheetTexts(MSFlexGrid2)));
    if (written != OsError::None)
        m_platform.messageBox(fileErrorText(written, *path), MsgExclamation);
}

namespace {

const QString kBackSpace = QStringLiteral("BS");
const QString kLineClear = QStringLiteral("LC");
const QString kAllClear = QStringLiteral("AC");

} // namespace

void Form1::MnuHdmake_Click()
{
    if (sheethasdata()) {
        switch (m_platform.messageBox(eraseQuestion(), MsgYesNoCancelQuestion)) {
        case AnswerYes:
            clearSheetRows(MSFlexGrid2);
            break;
        case AnswerNo:
            break; // the board then appends to the rows as they are
        default:
            return;
        }
    }
    hidepanels();
    boardlayout();
    best25layout();
    // Manual entry goes on whatever the reading gives: the counts come from the
    // table loaded last (none at all before the first good reading).
    tdataread();
    freqcount();
    Option1.clear();
    Label2.caption = QStringLiteral("マウス入力盤");
    Label2.toolTip = QStringLiteral("BS:ﾊﾞｯｸｽﾍﾟｰｽ/LC:行clear/AC:allclear");
    Frame1Visible = true;
    Label2.visible = true;
    Frame4Visible = true;
    MSFlexGrid5.setVisible(true);
    MSFlexGrid3.setVisible(true);
    sheetFocusRequested = true;
}

void Form1::boardlayout()
{
    Label2.fontSize = 11;
    layOutNumberBoard(MSFlexGrid3, *game);
    // The keys stand at the foot of the last column, below its numbers.
    const int last = MSFlexGrid3.cols() - 1;
    MSFlexGrid3.setTextMatrix(kBoardRows - 3, last, kBackSpace);
    MSFlexGrid3.setTextMatrix(kBoardRows - 2, last, kLineClear);
    MSFlexGrid3.setTextMatrix(kBoardRows - 1, last, kAllClear);
}

void Form1::MSFlexGrid3_Click()
{
    const int target = Option1.selected();
    if (target < 0)
        return;
    const int row = target + 1;
    const QString cell = MSFlexGrid3.text();
    if (cell.isEmpty())
        return;
    QString text = sheetRow(MSFlexGrid2, row);
    if (cell == kBackSpace) {
        if (text.isEmpty())
            return;
        text.chop(1);
    } else if (cell == kLineClear) {
        text.clear();
    } else if (cell == kAllClear) {
        clearSheetRows(MSFlexGrid2);
        return;
    } else {
        // No count limit and no test for repeats: the sheet's check finds them.
        text = text.isEmpty() ? cell : text + QLatin1Char(',') + cell;
    }
    setSheetRow(MSFlexGrid2, row, text);
}

void Form1::Option1_Click(int index)
{
    if (index < 0 || index >= kSheetRows)
        return;
    MSFlexGrid2.setCol(1);
    MSFlexGrid2.setRow(index + 1);
}

void Form1::MSFlexGrid2_KeyPress(QChar key)
{
    // Only the current cell changes; what is typed is tested when the sheet is
    // next validated.
    QString text = MSFlexGrid2.text();
    if (key.unicode() == 8) {
        if (text.isEmpty())
            return;
        text.chop(1);
    } else {
        text += key;
    }
    MSFlexGrid2.setText(text);
}

void Form1::MSFlexGrid2_MouseDown(int button)
{
    if (button == kRightButton) {
        switch (m_platform.popupMenu(Popup::Sheet)) {
        case PopupCopy:
            mnucopy1_Click();
            break;
        case PopupPaste:
            mnupaste1_Click();
            break;
        case PopupDelete:
            mnudelete1_Click();
            break;
        default:
            break;
        }
    }
    if (!MSFlexGrid1.visible())
        return;
    // Follow the sheet's row in the results: the whole row, as a click on it selects.
    MSFlexGrid1.setRow(MSFlexGrid2.row());
    MSFlexGrid1.setCol(1);
    MSFlexGrid1.setColSel(MSFlexGrid1.cols() - 1);
}

void Form1::MnuMs1b1_Click()
{
    if (!sheethasdata() || sheetcheck() != 0)
        return;
    hidepanels();
    mseetlay();
    Label2.caption = QStringLiteral("マ-クシ-ト図");
    Label2.toolTip.clear();
    Label2.visible = true;
    Option2.clear();
    MSFlexGrid4.setVisible(true);
    Frame2Visible = true;
}

void Form1::mseetlay()
{
    Label2.fontSize = 11;
    layOutNumberBoard(MSFlexGrid4, *game);
    // The places after the highest number are crossed out.
    for (int c = 0; c < MSFlexGrid4.cols(); ++c) {
        for (int r = 0; r < MSFlexGrid4.rows(); ++r) {
            if (MSFlexGrid4.rows() * c + r + 1 > game->highestNumber)
                MSFlexGrid4.setTextMatrix(r, c, QStringLiteral("×"));
        }
    }
}

void Form1::mseetmark(int row)
{
    const QString t = sheetRow(MSFlexGrid2, row);
    const int rows = MSFlexGrid4.rows();
    for (int c = 0; c < MSFlexGrid4.cols(); ++c) {
        for (int r = 0; r < rows && rows * c + r + 1 <= game->highestNumber; ++r) {
            // Number texts are two characters and a combination separates them by
            // commas, so a plain search finds exactly the ticket's numbers.
            if (t.contains(MSFlexGrid4.textMatrix(r, c)))
                MSFlexGrid4.setTextMatrix(r, c, QStringLiteral("■"));
        }
    }
}

void Form1::Option2_Click(int index)
{
    if (index < 0 || index >= kSheetRows)
        return;
    mseetlay();
    mseetmark(index + 1);
    MSFlexGrid2.setCol(1);
    MSFlexGrid2.setRow(index + 1);
}

void Form1::mnucopy1_Click()
{
    cbdata = sheetCopyText(MSFlexGrid2.clip());
    m_platform.setClipboardText(cbdata);
}

void Form1::mnupaste1_Click()
{
    SheetColumn column;
    for (int k = 0; k <= kSheetRows; ++k)
        column[size_t(k)] = MSFlexGrid2.textMatrix(k, 1);
    // The current cell of the sheet never stands on the header row. Lines
    // copied from programs of this desktop end with LF alone.
    pasteIntoSheet(crlfLineEnds(m_platform.clipboardText()), std::max(MSFlexGrid2.row(), 1),
                   column);
    for (int k = 0; k <= kSheetRows; ++k)
        MSFlexGrid2.setTextMatrix(k, 1, column[size_t(k)]);
}

void Form1::mnudelete1_Click()
{
    // A selection made upward empties the same rows as the same selection made
    // downward.
    const int first = std::max(std::min(MSFlexGrid2.row(), MSFlexGrid2.rowSel()), 1);
    const int last = std::min(std::max(MSFlexGrid2.row(), MSFlexGrid2.rowSel()), kSheetRows);
    for (int k = first; k <= last; ++k)
        setSheetRow(MSFlexGrid2, k, QString());
}

void Form1::mnucopy2_Click()
{
    m_platform.setClipboardText(Text1.selectedText());
}

void Form1::mnupaste2_Click()
{
    cbdata = crlfLineEnds(m_platform.clipboardText());
    // The pasted text always goes to the front, wherever the caret stands.
    Text1.text = cbdata + QStringLiteral("\r\n") + Text1.text;
    Text1.selStart = 0;
    Text1.selLength = 0;
}

void Form1::mnudelete2_Click()
{
    cbdata = Text1.selectedText();
    if (cbdata.isEmpty())
        return;
    // The first occurrence of the selected text goes, which may stand before the
    // selection itself.
    const qsizetype at = Text1.text.indexOf(cbdata);
    if (at < 0)
        return;
    Text1.text.remove(at, cbdata.size());
    Text1.selStart = 0;
    Text1.selLength = 0;
}

void Form1::Text1_MouseDown(int button)
{
    if (button != kRightButton)
        return;
    switch (m_platform.popupMenu(Popup::Memo)) {
    case PopupCopy:
        mnucopy2_Click();
        break;
    case PopupPaste:
        mnupaste2_Click();
        break;
    case PopupDelete:
        mnudelete2_Click();
        break;
    default:
        break;
    }
}

void Form1::Command1_Click()
{
    BusyPointer busy(m_platform);
    for (int k = 1; k <= kSheetRows; ++k) {
        const QString text = sheetRow(MSFlexGrid2, k);
        if (!text.isEmpty())
            setSheetRow(MSFlexGrid2, k, orderedRowText(text, *game));
    }
    // Setting Col collapses the selection, so every row takes part in the sort.
    MSFlexGrid2.setCol(1);
    MSFlexGrid2.sort();
    sheetlayout();
}

} // namespace kz
