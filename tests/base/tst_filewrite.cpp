#include "actions/sheetfile.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "fulldisk.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

using namespace kz;

namespace {

const QByteArray kOld = "old\r\n";
const QByteArray kNew = "new contents\r\n";

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

#ifdef Q_OS_UNIX
struct stat lstatOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// An editor's save: the new text in a file of its own, renamed over the old.
bool atomicSave(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".editor");
    return writeBytes(temporary, bytes) && ::rename(QFile::encodeName(temporary).constData(),
                                                    QFile::encodeName(path).constData()) == 0;
}
#endif

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheModeOfTheFileReplaced_data();
    void keepsTheModeOfTheFileReplaced();
    void keepsTheOwnerOfTheFileReplaced();
    void takesTheModeOfAnotherFile();
    void refusesAFileWithoutWritePermission();
    void replacedNameIsNeverFollowed_data();
    void replacedNameIsNeverFollowed();
    void replacesOnlyWhileUnchanged_data();
    void replacesOnlyWhileUnchanged();
    void syncsTheFolderAfterTheRename();
    void errnoNamesTheCause_data();
    void errnoNamesTheCause();
    void failedWriteNamesTheCause_data();
    void failedWriteNamesTheCause();
    void fileSetIsWrittenAllOrNone_data();
    void fileSetIsWrittenAllOrNone();
    void fileSetOnAFullDisk();
    void endingSignalLeavesNoTemporary_data();
    void endingSignalLeavesNoTemporary();
    void endingSignalLeavesAWholeSet_data();
    void endingSignalLeavesAWholeSet();
    void temporariesOfEndedWritersAreRemoved_data();
    void temporariesOfEndedWritersAreRemoved();
    void noFreeDescriptorIsSaidSo();
    void killedSetIsWholeAfterRecovery_data();
    void killedSetIsWholeAfterRecovery();
    void cancelledSetWritesNothing();
};

void TestFileWrite::keepsTheModeOfTheFileReplaced_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    QTest::newRow("group may read") << 0640;
    QTest::newRow("a script") << 0750;
    QTest::newRow("everyone may write") << 0666;
}

void TestFileWrite::keepsTheModeOfTheFileReplaced()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QVERIFY(writeBytes(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const ino_t before = lstatOf(path).st_ino;
    QCOMPARE(writeFileBytes(path, kNew), OsError::None);
    QCOMPARE(readBytes(path), kNew);
    QCOMPARE(int(lstatOf(path).st_mode & 07777), mode);
    QVERIFY(lstatOf(path).st_ino != before); // replaced, not written in place
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("keep.txt")});
#endif
}

void TestFileWrite::keepsTheOwnerOfTheFileReplaced()
{
#ifndef Q_OS_UNIX
    QSKIP("owners are those of a POSIX system");
#else
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theirs.txt"));
    QVERIFY(writeBytes(path, kOld));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 4321, 8765), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QCOMPARE(writeFileBytes(path, kNew), OsError::None);
    const struct stat st = lstatOf(path);
    QCOMPARE(int(st.st_uid), 4321);
    QCOMPARE(int(st.st_gid), 8765);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(readBytes(path), kNew);
#endif
}

void TestFileWrite::takesTheModeOfAnotherFile()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("model.txt"));
    QVERIFY(writeBytes(model, kOld));
    QCOMPARE(::chmod(QFile::encodeName(model).constData(), 0600), 0);
    WriteOptions options;
    options.permissionsOf = model;
    // Both a new name and a name taken by a file of another mode.
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    const QString wide = dir.filePath(QStringLiteral("wide.txt"));
    QVERIFY(writeBytes(wide, kOld));
    QCOMPARE(::chmod(QFile::encodeName(wide).constData(), 0644), 0);
    for (const QString &path : {fresh, wide}) {
        QCOMPARE(writeFileBytes(path, kNew, options), OsError::None);
        QCOMPARE(int(lstatOf(path).st_mode & 07777), 0600);
        QCOMPARE(readBytes(path), kNew);
    }
#endif
}

