#pragma once

// Writing the history whole: reading the file as it stands, and replacing it
// only while it is still as it was read, the previous file kept.

#include "base/errortext.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kz {

// A file read whole: whether it was there and its bytes.
struct FileBytes
{
    OsError error = OsError::None;
    bool exists = false;
    QByteArray bytes;

    bool ok() const { return error == OsError::None; }
    // The bytes, or nothing when there was no file.
    std::optional<QByteArray> contents() const
    {
        return exists ? std::optional<QByteArray>(bytes) : std::nullopt;
    }
    bool sameAs(const FileBytes &other) const
    {
        return error == other.error && exists == other.exists && bytes == other.bytes;
    }
};

// Reads a file whole. A missing file is no error here (exists is false); a
// folder, a device or a file over limit bytes is.
FileBytes readFileBytes(const QString &path, qint64 limit);

// Where the history as it was before the last import is kept.
QString historyBackupPath(const QString &historyPath);

// How writing an import ended.
struct HistoryWrite
{
    enum Step {
        Done,
        Changed, // the file is not what was read any more: nothing written
        Backup,  // the copy of the previous file could not be written: nothing written
        Write,   // the new file could not be written: the previous one stands
        Verify,  // the file written does not read back as written
    };
    Step failed = Done;
    OsError error = OsError::None;
    bool ok() const { return failed == Done; }
};

// Replaces the history at path by contents, whole or not at all, and only
// while it is still what was read (asRead): it is read again just before each
// step. The previous file is kept at historyBackupPath (replaced at each
// import) before the history is replaced.
HistoryWrite writeHistory(const QString &path, const FileBytes &asRead, const QByteArray &contents);

// What the user is told when writing failed; empty when it did not.
QString historyWriteProblem(const HistoryWrite &write, const QString &path);

} // namespace kz
