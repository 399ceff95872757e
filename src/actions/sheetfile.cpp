#include "actions/sheetfile.h"

#include "base/errortext.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "sheet/combinationfile.h"
#include "sheet/sheetgrid.h"

#include <QFileInfo>

namespace kz {

SheetFileRead readSheetFile(const QString &path, const Game &game)
{
    SheetFileRead out;
    // A wheel's pages that a killed save left half put in place are
    // completed before one of them is read.
    recoverFileSets(QFileInfo(path).absolutePath());
    const QFileInfo info(path);
    const QString title = info.fileName();
    if (title.isEmpty())
        return out;
    if (info.isDir()) {
        out.message = fileErrorText(OsError::IsADirectory, path);
        return out;
    }
    // A link that leads round in a circle is no missing file: the reading says what it is.
    if (!info.exists() && !info.isSymLink()) {
        out.message = title + QStringLiteral(" は存在しないﾌｧｲﾙです。");
        return out;
    }
    // Only a plain file is read: a pipe or a device could block or never end.
    const TextLines read = info.isFile() ? readTextLines(path, kSheetRows)
                                         : TextLines{OsError::NotARegularFile, QStringList()};
    if (!read.ok()) {
        out.message = fileErrorText(read.error, path);
        return out;
    }
    const QStringList rows = tenSheetRows(read.lines);
    if (const Game *other = otherGameOfRows(rows, game)) {
        out.message = otherGameFileText(title, *other, game);
        return out;
    }
    out.read = true;
    out.rows = rows;
    return out;
}

QStringList tenSheetRows(const QStringList &texts)
{
    QStringList rows = texts.mid(0, kSheetRows);
    while (rows.size() < kSheetRows)
        rows << QString();
    return rows;
}

} // namespace kz