void TestFileWrite::refusesAFileWithoutWritePermission()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    // Refused even for root, whom the system would let write it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("readonly.txt"));
    QVERIFY(writeBytes(path, kOld));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QCOMPARE(replaceableFile(path), OsError::AccessDenied);
    QCOMPARE(writeFileBytes(path, kNew), OsError::AccessDenied);
    QCOMPARE(readBytes(path), kOld);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("readonly.txt")});
    QCOMPARE(replaceableFile(dir.filePath(QStringLiteral("not there yet.txt"))), OsError::None);
#endif
}

void TestFileWrite::replacedNameIsNeverFollowed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("link to a file elsewhere") << "link" << int(OsError::None);
    QTest::newRow("link to a missing file") << "dangling" << int(OsError::None);
    QTest::newRow("link to itself") << "loop" << int(OsError::None);
    QTest::newRow("named pipe") << "pipe" << int(OsError::None);
    QTest::newRow("device") << "device" << int(OsError::None);
    QTest::newRow("folder") << "folder" << int(OsError::IsADirectory);
}

void TestFileWrite::replacedNameIsNeverFollowed()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes, devices and links are made the Unix way here");
#else
    QFETCH(QString, kind);
    QFETCH(int, error);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString name = dir.filePath(QStringLiteral("copy.bak"));
    const QString victim = elsewhere.filePath(QStringLiteral("precious.txt"));
    QVERIFY(writeBytes(victim, kOld));
    const QByteArray native = QFile::encodeName(name);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(victim, name));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("made.txt")), name));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(QStringLiteral("copy.bak"), name));
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        // A node of the test's own folder, as /dev/full.
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("no right to make a device node here");
    } else {
        QVERIFY(QDir().mkdir(name));
    }
    WriteOptions options;
    options.links = WriteOptions::Links::Replace;
    QCOMPARE(int(writeFileBytes(name, kNew, options)), error);
    QCOMPARE(readBytes(victim), kOld);
    QCOMPARE(namesIn(elsewhere.path()), QStringList{QStringLiteral("precious.txt")});
    if (OsError(error) == OsError::None) {
        QVERIFY(S_ISREG(lstatOf(name).st_mode));
        QCOMPARE(readBytes(name), kNew);
    } else {
        QVERIFY(S_ISDIR(lstatOf(name).st_mode));
    }
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("copy.bak")});
#endif
}

void TestFileWrite::replacesOnlyWhileUnchanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("lastMoment"); // the change comes just before the rename
    QTest::addColumn<int>("error");
    for (const bool last : {false, true}) {
        const QByteArray when = last ? ", in the last moment" : ", before the write";
        auto row = [&](const char *name, const char *change, OsError error) {
            QTest::newRow((QByteArray(name) + when).constData()) << change << last << int(error);
        };
        row("nothing changed", "none", OsError::None);
        row("saved by an editor", "editor", OsError::Changed);
        row("saved again with the same bytes", "same bytes", OsError::Changed);
        row("written in place, same size", "in place", OsError::Changed);
        row("removed", "removed", OsError::Changed);
        row("created where there was none", "created", OsError::Changed);
    }
}

void TestFileWrite::replacesOnlyWhileUnchanged()
{
#ifndef Q_OS_UNIX
    QSKIP("the file's identity is that of a POSIX system");
#else
    QFETCH(QString, change);
    QFETCH(bool, lastMoment);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    const bool existed = change != QLatin1String("created");
    if (existed)
        QVERIFY(writeBytes(path, kOld));
    const FileBytes asRead = readFileBytes(path, 1 << 20);
    QCOMPARE(asRead.exists, existed);
    QByteArray edited;
    auto makeChange = [&] {
        if (change == QLatin1String("editor")) {
            edited = "edited\r\n";
            QVERIFY(atomicSave(path, edited));
        } else if (change == QLatin1String("same bytes")) {
            edited = kOld;
            QVERIFY(atomicSave(path, edited));
        } else if (change == QLatin1String("in place")) {
            edited = "OLD\r\n";
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(edited), edited.size());
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(path));
        } else if (change == QLatin1String("created")) {
            edited = "made meanwhile\r\n";
            QVERIFY(writeBytes(path, edited));
        }
    };
    WriteOptions options;
    options.unchangedSince = &asRead;
    int changes = 0;
    FileWriteCalls calls;
    calls.replacing = [&](const QString &target) {
        QCOMPARE(target, path);
        if (lastMoment && changes++ == 0)
            makeChange();
    };
    if (!lastMoment)
        makeChange();
    {
        ScopedFileWriteCalls hooked(calls);
        QCOMPARE(int(writeFileBytes(path, kNew, options)), error);
    }
    if (OsError(error) == OsError::None)
        QCOMPARE(readBytes(path), kNew);
    else if (change == QLatin1String("removed"))
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(readBytes(path), edited);
    // No temporary file is left, whatever came in between.
    const QStringList expected = change == QLatin1String("removed")
                                         ? QStringList()
                                         : QStringList{QStringLiteral("history.txt")};
    QCOMPARE(namesIn(dir.path()), expected);
