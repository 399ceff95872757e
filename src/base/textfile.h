#pragma once

// Reading and writing the program's text files (Shift_JIS, CR LF), and the
// line-end conversions of texts from elsewhere.

#include "base/errortext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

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

// Opens the file for reading as every reader does: a folder, a device, a pipe
// or a file over limit bytes is refused before anything is read.
OsError openForReading(QFile &file, qint64 limit);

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

// Where a save onto path goes: path itself, or the file that the symbolic link
// (or chain of links) at path names, so that the link stays a link. Anything
// else than a regular file or a name not yet taken is refused: a folder
// (IsADirectory), a device, a pipe or a socket (NotARegularFile), links that
// lead round in a circle (LinkLoop).
struct SaveTarget
{
    OsError error = OsError::None;
    QString path;
    bool ok() const { return error == OsError::None; }
};
SaveTarget saveTarget(const QString &path);

// Writes the file whole or not at all: the bytes go to a temporary file beside
// the target, are synced to the disk, and only then replace the target. A
// failure at any step (a full disk included) leaves the old file as it was.
OsError writeFileBytes(const QString &path, const QByteArray &bytes);
OsError writeTextFile(const QString &path, const QString &text);

// The two system calls the writer makes on the temporary file, in the form of
// write(2) and fsync(2): bytes written or -1, and 0 or -1, with the cause in
// errno. Tests replace them to fail the way a full or failing disk does.
struct FileWriteCalls
{
    std::function<qint64(int fd, const char *data, qint64 size)> write;
    std::function<int(int fd)> sync;
};

// While an object of this class lives, every file the program writes goes
// through these calls.
class ScopedFileWriteCalls
{
public:
    explicit ScopedFileWriteCalls(FileWriteCalls calls);
    ~ScopedFileWriteCalls();
    ScopedFileWriteCalls(const ScopedFileWriteCalls &) = delete;
    ScopedFileWriteCalls &operator=(const ScopedFileWriteCalls &) = delete;

private:
    FileWriteCalls m_previous;
};

} // namespace kz
