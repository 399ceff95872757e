#pragma once

// Reading a combination file as the sheet's open command does.

#include "base/game.h"

#include <QString>
#include <QStringList>

namespace kz {

struct SheetFileRead
{
    bool read = false; // the rows below are the file's
    QStringList rows;  // rows A to J (ten, missing ones empty)
    QString message;   // why the file was not read (style 48); empty when it was,
                       // and for a path without a file name, which ends silently
};

// The first ten lines of the combination file at path, for the game played:
// a file whose rows are all plainly another game's combinations is not read
// (its message names that game); any other rows are read as they stand.
SheetFileRead readSheetFile(const QString &path, const Game &game);

// The ten rows of texts, missing ones empty, the rest dropped.
QStringList tenSheetRows(const QStringList &texts);

} // namespace kz