#endif
}

void TestFileWrite::syncsTheFolderAfterTheRename()
{
#ifndef Q_OS_UNIX
    QSKIP("folders are synced on a POSIX system");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.txt"));
    QStringList seen;
    FileWriteCalls calls;
    calls.syncFolder = [&](int fd) {
        // The folder synced is the target's, and the new name is in it already.
        struct stat folder = {};
        struct stat expected = {};
        ::fstat(fd, &folder);
        ::stat(QFile::encodeName(dir.path()).constData(), &expected);
        if (folder.st_ino == expected.st_ino && S_ISDIR(folder.st_mode))
            seen << QString::fromLatin1(readBytes(path));
        return ::fsync(fd);
    };
    {
        ScopedFileWriteCalls counting(calls);
        QCOMPARE(writeFileBytes(path, kOld), OsError::None);
        QCOMPARE(writeFileBytes(path, kNew), OsError::None);
    }
    QCOMPARE(seen, (QStringList{QString::fromLatin1(kOld), QString::fromLatin1(kNew)}));
    // A failing sync of the folder is a failed write, not a success.
    calls.syncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    ScopedFileWriteCalls failing(calls);
    QCOMPARE(writeFileBytes(path, kOld), OsError::WriteFailed);
#endif
}

void TestFileWrite::errnoNamesTheCause_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("error");
    const int read = int(FileAccess::Read);
    const int write = int(FileAccess::Write);
    auto row = [](const char *name, int code, int access, OsError error) {
        QTest::newRow(name) << code << access << int(error);
    };
    // A missing name is a missing file to read, a missing folder to write in.
    row("read, no such file", ENOENT, read, OsError::FileNotFound);
    row("write, no such file", ENOENT, write, OsError::PathNotFound);
    row("read, a file on the way", ENOTDIR, read, OsError::PathNotFound);
    row("write, a file on the way", ENOTDIR, write, OsError::PathNotFound);
    row("read, link loop", ELOOP, read, OsError::LinkLoop);
    row("write, link loop", ELOOP, write, OsError::LinkLoop);
    row("read, access", EACCES, read, OsError::AccessDenied);
    row("write, access", EACCES, write, OsError::AccessDenied);
    row("read, not permitted", EPERM, read, OsError::AccessDenied);
    row("write, not permitted", EPERM, write, OsError::AccessDenied);
    row("read, a folder", EISDIR, read, OsError::IsADirectory);
    row("write, a folder", EISDIR, write, OsError::IsADirectory);
    // Causes only a read or only a write has.
    row("read, out of memory", ENOMEM, read, OsError::OutOfMemory);
    row("write, out of memory", ENOMEM, write, OsError::WriteFailed);
    row("write, disk full", ENOSPC, write, OsError::DiskFull);
    row("read, disk full", ENOSPC, read, OsError::ReadFailed);
#ifdef EDQUOT
    row("write, over the quota", EDQUOT, write, OsError::DiskFull);
    row("read, over the quota", EDQUOT, read, OsError::ReadFailed);
#endif
    row("write, over the size limit", EFBIG, write, OsError::FileSizeLimit);
    row("read, over the size limit", EFBIG, read, OsError::ReadFailed);
#ifdef EROFS
    row("write, read-only file system", EROFS, write, OsError::AccessDenied);
    row("read, read-only file system", EROFS, read, OsError::ReadFailed);
