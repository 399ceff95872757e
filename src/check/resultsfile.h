#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kz {

// The result text of the check, one line per combination: the combination in
// quotes and a comma, then for a row whose label is set each of its results in
// quotes, an empty "" and LF, all separated by commas. A row's cells are the
// label and the results after it, up to the first empty cell of the grid; a
// row with no cells (no label) gives the combination and its comma alone.
QString resultText(const QStringList &combinations, const QList<QStringList> &rows);

// The bytes of the results CSV: the result text and one more CR LF, in the
// encoding of the program's files.
QByteArray resultsCsvBytes(const QString &resultText);

} // namespace kz
