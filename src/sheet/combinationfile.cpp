// What a combination file holds, byte for byte: written by the window's save
// and printed by kazumiru-cli.
#include "sheet/combinationfile.h"

#include "base/textfile.h"
#include "sheet/combination.h"

namespace kz {

QByteArray combinationFileBytes(const QStringList &rows)
{
    QString text;
    for (int k = 0; k < kCombinationFileRows; ++k)
        text += rows.value(k) + QStringLiteral("\r\n");
    return encodeFileText(text);
}

const Game *otherGameOfRows(const QStringList &rows, const Game &game)
{
    // The games' combination texts differ in their count of numbers, so a row
    // is one game's at most; the first filled row names the candidate.
    const Game *other = nullptr;
    for (const QString &row : rows) {
        if (row.isEmpty())
            continue;
        if (!other) {
            for (const Game *g : kGames) {
                if (*g != game && isCombinationText(row, *g))
                    other = g;
            }
            if (!other)
                return nullptr;
        } else if (!isCombinationText(row, *other)) {
            return nullptr;
        }
    }
    return other;
}

QString otherGameFileText(const QString &fileName, const Game &fits, const Game &played)
{
    return fileName + QStringLiteral(" は ") + QString::fromStdString(gameCaptionText(fits)) +
           QStringLiteral(" の組合せﾌｧｲﾙのようです（選んでいるゲームは ") +
           QString::fromStdString(gameCaptionText(played)) + QStringLiteral("）。");
}

} // namespace kz