#endif
    // Every descriptor the process may hold is taken.
    row("read, too many open files", EMFILE, read, OsError::TooManyOpenFiles);
    row("write, too many open files", EMFILE, write, OsError::TooManyOpenFiles);
    row("read, the system's files all open", ENFILE, read, OsError::TooManyOpenFiles);
    // Any other cause is a failed read or write.
    row("read, input/output", EIO, read, OsError::ReadFailed);
    row("write, input/output", EIO, write, OsError::WriteFailed);
    row("read, interrupted", EINTR, read, OsError::ReadFailed);
    row("write, no error number", 0, write, OsError::WriteFailed);
}

void TestFileWrite::errnoNamesTheCause()
{
    QFETCH(int, errnoValue);
    QFETCH(int, access);
    QFETCH(int, error);
    QCOMPARE(int(errnoError(errnoValue, FileAccess(access))), error);
}

// The writer tells the cause of the write that failed.
void TestFileWrite::failedWriteNamesTheCause_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("error");
    QTest::newRow("disk full") << ENOSPC << int(OsError::DiskFull);
#ifdef EDQUOT
    QTest::newRow("over the quota") << EDQUOT << int(OsError::DiskFull);
#endif
    QTest::newRow("over the size limit") << EFBIG << int(OsError::FileSizeLimit);
    QTest::newRow("input/output") << EIO << int(OsError::WriteFailed);
}

void TestFileWrite::failedWriteNamesTheCause()
{
#ifndef Q_OS_UNIX
    QSKIP("the write calls are those of a POSIX system");
#else
    QFETCH(int, errnoValue);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.txt"));
    QVERIFY(writeBytes(path, kOld));
    FileWriteCalls calls;
    calls.write = [&](int, const char *, qint64) -> qint64 {
        errno = errnoValue;
        return -1;
    };
    ScopedFileWriteCalls failing(calls);
    QCOMPARE(int(writeFileBytes(path, kNew)), error);
    QCOMPARE(readBytes(path), kOld);
#endif
}

void TestFileWrite::fileSetIsWrittenAllOrNone_data()
{
    QTest::addColumn<int>("failAt"); // the file whose write fails, -1 none
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("error");
    QTest::newRow("all written") << -1 << 0 << int(OsError::None);
    QTest::newRow("the first file, disk full") << 0 << ENOSPC << int(OsError::DiskFull);
    QTest::newRow("the last file, disk full") << 3 << ENOSPC << int(OsError::DiskFull);
    QTest::newRow("a middle file over the size limit") << 2 << EFBIG << int(OsError::FileSizeLimit);
}

void TestFileWrite::fileSetIsWrittenAllOrNone()
{
#ifndef Q_OS_UNIX
    QSKIP("the write calls are those of a POSIX system");
#else
    QFETCH(int, failAt);
    QFETCH(int, errnoValue);
    QFETCH(int, error);
    QTemporaryDir dir;
    QList<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < 4; ++i) {
        const QString path = dir.filePath(QStringLiteral("page_%1.txt").arg(i + 1));
        files.append({path, "page " + QByteArray::number(i + 1) + "\r\n"});
        if (i % 2 == 0)
            QVERIFY(writeBytes(path, kOld)); // pages 1 and 3 are there from before
    }
    const QStringList before = namesIn(dir.path());
    int page = 0;
    FileWriteCalls calls;
    calls.write = [&](int fd, const char *data, qint64 size) -> qint64 {
        // The pages' writes count, not those of the set's own list and journal.
        if (QByteArray::fromRawData(data, qsizetype(size)).startsWith("page ") &&
            page++ == failAt) {
            errno = errnoValue;
            return -1;
        }
        return ::write(fd, data, size_t(size));
    };
    FileSetWrite written;
    {
        ScopedFileWriteCalls failing(calls);
        written = writeFileSet(files);
    }
    QCOMPARE(int(written.error), error);
    if (OsError(error) == OsError::None) {
        QCOMPARE(written.written, files.size());
        for (const auto &[path, bytes] : files)
            QCOMPARE(readBytes(path), bytes);
        return;
    }
    // Nothing replaced, nothing new, no temporary file left.
    QCOMPARE(written.written, 0);
    QCOMPARE(written.failed, qsizetype(failAt));
    QCOMPARE(namesIn(dir.path()), before);
    QCOMPARE(readBytes(files[0].first), kOld);
    QCOMPARE(readBytes(files[2].first), kOld);
