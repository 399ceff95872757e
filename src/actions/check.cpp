#include "actions/check.h"

#include "actions/historyload.h"
#include "actions/sheetfile.h"
#include "sheet/sheetcheck.h"

#include <algorithm>

namespace kz {

SheetCheck checkSheetRows(const QString &folder, const QStringList &rows, const Game &game)
{
    SheetCheck out;
    if (std::all_of(rows.begin(), rows.end(), [](const QString &r) { return r.isEmpty(); })) {
        out.messages << QStringLiteral("組合せデータがありません。");
        return out;
    }
    if (const int faulty = firstFaultyRow(rows, game)) {
        out.messages << faultyRowMessage(faulty);
        return out;
    }
    const HistoryLoad load = loadHistory(folder, game);
    if (!load.ok()) {
        out.messages = load.messages;
        return out;
    }
    out.run = checkRows(load.history, rows);
    return out;
}

SheetCheck checkSheetFile(const QString &folder, const QString &path, const Game &game)
{
    const SheetFileRead read = readSheetFile(path, game);
    if (!read.message.isEmpty())
        return SheetCheck{std::nullopt, {read.message}};
    // A path without a file name reads nothing, as the window's dialog does.
    return checkSheetRows(folder, read.read ? read.rows : tenSheetRows({}), game);
}

} // namespace kz
