// What a combination file holds, byte for byte: written by the window's save
// and printed by kazumiru-cli.
#include "sheet/combinationfile.h"

#include "base/textfile.h"

namespace kz {

QByteArray combinationFileBytes(const QStringList &rows)
{
    QString text;
    for (int k = 0; k < kCombinationFileRows; ++k)
        text += rows.value(k) + QStringLiteral("\r\n");
    return encodeFileText(text);
}

} // namespace kz