#endif
}

void TestFileWrite::fileSetOnAFullDisk()
{
    QTemporaryDir dir;
    FullDisk disk(dir.filePath(QStringLiteral("disk")), 64);
    if (!disk.mounted())
        QSKIP("no right to mount a file system here");
    QList<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < 3; ++i)
        files.append({disk.file(QStringLiteral("w_%1.txt").arg(i + 1)), QByteArray(20000, 'w')});
    QCOMPARE(writeFileBytes(files[0].first, kOld), OsError::None);
    // Room for one of the new files beside the old one, not for all three.
    const QByteArray filler(28 * 1024, 'f');
    QVERIFY(writeBytes(disk.file(QStringLiteral(".filler")), filler));
    const FileSetWrite written = writeFileSet(files);
    QCOMPARE(written.error, OsError::DiskFull);
    QCOMPARE(written.written, 0);
    QCOMPARE(written.failed, qsizetype(1));
    QCOMPARE(readBytes(files[0].first), kOld);
    QCOMPARE(namesIn(disk.file(QString())),
             (QStringList{QStringLiteral(".filler"), QStringLiteral("w_1.txt")}));
}

QTEST_GUILESS_MAIN(TestFileWrite)
#ifdef Q_OS_UNIX
namespace {

// Runs body in a child process and returns the signal that ended it, 0 when
// it exited instead.
int signalEnding(const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace
#endif

void TestFileWrite::endingSignalLeavesNoTemporary_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestFileWrite::endingSignalLeavesNoTemporary()
{
#ifndef Q_OS_UNIX
    QSKIP("signals the POSIX way");
#else
    QFETCH(int, sig);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeBytes(path, kOld));
    // The signal comes while the new file is staged, before its rename.
    const int ended = signalEnding([&] {
        removeLeftBehindFilesOnSignal();
        StagedFile file;
        if (file.stage(path, kNew) != OsError::None)
            ::_exit(2);
        ::raise(sig);
        ::_exit(3);
    });
    QCOMPARE(ended, sig);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("a.txt")});
    QCOMPARE(readBytes(path), kOld);

    // The same removal, called as the handler calls it.
    StagedFile file;
    QCOMPARE(file.stage(path, kNew), OsError::None);
    QCOMPARE(namesIn(dir.path()).size(), 2);
    removeLeftBehindFiles();
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("a.txt")});
    QVERIFY(file.commit() != OsError::None);
    QCOMPARE(readBytes(path), kOld);
#endif
}

void TestFileWrite::endingSignalLeavesAWholeSet_data()
{
    QTest::addColumn<bool>("whileStaging"); // else while the files are put in place
    QTest::newRow("while staging: the old set") << true;
    QTest::newRow("while putting in place: the whole new set") << false;
}

void TestFileWrite::endingSignalLeavesAWholeSet()
{
#ifndef Q_OS_UNIX
    QSKIP("signals the POSIX way");
#else
    QFETCH(bool, whileStaging);
    QTemporaryDir dir;
    QList<std::pair<QString, QByteArray>> files;
    QStringList names;
    for (int page = 1; page <= 4; ++page) {
        names << QStringLiteral("w_%1.txt").arg(page);
        files.append({dir.filePath(names.last()), kNew + QByteArray::number(page)});
        QVERIFY(writeBytes(files.last().first, kOld));
    }
    const int ended = signalEnding([&] {
        removeLeftBehindFilesOnSignal();
        int synced = 0;
        FileWriteCalls calls;
        calls.sync = [&](int fd) {
            // The third page is being staged.
            if (whileStaging && ++synced == 3)
                ::raise(SIGTERM);
            return ::fsync(fd);
        };
        calls.replacing = [&](const QString &) {
            if (!whileStaging && ++synced == 2)
                ::raise(SIGTERM);
        };
        ScopedFileWriteCalls signalling(calls);
        writeFileSet(files);
        ::_exit(3);
    });
    QCOMPARE(ended, int(SIGTERM));
    QCOMPARE(namesIn(dir.path()), names);
    for (const auto &[path, bytes] : files)
        QCOMPARE(readBytes(path), whileStaging ? kOld : bytes);
#endif
}

