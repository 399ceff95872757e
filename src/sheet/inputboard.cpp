// The mouse input board and typing into the sheet.
#include "app/form1.h"
#include "base/numbertext.h"

namespace kz {

namespace {

const QString kBackSpace = QStringLiteral("BS");
const QString kLineClear = QStringLiteral("LC");
const QString kAllClear = QStringLiteral("AC");

} // namespace

void Form1::MnuHdmake_Click()
{
    if (sheethasdata()) {
        switch (m_platform.messageBox(QStringLiteral("ﾃﾞｰﾀを消去しますか？"),
                                      MsgYesNoCancelQuestion)) {
        case AnswerYes:
            for (int k = 1; k <= 10; ++k)
                MSFlexGrid2.setTextMatrix(k, 1, QString());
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
    for (int c = 0; c < 5; ++c) {
        MSFlexGrid3.setColWidth(c, 348);
        MSFlexGrid3.setColAlignment(c, 4);
        for (int r = 0; r < 10; ++r) {
            const int n = 10 * c + r + 1;
            MSFlexGrid3.setTextMatrix(r, c, n <= 43 ? numberText(n) : QString());
        }
    }
    MSFlexGrid3.setTextMatrix(7, 4, kBackSpace);
    MSFlexGrid3.setTextMatrix(8, 4, kLineClear);
    MSFlexGrid3.setTextMatrix(9, 4, kAllClear);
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
    QString text = MSFlexGrid2.textMatrix(row, 1);
    if (cell == kBackSpace) {
        if (text.isEmpty())
            return;
        text.chop(1);
    } else if (cell == kLineClear) {
        text.clear();
    } else if (cell == kAllClear) {
        for (int k = 1; k <= 10; ++k)
            MSFlexGrid2.setTextMatrix(k, 1, QString());
        return;
    } else {
        // No count limit and no test for repeats: the sheet's check finds them.
        text = text.isEmpty() ? cell : text + QLatin1Char(',') + cell;
    }
    MSFlexGrid2.setTextMatrix(row, 1, text);
}

void Form1::Option1_Click(int index)
{
    if (index < 0 || index > 9)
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
    if (button == 2) {
        switch (m_platform.popupMenu(Popup::Sheet)) {
        case 0:
            mnucopy1_Click();
            break;
        case 1:
            mnupaste1_Click();
            break;
        case 2:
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

} // namespace kz
