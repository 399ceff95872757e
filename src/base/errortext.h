#pragma once

// The causes of failure of file operations and the Japanese text of each.

#include <QFileDevice>
#include <QString>

namespace kz {

// The causes of failure the program tells apart when it reports an error.
enum class OsError {
    None,
    FileNotFound,
    PathNotFound,
    AccessDenied,
    IsADirectory,
    NotAProgram,
    DiskFull,
    FileSizeLimit, // over the largest file the process may write (ulimit -f)
    ReadFailed,
    EmptyFile,
    WriteFailed,
    NotARegularFile, // a device, a named pipe or a socket where a file is expected
    LinkLoop,        // symbolic links that lead round in a circle
    FileTooLarge,    // over the largest file the program reads
    LineTooLong,     // a line over the longest line the program reads
    OutOfMemory,
    Changed, // the file is not what was read any more
    Other,
    TooManyOpenFiles, // over the files the process may hold open (ulimit -n)
};

// A short Japanese text for the cause, optionally followed by the system's own words.
QString errorText(OsError error, const QString &detail = QString());
// The same text naming the file it is about (in the system's own form of the path).
QString fileErrorText(OsError error, const QString &path);

// A file refused for its size (or a line's), not for where it is or what it is.
bool isSizeRefusal(OsError error);

// What a failed system call was doing: reading a file, or writing one (and
// the files and folders of its save).
enum class FileAccess { Read, Write };
// The cause of a failed system call from its errno. A missing name is a
// missing file to read but a missing folder to write in; a cause of no kind
// of its own is a failed read or write.
OsError errnoError(int code, FileAccess access);

// Works out the cause of a failed QFile / QSaveFile operation on path.
OsError classifyFileError(QFileDevice::FileError error, const QString &path);

} // namespace kz
