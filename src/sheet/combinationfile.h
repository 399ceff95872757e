#pragma once

#include <QByteArray>
#include <QStringList>

namespace kz {

// The rows of a combination file: rows A to J of the sheet.
inline constexpr int kCombinationFileRows = 10;

// The bytes of a combination file: the rows A to J as they stand, each ended by
// CR LF (a missing row is an empty line, rows past J are not written), in the
// encoding of the program's files.
QByteArray combinationFileBytes(const QStringList &rows);

} // namespace kz
