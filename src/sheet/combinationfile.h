#pragma once

#include "base/game.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kz {

// The rows of a combination file: rows A to J of the sheet.
inline constexpr int kCombinationFileRows = 10;

// The bytes of a combination file: the rows A to J as they stand, each ended by
// CR LF (a missing row is an empty line, rows past J are not written), in the
// encoding of the program's files.
QByteArray combinationFileBytes(const QStringList &rows);

// The game a file of these rows plainly belongs to when it is not the game
// played: every filled row is a combination text of that other game (its
// count of numbers, each of its range, all different). nullptr when no row is
// filled, when a row is one of the game played or fits no other game alike:
// such rows are the game's own, right or wrong, and its input check names the
// first faulty one.
const Game *otherGameOfRows(const QStringList &rows, const Game &game);

// Why the combination file named is not read: it holds combinations of the
// game given, not of the game played.
QString otherGameFileText(const QString &fileName, const Game &fits, const Game &played);

} // namespace kz
