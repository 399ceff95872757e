#pragma once

// The lock an import holds on the history from its first read to the rename:
// a lock file beside the history, so that two imports never both read the
// same file and each write it.

#include <QLockFile>
#include <QString>

#include <chrono>

namespace kz {

// How long an import waits for another one to end before it refuses: far
// longer than an import of any real history takes.
inline constexpr std::chrono::milliseconds kImportLockWait{5000};

// "atarigrp.txt.lock" beside the history's name.
QString importLockPath(const QString &historyPath);

class ImportLock
{
public:
    explicit ImportLock(const QString &historyPath);
    ImportLock(const ImportLock &) = delete;
    ImportLock &operator=(const ImportLock &) = delete;

    // Takes the lock, waiting up to wait for another import to end; a lock
    // left by a program that has ended is taken over. The refusal to tell the
    // user (naming the other import), or an empty text once the lock is held.
    QString acquire(std::chrono::milliseconds wait = kImportLockWait);
    void release();
    bool held() const { return m_file.isLocked(); }

private:
    QString m_historyPath;
    QLockFile m_file;
};

} // namespace kz