void TestFileWrite::temporariesOfEndedWritersAreRemoved_data()
{
    QTest::addColumn<bool>("asSet"); // written as a set of files, else alone
    QTest::newRow("one file") << false;
    QTest::newRow("a set of files") << true;
}

void TestFileWrite::temporariesOfEndedWritersAreRemoved()
{
#ifndef Q_OS_UNIX
    QSKIP("process numbers the POSIX way");
#else
    QFETCH(bool, asSet);
    QTemporaryDir dir;
    const QByteArray ended = QByteArray::number(endedProcess());
    const QByteArray running = QByteArray::number(qint64(::getppid()));
    const QStringList removed{QString::fromLatin1(".a.txt." + ended + "-k2x.tmp")};
    const QStringList kept{
            QString::fromLatin1(".a.txt." + running + "-k2y.tmp"), // its writer still runs
            QString::fromLatin1(".b.txt." + ended + "-k2z.tmp"),   // another name
            QString::fromLatin1(".a.txt.bak." + ended + "-k3a.tmp"),
            QStringLiteral(".a.txt.k3b.tmp"),                   // no process number
            QString::fromLatin1("a.txt." + ended + "-k3c.tmp"), // not hidden
    };
    for (const QString &name : removed + kept)
        QVERIFY(writeBytes(dir.filePath(name), "left\r\n"));
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    if (asSet)
        QVERIFY(writeFileSet({{path, kNew}}).ok());
    else
        QCOMPARE(writeFileBytes(path, kNew), OsError::None);
    QStringList expected = kept;
    expected << QStringLiteral("a.txt");
    expected.sort();
    QStringList names = namesIn(dir.path());
    names.sort();
    QCOMPARE(names, expected);
    QCOMPARE(readBytes(path), kNew);
#endif
}

// Under ulimit -n, a file that cannot be opened for want of a descriptor is
// said to be so, whichever way it is read: not a refused access.
void TestFileWrite::noFreeDescriptorIsSaidSo()
{
#ifndef Q_OS_UNIX
    QSKIP("descriptor limits the POSIX way");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeBytes(path, kOld));
    struct rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const int next = ::dup(0);
    QVERIFY(next > 0);
    ::close(next);
    // Every descriptor below the first free one is taken: no open succeeds.
    struct rlimit none = before;
    none.rlim_cur = rlim_t(next);
    QFile file(path);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool opened = file.open(QIODevice::ReadOnly);
    ::setrlimit(RLIMIT_NOFILE, &before);
    // Asked with descriptors to spare: the sanitizers' own checks need some.
    const QFileDevice::FileError failure = file.error();
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const OsError byQFile = classifyFileError(failure, path);
    const OsError byRead = readFileBytes(path, 1024).error;
    ::setrlimit(RLIMIT_NOFILE, &before);
    QVERIFY(!opened);
    QCOMPARE(byQFile, OsError::TooManyOpenFiles);
    QCOMPARE(byRead, OsError::TooManyOpenFiles);
    QCOMPARE(errorText(byRead),
             QStringLiteral("同時に開けるファイルの数の上限を超えるため開けません。"));
#endif
}

void TestFileWrite::killedSetIsWholeAfterRecovery_data()
{
    // Which of the four pages are there from before.
    QTest::addColumn<QList<int>>("oldPages");
    QTest::newRow("over a whole old set") << QList<int>{1, 2, 3, 4};
    QTest::newRow("over part of an old set") << QList<int>{1, 3};
    QTest::newRow("new names") << QList<int>{};
}

