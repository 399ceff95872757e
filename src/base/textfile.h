#pragma once

#include "base/errortext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kz {

// The program's files are Shift-JIS (windows-31j) as on a Japanese desktop; a
// file that is valid UTF-8 with non-ASCII characters, or starts with a UTF-8
// byte-order mark, is taken as UTF-8, since editors here save UTF-8.
QString decodeFileText(const QByteArray &bytes);
// Shift-JIS, unless the text has characters Shift-JIS cannot hold: then UTF-8,
// which the reader recognises, so nothing typed is ever lost on a round trip.
QByteArray encodeFileText(const QString &text);

// A line ends at CR LF or at a lone CR; a lone LF does not end a line. The last
// line needs no line end. With maxLines >= 0 at most that many lines are returned.
QStringList splitLines(const QString &text, qsizetype maxLines = -1);

struct TextLines
{
    OsError error = OsError::None;
    QStringList lines;
    bool ok() const { return error == OsError::None; }
};

// Reads the lines of a text file; with maxLines >= 0 it reads no further than
// those lines need, whatever the size of the file.
TextLines readTextLines(const QString &path, qsizetype maxLines = -1);

// Writes the file whole or not at all (temporary file, then rename).
OsError writeFileBytes(const QString &path, const QByteArray &bytes);
OsError writeTextFile(const QString &path, const QString &text);

} // namespace kz
