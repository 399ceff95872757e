#pragma once

// The input check of the sheet's rows: every row that holds a text holds a
// combination text.

#include "base/game.h"

#include <QString>
#include <QStringList>

namespace kz {

// The first row (1 to 10) whose text is neither empty nor a combination
// text of the game; 0 when every row passes.
int firstFaultyRow(const QStringList &rows, const Game &game);

// The message (style 16) for a faulty row 1 to 10.
QString faultyRowMessage(int row);

} // namespace kz
