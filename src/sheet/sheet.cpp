#include "app/form1.h"
#include "sheet/combination.h"

namespace kz {

void Form1::sheetlayout()
{
    MSFlexGrid2.setColWidth(0, 340);
    MSFlexGrid2.setColWidth(1, 2160);
    MSFlexGrid2.setColAlignment(0, 4);
    MSFlexGrid2.setColAlignment(1, 4);
    MSFlexGrid2.setTextMatrix(0, 1, QStringLiteral("組合せデータ"));
    for (int k = 1; k <= 10; ++k)
        MSFlexGrid2.setTextMatrix(k, 0, QString(QChar(64 + k)));
}

bool Form1::sheethasdata() const
{
    for (int k = 1; k <= 10; ++k) {
        if (!MSFlexGrid2.textMatrix(k, 1).isEmpty())
            return true;
    }
    return false;
}

int Form1::sheetcheck()
{
    for (int k = 1; k <= 10; ++k) {
        const QString t = MSFlexGrid2.textMatrix(k, 1);
        if (t.isEmpty() || isCombinationText(t))
            continue;
        m_platform.messageBox(QStringLiteral(" データ ") + QChar(64 + k) +
                                      QStringLiteral(" に、入力ミスがあります。"),
                              MsgStop);
        return k;
    }
    return 0;
}

} // namespace kz