// The writer is killed (SIGKILL, nothing of its own runs) at every step of a
// set's write in turn: before each write, sync, rename and folder sync. After
// the next reader's recovery the folder holds the whole old set or the whole
// new one; the next writer of the set leaves nothing hidden behind.
void TestFileWrite::killedSetIsWholeAfterRecovery()
{
#ifndef Q_OS_UNIX
    QSKIP("signals the POSIX way");
#else
    QFETCH(QList<int>, oldPages);
    // A kill loses nothing the system has taken: the syncs are left out, so
    // that the few dozen writes take no time.
    FileWriteCalls noSync;
    noSync.sync = [](int) { return 0; };
    noSync.syncFolder = [](int) { return 0; };
    ScopedFileWriteCalls quick(noSync);
    bool sawOld = false;
    bool sawNew = false;
    for (int step = 1;; ++step) {
        QTemporaryDir dir;
        QList<std::pair<QString, QByteArray>> files;
        QStringList newNames;
        QStringList oldNames;
        for (int page = 1; page <= 4; ++page) {
            newNames << QStringLiteral("w_%1.txt").arg(page);
            files.append({dir.filePath(newNames.last()), kNew + QByteArray::number(page)});
            if (oldPages.contains(page)) {
                oldNames << newNames.last();
                QVERIFY(writeBytes(files.last().first, kOld + QByteArray::number(page)));
            }
        }
        const int ended = signalEnding([&] {
            int calls = 0;
            auto count = [&] {
                if (++calls == step)
                    ::raise(SIGKILL);
            };
            FileWriteCalls hooks;
            hooks.write = [&](int fd, const char *data, qint64 size) -> qint64 {
                count();
                return ::write(fd, data, size_t(size));
            };
            hooks.sync = [&](int) {
                count();
                return 0;
            };
            hooks.syncFolder = [&](int) {
                count();
                return 0;
            };
            hooks.replacing = [&](const QString &) { count(); };
            ScopedFileWriteCalls killing(hooks);
            ::_exit(writeFileSet(files).ok() ? 0 : 2);
        });
        QVERIFY2(ended == SIGKILL || ended == 0, qPrintable(QString::number(ended)));
        // The reader's recovery: by itself, or as a page is read.
        if (step % 2 == 0)
            recoverFileSets(dir.path());
        else
            (void)readSheetFile(files[1].first, kGame6of43);
        QStringList visible = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        // Told by the names, or by the first page where they are the same.
        const bool isNew = visible == newNames &&
                           (oldNames != newNames || readBytes(files[0].first).startsWith(kNew));
        QVERIFY2(isNew || visible == oldNames,
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(visible.join(u' '))));
        for (int page = 1; page <= 4; ++page) {
            const QString path = files[page - 1].first;
            if (isNew)
                QCOMPARE(readBytes(path), kNew + QByteArray::number(page));
            else if (oldPages.contains(page))
                QCOMPARE(readBytes(path), kOld + QByteArray::number(page));
        }
        // Nothing of the killed writer is left beside the set.
        QCOMPARE(namesIn(dir.path()), visible);
        (isNew ? sawNew : sawOld) = true;
        // The next save of the set finds nothing of the killed one.
        files[0].second = "again\r\n";
        QVERIFY(writeFileSet(files).ok());
        QCOMPARE(namesIn(dir.path()), newNames);
        QCOMPARE(readBytes(files[0].first), QByteArray("again\r\n"));
        if (ended == 0)
            break; // the step lies beyond the write's last: it ran whole
    }
    // Kills landed on both sides of the commit.
    QVERIFY(sawOld);
    QVERIFY(sawNew);
#endif
}

void TestFileWrite::cancelledSetWritesNothing()
{
    QTemporaryDir dir;
    QList<std::pair<QString, QByteArray>> files;
    for (int page = 1; page <= 3; ++page)
        files.append({dir.filePath(QStringLiteral("w_%1.txt").arg(page)), kNew});
    QVERIFY(writeBytes(files[1].first, kOld));
    std::atomic<bool> cancelled{false};
    int synced = 0;
    FileWriteCalls calls;
    calls.sync = [&](int fd) {
        // The cancel comes while the second page is staged.
        if (++synced == 2)
            cancelled = true;
        return ::fsync(fd);
    };
    FileSetWrite written;
    {
        ScopedFileWriteCalls hooked(calls);
        written = writeFileSet(files, &cancelled);
    }
    QVERIFY(written.cancelled);
    QVERIFY(!written.ok());
    QCOMPARE(written.written, 0);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("w_2.txt")});
    QCOMPARE(readBytes(files[1].first), kOld);
}

#include "tst_filewrite.moc"
