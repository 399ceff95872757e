#pragma once

// Writing files whole or not at all: the new bytes go to a temporary file
// beside the target, are synced to the disk, replace the target by a rename,
// and the folder is synced so that the new name survives a power cut.

#include "base/errortext.h"
#include "base/filebytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace kz {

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

// Whether a save may replace the file at path (links followed): None for a
// name not taken yet or a regular file the process may write. A file without
// any write permission is refused even where the system would let the
// process write it (root): its mode says it is not to be changed.
OsError replaceableFile(const QString &path);

struct WriteOptions
{
    enum class Links {
        // A name the user chose: a symbolic link there is written through.
        Follow,
        // A name the program chose itself (a backup): whatever stands there
        // is replaced, never followed; only a folder is refused.
        Replace,
        // A name the program chose that the user may have made a link to a
        // file of their own (the history, Kazumiru.ini): written through to
        // that file, but no file is created through a link (PathNotFound).
        Existing,
    };
    Links links = Links::Follow;
    // The file whose mode, owner and group the new file takes. Empty: those of
    // the file it replaces; a new file gets the usual mode of new files.
    QString permissionsOf;
    // When set, the file is replaced only while it is still this state of it
    // (as read): it is compared just before the rename and, where the system
    // swaps two names in one step, once more on the very file swapped out.
    // Otherwise nothing is replaced and the write fails with Changed. The
    // state must live until the write has ended.
    const FileBytes *unchangedSince = nullptr;
    // Whether the temporaries an ended writer left for this name are removed
    // first (a set does it once for all its names).
    bool removeStale = true;
};

// One file written in two steps: stage() puts the bytes in a temporary file
// beside the target and syncs it; commit() puts it in the target's place and
// syncs the folder. A file staged and never committed leaves no trace.
class StagedFile
{
public:
    StagedFile();
    ~StagedFile();
    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&other) noexcept;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    OsError stage(const QString &path, const QByteArray &bytes, const WriteOptions &options = {});
    OsError commit();
    // Removes the temporary file of a staged write.
    void discard();

private:
    friend struct StagedFileAccess;
    struct State;
    std::unique_ptr<State> m_state;
};

// Writes the file whole or not at all. A failure at any step (a full disk,
// a file-size limit, a failing sync included) leaves the old file as it was.
OsError writeFileBytes(const QString &path, const QByteArray &bytes,
                       const WriteOptions &options = {});
OsError writeTextFile(const QString &path, const QString &text);

// How writing several files ended: the first `written` files are written;
// the file at `failed` could not be (with error), and none after them was.
// A set given up on request is written not at all (cancelled).
struct FileSetWrite
{
    qsizetype written = 0;
    qsizetype failed = -1;
    OsError error = OsError::None;
    bool cancelled = false;
    bool ok() const { return error == OsError::None && !cancelled; }
};

// Writes the files all or none. Every file is first staged beside its target;
// then a journal beside the first file names them all, and its rename into
// place is the one step that commits the set. Whatever ends the writer before
// that step (a full disk, a cancel, a signal, a kill, a power cut) leaves
// every old file as it was; after it, the whole new set is put in place, by
// this writer or, when it was killed, by the next writer in that folder
// (recoverFileSets). A rename refused midway is undone where the system swaps
// names in one step. While `cancelled` turns true before the commit, the
// staged files are removed and nothing is written.
FileSetWrite writeFileSet(const QList<std::pair<QString, QByteArray>> &files,
                          const std::atomic<bool> *cancelled = nullptr);

// Completes the sets of files committed in folder by a writer that has ended
// since (killed, or a power cut), and removes what an ended writer's journal
// left half made. Sets of a writer still running are left alone. Every writer
// runs it on its folder before it writes there.
void recoverFileSets(const QString &folder);

// A write beyond the process's file-size limit (ulimit -f) raises SIGXFSZ,
// which ends the program unless it is ignored: then the write fails with
// EFBIG, as on a full disk, and takes the whole-or-nothing path. Both
// programs call this first.
void ignoreFileSizeSignal();

// The files a signal must not leave behind: the temporaries of staged writes
// and the import's lock, each registered while it is the process's own. The
// names sit in fixed slots that a signal handler reads without taking memory.
// The name must stay where it is, unchanged, until it is let go.
class LeftBehindFile
{
public:
    LeftBehindFile() = default;
    ~LeftBehindFile() { release(); }
    LeftBehindFile(const LeftBehindFile &) = delete;
    LeftBehindFile &operator=(const LeftBehindFile &) = delete;
    // Registers the name (the bytes of a path that live until release()).
    void hold(const char *path);
    void release();

private:
    int m_slot = -1;
};

// Removes every registered file at once. Safe to call in a signal handler.
void removeLeftBehindFiles();

// SIGTERM, SIGINT and SIGHUP remove the registered files, then end the
// program the way the signal does (the signal raised again with its usual
// action). Both programs call this first.
void removeLeftBehindFilesOnSignal();

// While an object of this class lives, such a signal waits: a set of files
// being put in place is completed first, then the signal ends the program.
class DeferredSignals
{
public:
    DeferredSignals();
    ~DeferredSignals();
    DeferredSignals(const DeferredSignals &) = delete;
    DeferredSignals &operator=(const DeferredSignals &) = delete;
};

// Removes the temporaries of earlier writes of the names in folder (hidden
// ".NAME.PID-XXXX.tmp" files) whose process has ended, as after a kill -9
// or a power cut; those of a program still running are left alone.
void removeStaleTemporaries(const QString &folder, const QStringList &names);

// The system calls the writer makes, in the form of write(2) and fsync(2):
// bytes written or -1, and 0 or -1, with the cause in errno. syncFolder is the
// sync of the folder after the rename; replacing is called with the target
// just before the rename, the last moment another program can change it.
// Tests replace them to fail the way a full or failing disk does, to see when
// they are made, or to change a file at the worst moment.
struct FileWriteCalls
{
    std::function<qint64(int fd, const char *data, qint64 size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> syncFolder = nullptr;
    std::function<void(const QString &target)> replacing = nullptr;
};

// While an object of this class lives, every file the program writes goes
// through these calls (those left empty stay as they were).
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
