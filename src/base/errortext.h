#pragma once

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
    ReadFailed,
    EmptyFile,
    WriteFailed,
    Other,
};

// A short Japanese text for the cause, optionally followed by the system's own words.
QString errorText(OsError error, const QString &detail = QString());

// Works out the cause of a failed QFile / QSaveFile operation on path.
OsError classifyFileError(QFileDevice::FileError error, const QString &path);

} // namespace kz
