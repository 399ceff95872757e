#pragma once

// Reading and writing the program's text files (Shift_JIS, CR LF), and the
// line-end conversions of texts from elsewhere.

#include "base/errortext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFile;

namespace kz {

// The program's files are Shift-JIS (windows-31j) as on a Japanese desktop; a
// file that is valid UTF-8 with non-ASCII characters, or starts with a UTF-8
// byte-order mark, is taken as UTF-8, since editors here save UTF-8.
QString decodeFileText(const QByteArray &bytes);
// Shift-JIS, unless the text has characters Shift-JIS cannot hold: then UTF-8,
// which the reader recognises, so nothing typed is ever lost on a round trip.
QByteArray encodeFileText(const QString &text);

// A line ends at CR LF, at a lone CR or at a lone LF (editors here end lines
// with LF). The last line needs no line end. With maxLines >= 0 at most that
// many lines are returned.
QStringList splitLines(const QString &text, qsizetype maxLines = -1);

// Text from the clipboard or from standard input with every LF that has no CR
// before it made CR LF, the line break the commands look for; CR LF and a lone
// CR stay as they are.
QString crlfLineEnds(const QString &text);
// A text with every CR LF and every lone CR made LF, as a box, the memo's view
// and a terminal show line breaks.
QString lfLineEnds(const QString &text);

// The text after the first "=" of a line (the whole line without one): a
// draw's text, a setting's value.
QString afterFirstEquals(const QString &line);

// The most the program reads: far beyond any real history or combination file,
// and small enough that a file which is no such thing is refused before it
// fills the memory.
inline constexpr qint64 kMaxTextFileBytes = qint64(256) * 1024 * 1024;
inline constexpr qint64 kMaxLineBytes = qint64(1024) * 1024;

// Opens the file for reading as every reader does: a folder, a device, a
// pipe, a loop of links or a file over limit bytes is refused before anything
// is read.
OsError openForReading(QFile &file, qint64 limit);

// The line ends of bytes given piece by piece, pieces in the file's order (a
// CR LF, a LF or a CR ends a line, also when a piece ends between CR and LF),
// each line held within kMaxLineBytes. A CR or LF byte never occurs inside a
// Shift-JIS or UTF-8 character, so lines are told apart before decoding.
class LineEndScan
{
public:
    // Counts the ends of the next piece, stopping at the end that makes
    // `until` in all (none with until < 0); LineTooLong for a line past the
    // limit, None otherwise.
    OsError scan(QByteArrayView piece, qint64 until = -1);
    qint64 ends() const { return m_ends; }
    // Whether the bytes so far end with a line end (false before any).
    bool atLineEnd() const { return m_last == '\r' || m_last == '\n'; }

private:
    qint64 m_ends = 0;
    qint64 m_lineBytes = 0;
    char m_last = 0; // the last byte scanned, which may be the CR of a CR LF
};

struct TextLines
{
    OsError error = OsError::None;
    QStringList lines;
    bool ok() const { return error == OsError::None; }
};

// Reads the lines of a text file; with maxLines >= 0 it reads no further than
// those lines need, whatever the size of the file. A file over kMaxTextFileBytes
// or a line read over kMaxLineBytes is refused (FileTooLarge, LineTooLong).
TextLines readTextLines(const QString &path, qsizetype maxLines = -1);

} // namespace kz
