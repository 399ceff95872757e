#pragma once

// The prize check of ten sheet rows against the history of a folder, and its
// summary beside chance: what 回数ﾁｪｯｸ and 成績集計 give for rows that are
// not on a window's sheet.

#include "check/checkrun.h"
#include "check/summary.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

struct SheetCheck
{
    std::optional<CheckRun> run; // the results, in draw order
    QStringList messages;        // why there are none, each as the window says it
};

// Checks the rows: refused for a sheet without data, a faulty row, or a
// history that cannot be read.
SheetCheck checkSheetRows(const QString &folder, const QStringList &rows, const Game &game);
// The same for the rows of a combination file, read as the sheet's open
// command reads it (its refusal is the first message).
SheetCheck checkSheetFile(const QString &folder, const QString &path, const Game &game);

} // namespace kz
