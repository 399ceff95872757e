// The mark-sheet view.
#include "base/numbertext.h"
#include "models/form1.h"

namespace kz {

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
    for (int c = 0; c < 5; ++c) {
        MSFlexGrid4.setColWidth(c, 348);
        MSFlexGrid4.setColAlignment(c, 4);
        for (int r = 0; r < 10; ++r) {
            const int n = 10 * c + r + 1;
            if (n <= 43)
                MSFlexGrid4.setTextMatrix(r, c, numberText(n));
        }
    }
    for (int r = 3; r <= 9; ++r)
        MSFlexGrid4.setTextMatrix(r, 4, QStringLiteral("×"));
}

void Form1::mseetmark(int row)
{
    const QString t = MSFlexGrid2.textMatrix(row, 1);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 10 && 10 * c + r + 1 <= 43; ++r) {
            // Number texts are two characters and a combination separates them by
            // commas, so a plain search finds exactly the six numbers.
            if (t.contains(MSFlexGrid4.textMatrix(r, c)))
                MSFlexGrid4.setTextMatrix(r, c, QStringLiteral("■"));
        }
    }
}

void Form1::Option2_Click(int index)
{
    if (index < 0 || index > 9)
        return;
    mseetlay();
    mseetmark(index + 1);
    MSFlexGrid2.setCol(1);
    MSFlexGrid2.setRow(index + 1);
}

} // namespace kz
