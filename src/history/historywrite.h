#pragma once

// Writing the history whole: reading the file as it stands, and replacing it
// only while it is still as it was read, the previous file kept.

#include "base/errortext.h"
#include "base/filebytes.h"

#include <QByteArray>
#include <QString>

namespace kz {

// Where the history as it was before the last import is kept.
QString historyBackupPath(const QString &historyPath);

// How writing an import ended.
struct HistoryWrite
{
    enum Step {
        Done,
        Refused, // the history may not be written: nothing written
        Changed, // the file is not what was read any more: nothing written
        Backup,  // the copy of the previous file could not be written: nothing written
        Write,   // the new file could not be written: the previous one stands
        Verify,  // the file written does not read back as written
        // The history is replaced, but the copy of the previous one could
        // not take its name (the copy staged is removed).
        BackupAfter,
    };
    Step failed = Done;
    OsError error = OsError::None;
    bool ok() const { return failed == Done; }
};

// Replaces the history at path by contents, whole or not at all, and only
// while it is still what was read (asRead): it is compared just before each
// step and on the very file the rename replaces. The previous file is kept at
// historyBackupPath (replaced at each import, never followed if a link stands
// there): staged before, and put in place only once the history has been
// replaced, so that a refused import leaves the copy as it was; both keep the history's mode, owner
// and group. A history the process may not write is refused first. The caller
// holds the history's lock (ImportLock) meanwhile.
HistoryWrite writeHistory(const QString &path, const FileBytes &asRead, const QByteArray &contents);

// What the user is told when writing failed; empty when it did not.
QString historyWriteProblem(const HistoryWrite &write, const QString &path);

} // namespace kz
