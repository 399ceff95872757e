#pragma once

// A file read whole, with what tells one state of a file from another: the
// bytes and the file's identity (device, inode, size, modification time).

#include "base/errortext.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kz {

// What the system says of a file at the moment it was read: two stamps that
// differ mean the file was replaced or written in between.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    // The mode bits and the owner, which a new file in its place keeps.
    quint32 mode = 0;
    quint32 owner = 0;
    quint32 group = 0;

    bool sameFile(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
};

// A file read whole: whether it was there, its bytes and its stamp.
struct FileBytes
{
    OsError error = OsError::None;
    bool exists = false;
    QByteArray bytes;
    FileStamp stamp;

    bool ok() const { return error == OsError::None; }
    // The bytes, or nothing when there was no file.
    std::optional<QByteArray> contents() const
    {
        return exists ? std::optional<QByteArray>(bytes) : std::nullopt;
    }
    // The same file in the same state: the same identity and the same bytes.
    bool sameAs(const FileBytes &other) const
    {
        return error == other.error && exists == other.exists &&
               (!exists || stamp.sameFile(other.stamp)) && bytes == other.bytes;
    }
};

// Reads a file whole. A missing file is no error here (exists is false); a
// folder, a device, a pipe, a loop of links or a file over limit bytes is.
FileBytes readFileBytes(const QString &path, qint64 limit);

// The stamp of the open file fd; false when the system gives none.
bool stampOf(int fd, FileStamp &stamp);

} // namespace kz
