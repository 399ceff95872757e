// Clipboard and memo commands.
#include "app/form1.h"
#include "base/textfile.h"
#include "sheet/sheetpaste.h"

#include <algorithm>

namespace kz {

void Form1::mnucopy1_Click()
{
    cbdata = sheetCopyText(MSFlexGrid2.clip());
    m_platform.setClipboardText(cbdata);
}

void Form1::mnupaste1_Click()
{
    SheetColumn column;
    for (int k = 0; k <= 10; ++k)
        column[size_t(k)] = MSFlexGrid2.textMatrix(k, 1);
    // The current cell of the sheet never stands on the header row. Lines
    // copied from programs of this desktop end with LF alone.
    pasteIntoSheet(crlfLineEnds(m_platform.clipboardText()), std::max(MSFlexGrid2.row(), 1),
                   column);
    for (int k = 0; k <= 10; ++k)
        MSFlexGrid2.setTextMatrix(k, 1, column[size_t(k)]);
}

void Form1::mnudelete1_Click()
{
    // A selection made upward empties the same rows as the same selection made
    // downward.
    const int first = std::max(std::min(MSFlexGrid2.row(), MSFlexGrid2.rowSel()), 1);
    const int last = std::min(std::max(MSFlexGrid2.row(), MSFlexGrid2.rowSel()), 10);
    for (int k = first; k <= last; ++k)
        MSFlexGrid2.setTextMatrix(k, 1, QString());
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
    if (button != 2)
        return;
    switch (m_platform.popupMenu(Popup::Memo)) {
    case 0:
        mnucopy2_Click();
        break;
    case 1:
        mnupaste2_Click();
        break;
    case 2:
        mnudelete2_Click();
        break;
    default:
        break;
    }
}

} // namespace kz
