#pragma once

// The lock an import holds on the history from its first read to the rename:
// a lock file beside the history, so that two imports never both read the
// same file and each write it.

#include "base/filewrite.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

namespace kz {

// How long an import waits for another one to end before it refuses: far
// longer than an import of any real history takes.
inline constexpr std::chrono::milliseconds kImportLockWait{5000};

// "atarigrp.txt.lock" beside the history's name.
QString importLockPath(const QString &historyPath);

// The lock file holds the holder's process number, program and host, one to
// a line. It is made whole under its name in one step, and only read, a few
// bytes of a regular file at most: anything else at its name is refused
// without being opened. A lock that says nothing (empty, unreadable, not in
// that form) or whose holder on this host has ended is taken over.
class ImportLock
{
public:
    explicit ImportLock(const QString &historyPath);
    ~ImportLock();
    ImportLock(const ImportLock &) = delete;
    ImportLock &operator=(const ImportLock &) = delete;

    // Takes the lock, waiting up to wait for another import to end, or until
    // cancelled turns true. The refusal to tell the user (naming the other
    // import and the lock file), or an empty text once the lock is held.
    QString acquire(std::chrono::milliseconds wait = kImportLockWait,
                    const std::atomic<bool> *cancelled = nullptr);
    void release();
    bool held() const { return m_held; }
    // The last acquire gave up on the cancel, with nothing locked.
    bool wasCancelled() const { return m_cancelled; }

private:
    QString m_historyPath;
    QByteArray m_lockPath;
    bool m_held = false;
    bool m_cancelled = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    LeftBehindFile m_registered;
};

} // namespace kz
