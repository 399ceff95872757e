// The one writer of every file the program saves.
#include "base/filewrite.h"

#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace kz {

namespace {

#ifdef Q_OS_WIN
std::filesystem::path toFsPath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}
QString fromFsPath(const std::filesystem::path &path)
{
    return QString::fromStdWString(path.wstring());
}
#else
std::filesystem::path toFsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
QString fromFsPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}
#endif

FileWriteCalls systemWriteCalls()
{
    FileWriteCalls calls;
#ifdef Q_OS_WIN
    calls.write = [](int fd, const char *data, qint64 size) -> qint64 {
        return ::_write(fd, data, unsigned(std::min<qint64>(size, 1 << 30)));
    };
    calls.sync = [](int fd) { return ::_commit(fd); };
    calls.syncFolder = [](int) { return 0; };
#else
    calls.write = [](int fd, const char *data, qint64 size) -> qint64 {
        return ::write(fd, data, size_t(size));
    };
    calls.sync = [](int fd) { return ::fsync(fd); };
    calls.syncFolder = [](int fd) { return ::fsync(fd); };
#endif
    return calls;
}

FileWriteCalls &writeCalls()
{
    static FileWriteCalls calls = systemWriteCalls();
    return calls;
}

// Puts every byte into the open file descriptor and onto the disk. The bytes
// go straight to the descriptor: a write kept in a buffer would show its
// failure only when the file is closed.
OsError putBytes(int fd, const QByteArray &bytes)
{
    const FileWriteCalls &calls = writeCalls();
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = calls.write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errnoError(errno, FileAccess::Write);
        // Nothing written and no cause given: the disk takes no more.
        if (n == 0)
            return OsError::DiskFull;
        done += n;
    }
    errno = 0;
    if (calls.sync(fd) != 0)
        return errno == 0 ? OsError::WriteFailed : errnoError(errno, FileAccess::Write);
    return OsError::None;
}

constexpr int kMaxLinkHops = 40;

// The registered names: a wheel's pages are staged all before the first is
// put in place, thousands of them. Beyond the slots a name is not
// registered; the next writer of that name removes what a signal left.
constexpr int kLeftBehindSlots = 16384;
std::array<std::atomic<const char *>, kLeftBehindSlots> g_leftBehind{};
std::atomic<int> g_leftBehindHint{0};

std::atomic<int> g_deferring{0};
std::atomic<int> g_pendingSignal{0};

// Ends the program the way sig does by itself.
void raiseAsUsual(int sig)
{
#ifdef Q_OS_UNIX
    struct sigaction usual = {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    ::sigaction(sig, &usual, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::raise(sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
#else
    std::signal(sig, SIG_DFL);
    std::raise(sig);
#endif
}

extern "C" void onEndingSignal(int sig)
{
    if (g_deferring.load() > 0) {
        g_pendingSignal.store(sig);
        return;
    }
    removeLeftBehindFiles();
    raiseAsUsual(sig);
}

} // namespace

void LeftBehindFile::hold(const char *path)
{
    release();
    const int start = g_leftBehindHint.load();
    for (int i = 0; i < kLeftBehindSlots; ++i) {
        const int slot = (start + i) % kLeftBehindSlots;
        const char *empty = nullptr;
        if (g_leftBehind[size_t(slot)].compare_exchange_strong(empty, path)) {
            m_slot = slot;
            g_leftBehindHint.store((slot + 1) % kLeftBehindSlots);
            return;
        }
    }
}

void LeftBehindFile::release()
{
    if (m_slot < 0)
        return;
    g_leftBehind[size_t(m_slot)].store(nullptr);
    m_slot = -1;
}

void removeLeftBehindFiles()
{
    for (auto &slot : g_leftBehind) {
        if (const char *path = slot.exchange(nullptr)) {
#ifdef Q_OS_UNIX
            ::unlink(path);
#else
            std::remove(path);
#endif
        }
    }
}

void removeLeftBehindFilesOnSignal()
{
#ifdef Q_OS_UNIX
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now = {};
        // A signal the caller ignores (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
    }
#else
    std::signal(SIGTERM, onEndingSignal);
    std::signal(SIGINT, onEndingSignal);
#endif
}

DeferredSignals::DeferredSignals()
{
    ++g_deferring;
}

DeferredSignals::~DeferredSignals()
{
    if (--g_deferring > 0)
        return;
    if (const int sig = g_pendingSignal.exchange(0); sig != 0) {
        removeLeftBehindFiles();
        raiseAsUsual(sig);
    }
}

SaveTarget saveTarget(const QString &path)
{
    namespace fs = std::filesystem;
    fs::path p = toFsPath(path);
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(p, ec);
        switch (status.type()) {
        case fs::file_type::not_found:
            // A name not taken yet, or a missing folder the writer reports.
            return {OsError::None, fromFsPath(p)};
        case fs::file_type::regular:
            return {OsError::None, fromFsPath(p)};
        case fs::file_type::directory:
            return {OsError::IsADirectory, QString()};
        case fs::file_type::symlink: {
            if (hops == kMaxLinkHops)
                return {OsError::LinkLoop, QString()};
            const fs::path target = fs::read_symlink(p, ec);
            if (ec)
                return {OsError::AccessDenied, QString()};
            p = target.is_absolute() ? target : p.parent_path() / target;
            break;
        }
        case fs::file_type::none:
            if (ec == std::errc::too_many_symbolic_link_levels)
                return {OsError::LinkLoop, QString()};
            if (ec == std::errc::permission_denied)
                return {OsError::AccessDenied, QString()};
            if (ec == std::errc::not_a_directory)
                return {OsError::PathNotFound, QString()};
            return {OsError::Other, QString()};
        default:
            return {OsError::NotARegularFile, QString()};
        }
    }
}

OsError replaceableFile(const QString &path)
{
    const SaveTarget target = saveTarget(path);
    if (!target.ok())
        return target.error;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(target.path);
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0)
        return errno == ENOENT ? OsError::None : errnoError(errno, FileAccess::Write);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return OsError::AccessDenied;
    if (::access(native.constData(), W_OK) != 0)
        return errnoError(errno, FileAccess::Write);
#else
    const QFileInfo info(target.path);
    if (info.exists() && !info.isWritable())
        return OsError::AccessDenied;
#endif
    return OsError::None;
}

#ifdef Q_OS_UNIX

struct StagedFile::State
{
    QByteArray target;    // the name replaced
    QByteArray temporary; // the staged bytes, empty once gone
    QByteArray folder;
    FileStamp staged; // of the temporary file
    const FileBytes *unchangedSince = nullptr;
    LeftBehindFile registered; // the temporary, while it is there
};

namespace {

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The mode, owner and group the new file is to take, when there is a file to
// take them from.
bool permissionsFrom(const QByteArray &path, struct stat &st)
{
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A fresh name beside the target, created by this call alone. It carries the
// process's number, so that a later writer knows whether its writer still runs.
// The name is registered before the file is made, so that no signal comes
// between: a file there already with this process's number in its name is
// what an ended process of the same number left.
int createTemporary(const QByteArray &target, mode_t mode, QByteArray &name,
                    LeftBehindFile &registered)
{
    const QByteArray folder = folderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        registered.release();
        name = folder + "/." + base + '.' + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        registered.hold(name.constData());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    const int code = errno;
    registered.release();
    errno = code;
    return -1;
}

// The folder's entries on the disk: the new name (and that of a first
// backup) survives a power cut only once its folder is synced.
OsError syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return OsError::None; // a folder that may not be read: nothing to sync through
    errno = 0;
    const int synced = writeCalls().syncFolder(fd);
    const int code = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; that is no failure.
    if (synced != 0 && code != EINVAL && code != ENOTSUP && code != EBADF)
        return code == 0 ? OsError::WriteFailed : errnoError(code, FileAccess::Write);
    return OsError::None;
}

// The two renames the system may offer beside the plain one: swapping two
// names in one step (then the file swapped out is known to be the very one
// that stood at the target), and renaming only where no file is there
// (Failed with EEXIST otherwise).
enum class Swap { Done, Unsupported, Failed };
enum class RenameKind { Exchange, NoReplace };
Swap renameAs(RenameKind kind, const QByteArray &from, const QByteArray &to)
{
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
    const unsigned flags = kind == RenameKind::Exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0)
        return Swap::Done;
    return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ? Swap::Unsupported
                                                                  : Swap::Failed;
#else
    Q_UNUSED(kind);
    Q_UNUSED(from);
    Q_UNUSED(to);
    return Swap::Unsupported;
#endif
}

bool stillAsRead(const QByteArray &path, const FileBytes &asRead)
{
    const qint64 limit = std::max<qint64>(asRead.bytes.size(), kMaxTextFileBytes);
    return readFileBytes(QFile::decodeName(path), limit).sameAs(asRead);
}

// The process number in a temporary's name made for base, or 0 when the
// name is no such temporary.
qint64 temporaryWriter(const QByteArray &entry, const QByteArray &base)
{
    const QByteArray head = '.' + base + '.';
    if (!entry.startsWith(head) || !entry.endsWith(".tmp"))
        return 0;
    const QByteArray middle = entry.mid(head.size(), entry.size() - head.size() - 4);
    const qsizetype dash = middle.indexOf('-');
    if (dash <= 0 || dash == middle.size() - 1)
        return 0;
    for (const char c : middle.left(dash))
        if (c < '0' || c > '9')
            return 0;
    for (const char c : middle.mid(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return 0;
    bool ok = false;
    const qint64 pid = middle.left(dash).toLongLong(&ok);
    return ok ? pid : 0;
}

// A set's journal: ".FIRST.PID-XXXX.set" beside the first file of the set,
// put in place whole by a rename once every file is staged. It names each
// staged temporary, its target and the staged file (device and inode), so
// that a later writer can tell which renames were made.
constexpr char kJournalHead[] = "kazumiru file set 1\n";
constexpr qint64 kMaxJournalBytes = qint64(256) << 20;

struct JournalEntry
{
    QByteArray temporary;
    QByteArray target;
    quint64 device = 0;
    quint64 inode = 0;
};

// The NAME of a hidden ".NAME.PID-XXXX" + tail file, and its process number
// (0 when the name is no such file).
struct WriterName
{
    QByteArray base;
    qint64 pid = 0;
};
WriterName writerOf(const QByteArray &name, const char *tail)
{
    if (!name.startsWith('.') || !name.endsWith(tail))
        return {};
    const QByteArray rest = name.left(name.size() - qsizetype(qstrlen(tail)));
    const qsizetype dot = rest.lastIndexOf('.');
    if (dot <= 1)
        return {};
    const QByteArray base = rest.mid(1, dot - 1);
    // temporaryWriter reads the ".tmp" form.
    return {base, temporaryWriter(rest.left(dot + 1) + rest.mid(dot + 1) + ".tmp", base)};
}

qint64 journalWriter(const QByteArray &name)
{
    return writerOf(name, ".set").pid;
}

// A set's list of names, ".FIRST.PID-XXXX.pending" beside its journal's
// place, written before the first file is staged: the folder and name of
// every target, whose temporaries the next writer removes when this one
// ended before its commit.
constexpr char kPendingHead[] = "kazumiru file set pending 1\n";

qint64 pendingWriter(const QByteArray &name)
{
    return writerOf(name, ".pending").pid;
}

QByteArray pendingBytes(const QList<std::pair<QByteArray, QByteArray>> &names)
{
    QByteArray bytes = kPendingHead;
    for (const auto &[folder, base] : names)
        bytes += folder + '\0' + base + '\0';
    return bytes + "end\n";
}

std::optional<QList<std::pair<QByteArray, QByteArray>>> parsePending(const QByteArray &bytes)
{
    if (!bytes.startsWith(kPendingHead) || !bytes.endsWith("end\n"))
        return std::nullopt;
    const QByteArray body = bytes.mid(qsizetype(qstrlen(kPendingHead)),
                                      bytes.size() - qsizetype(qstrlen(kPendingHead)) - 4);
    QList<QByteArray> fields = body.split('\0');
    if (fields.isEmpty() || !fields.last().isEmpty())
        return std::nullopt;
    fields.removeLast();
    if (fields.size() % 2 != 0)
        return std::nullopt;
    QList<std::pair<QByteArray, QByteArray>> names;
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        if (fields[i].isEmpty() || fields[i + 1].isEmpty() || fields[i + 1].contains('/'))
            return std::nullopt;
        names.append({fields[i], fields[i + 1]});
    }
    return names;
}

bool writerEnded(qint64 pid)
{
    if (pid <= 0 || pid == qint64(::getpid()))
        return false;
    errno = 0;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QByteArray journalBytes(const QList<JournalEntry> &entries)
{
    QByteArray bytes = kJournalHead;
    bytes += QByteArray::number(entries.size()) + '\n';
    for (const JournalEntry &e : entries) {
        bytes += e.temporary + '\0' + e.target + '\0';
        bytes += QByteArray::number(e.device) + '\0' + QByteArray::number(e.inode) + '\0';
    }
    return bytes + "end\n";
}

// The entries of a journal, or nothing when it is not one written whole.
std::optional<QList<JournalEntry>> parseJournal(const QByteArray &bytes)
{
    if (!bytes.startsWith(kJournalHead) || !bytes.endsWith("end\n"))
        return std::nullopt;
    qsizetype at = qsizetype(qstrlen(kJournalHead));
    const qsizetype eol = bytes.indexOf('\n', at);
    bool ok = false;
    const qint64 count = bytes.mid(at, eol - at).toLongLong(&ok);
    if (eol < 0 || !ok || count < 0 || count > bytes.size())
        return std::nullopt;
    at = eol + 1;
    auto field = [&bytes, &at](QByteArray &out) {
        const qsizetype end = bytes.indexOf('\0', at);
        if (end < 0)
            return false;
        out = bytes.mid(at, end - at);
        at = end + 1;
        return !out.isEmpty();
    };
    QList<JournalEntry> entries;
    for (qint64 i = 0; i < count; ++i) {
        JournalEntry e;
        QByteArray device, inode;
        if (!field(e.temporary) || !field(e.target) || !field(device) || !field(inode))
            return std::nullopt;
        bool deviceOk = false, inodeOk = false;
        e.device = device.toULongLong(&deviceOk);
        e.inode = inode.toULongLong(&inodeOk);
        if (!deviceOk || !inodeOk)
            return std::nullopt;
        entries << e;
    }
    if (bytes.mid(at) != "end\n")
        return std::nullopt;
    return entries;
}

// Whether a regular file stands at path, and whether it is the staged one.
enum class AtName { Nothing, Staged, Other };
AtName atName(const QByteArray &path, const JournalEntry &e)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return AtName::Nothing;
    return quint64(st.st_dev) == e.device && quint64(st.st_ino) == e.inode ? AtName::Staged
                                                                           : AtName::Other;
}

// Puts every file of a committed set in place: a staged file still at its
// temporary name replaces its target; an old file swapped out to that name
// goes. The journal goes last; a rename that fails leaves it for the next
// writer.
void rollForward(const QByteArray &journal)
{
    struct stat st = {};
    if (::lstat(journal.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const FileBytes read = readFileBytes(QFile::decodeName(journal), kMaxJournalBytes);
    if (!read.ok())
        return;
    const std::optional<QList<JournalEntry>> entries = parseJournal(read.bytes);
    if (!entries)
        return; // not a journal this program wrote: left alone
    QList<QByteArray> folders;
    for (const JournalEntry &e : *entries) {
        if (atName(e.target, e) == AtName::Staged) {
            if (atName(e.temporary, e) == AtName::Other)
                ::unlink(e.temporary.constData());
        } else if (atName(e.temporary, e) == AtName::Staged &&
                   ::rename(e.temporary.constData(), e.target.constData()) != 0) {
            return;
        }
        if (const QByteArray folder = folderOf(e.target); !folders.contains(folder))
            folders << folder;
    }
    for (const QByteArray &folder : folders)
        (void)syncFolder(folder);
    ::unlink(journal.constData());
    (void)syncFolder(folderOf(journal));
}

// Removes the temporaries of the names that ended writers left.
void removeStaleOf(const QByteArray &folder, const QList<QByteArray> &bases)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> stale;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith('.') || !name.endsWith(".tmp"))
            continue;
        for (const QByteArray &base : bases) {
            const qint64 pid = temporaryWriter(name, base);
            if (pid <= 0 || pid == qint64(::getpid()))
                continue;
            errno = 0;
            if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                stale << folder + '/' + name;
            break;
        }
    }
    ::closedir(dir);
    for (const QByteArray &path : stale) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

// Completes the sets committed in folder by writers that have ended, and
// removes the journals they were still writing.
void recoverSets(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> journals;
    QList<QByteArray> pendings;
    QList<QByteArray> halfMade;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith('.'))
            continue;
        if (writerEnded(journalWriter(name)))
            journals << folder + '/' + name;
        if (writerEnded(pendingWriter(name)))
            pendings << folder + '/' + name;
        // A journal's or a list's own temporary: ".JOURNAL.PID-XXXX.tmp".
        const WriterName temporary = writerOf(name, ".tmp");
        if (temporary.pid > 0 &&
            (journalWriter(temporary.base) > 0 || pendingWriter(temporary.base) > 0) &&
            writerEnded(temporary.pid))
            halfMade << folder + '/' + name;
    }
    ::closedir(dir);
    for (const QByteArray &journal : journals)
        rollForward(journal);
    // A set that never came to its commit, or whose commit is complete: the
    // temporaries its writer left go. One whose journal is still there waits.
    for (const QByteArray &pending : pendings) {
        struct stat st = {};
        const QByteArray journal = pending.left(pending.size() - 8) + ".set";
        if (::lstat(journal.constData(), &st) == 0 || ::lstat(pending.constData(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        const FileBytes read = readFileBytes(QFile::decodeName(pending), kMaxJournalBytes);
        const auto names = read.ok() ? parsePending(read.bytes) : std::nullopt;
        if (!names)
            continue; // not a list this program wrote: left alone
        for (const auto &[place, base] : *names)
            removeStaleOf(place, {base});
        ::unlink(pending.constData());
    }
    for (const QByteArray &path : halfMade) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

void removeStale(const QByteArray &folder, const QList<QByteArray> &bases)
{
    // A set an ended writer committed is completed first: its staged files
    // are temporaries of these names too.
    recoverSets(folder);
    removeStaleOf(folder, bases);
}

} // namespace

void recoverFileSets(const QString &folder)
{
    recoverSets(QFile::encodeName(folder));
}

void removeStaleTemporaries(const QString &folder, const QStringList &names)
{
    QList<QByteArray> bases;
    for (const QString &name : names)
        bases << QFile::encodeName(name);
    removeStale(QFile::encodeName(folder), bases);
}

void StagedFile::discard()
{
    if (m_state && !m_state->temporary.isEmpty()) {
        ::unlink(m_state->temporary.constData());
        m_state->registered.release();
    }
    m_state.reset();
}

OsError StagedFile::stage(const QString &path, const QByteArray &bytes, const WriteOptions &options)
{
    discard();
    auto state = std::make_unique<State>();
    struct stat own = {};
    bool replacesFile = false;
    if (options.links != WriteOptions::Links::Replace) {
        const SaveTarget target = saveTarget(path);
        if (!target.ok())
            return target.error;
        if (const OsError e = replaceableFile(target.path); e != OsError::None)
            return e;
        state->target = QFile::encodeName(target.path);
        replacesFile = permissionsFrom(state->target, own);
        struct stat st = {};
        if (options.links == WriteOptions::Links::Existing && !replacesFile &&
            ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return OsError::PathNotFound;
    } else {
        state->target = QFile::encodeName(path);
        struct stat st = {};
        if (::lstat(state->target.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return OsError::IsADirectory;
            replacesFile = S_ISREG(st.st_mode) && ::stat(state->target.constData(), &own) == 0;
        } else if (errno != ENOENT) {
            return errnoError(errno, FileAccess::Write);
        }
    }
    struct stat like = own;
    bool keeps = replacesFile;
    if (struct stat other = {}; permissionsFrom(QFile::encodeName(options.permissionsOf), other)) {
        like = other;
        keeps = true;
    }
    state->folder = folderOf(state->target);
    if (options.removeStale)
        removeStale(state->folder, {state->target.mid(state->target.lastIndexOf('/') + 1)});
    // A file whose mode is to be kept is readable by no one else until it has
    // its owner and mode: a descriptor opened meanwhile would read it later.
    const int fd = createTemporary(state->target, keeps ? 0600 : 0666, state->temporary,
                                   state->registered);
    if (fd < 0) {
        const int code = errno;
        state->temporary.clear();
        return errnoError(code, FileAccess::Write);
    }
    m_state = std::move(state);
    if (keeps) {
        // The owner first: a change of owner clears the set-id bits of a mode.
        if (like.st_uid != ::geteuid() || like.st_gid != ::getegid()) {
            // Where the owner cannot be given, the group alone may be; where
            // neither can, the file is the writer's, as any new file is.
            if (::fchown(fd, like.st_uid, like.st_gid) != 0 &&
                ::fchown(fd, uid_t(-1), like.st_gid) != 0) {}
        }
        // A file system without modes (a memory stick) keeps its own.
        (void)::fchmod(fd, like.st_mode & 07777);
    }
    OsError error = putBytes(fd, bytes);
    if (error == OsError::None && !stampOf(fd, m_state->staged))
        error = OsError::WriteFailed;
    // A file system that reports errors only when the file is closed.
    if (::close(fd) != 0 && error == OsError::None)
        error = errnoError(errno, FileAccess::Write);
    if (error != OsError::None) {
        discard();
        return error;
    }
    m_state->unchangedSince = options.unchangedSince;
    return OsError::None;
}

OsError StagedFile::commit()
{
    if (!m_state || m_state->temporary.isEmpty())
        return OsError::WriteFailed;
    State &s = *m_state;
    const FileBytes *asRead = s.unchangedSince;
    auto fail = [this](OsError error) {
        discard();
        return error;
    };
    if (asRead && !stillAsRead(s.target, *asRead))
        return fail(OsError::Changed);
    if (const auto &replacing = writeCalls().replacing)
        replacing(QFile::decodeName(s.target));
    Swap swap = Swap::Unsupported;
    if (asRead && asRead->exists) {
        swap = renameAs(RenameKind::Exchange, s.temporary, s.target);
        if (swap == Swap::Done) {
            // The temporary name holds the file replaced: it must be the one
            // read, or an editor saved in the last moment and its file goes back.
            if (!stillAsRead(s.temporary, *asRead)) {
                renameAs(RenameKind::Exchange, s.temporary, s.target);
                FileBytes back = readFileBytes(QFile::decodeName(s.temporary), kMaxTextFileBytes);
                // Only the program's own file is removed; anything else that
                // came in between stays where it is.
                if (!back.ok() || back.stamp.inode != s.staged.inode ||
                    back.stamp.device != s.staged.device) {
                    s.registered.release();
                    s.temporary.clear();
                }
                return fail(OsError::Changed);
            }
        }
    } else if (asRead) {
        // There was no file: one created meanwhile is not replaced.
        swap = renameAs(RenameKind::NoReplace, s.temporary, s.target);
        if (swap == Swap::Failed && errno == EEXIST)
            return fail(OsError::Changed);
    }
    // The file read is gone since the check just made: changed as well.
    if (swap == Swap::Failed && asRead && errno == ENOENT)
        return fail(OsError::Changed);
    if (swap == Swap::Failed)
        return fail(errnoError(errno, FileAccess::Write));
    if (swap == Swap::Unsupported && ::rename(s.temporary.constData(), s.target.constData()) != 0)
        return fail(errnoError(errno, FileAccess::Write));
    // After an exchange the temporary name holds the file replaced, after a
    // rename nothing.
    if (swap == Swap::Done && asRead && asRead->exists)
        ::unlink(s.temporary.constData());
    s.registered.release();
    s.temporary.clear();
    const QByteArray folder = s.folder;
    m_state.reset();
    return syncFolder(folder);
}

#else

// QSaveFile names its own temporaries; there is nothing to recognise.
void removeStaleTemporaries(const QString &, const QStringList &) {}
void recoverFileSets(const QString &) {}

struct StagedFile::State
{
    std::unique_ptr<QSaveFile> file;
    const FileBytes *unchangedSince = nullptr;
    QString target;
};

void StagedFile::discard()
{
    if (m_state && m_state->file)
        m_state->file->cancelWriting();
    m_state.reset();
}

OsError StagedFile::stage(const QString &path, const QByteArray &bytes, const WriteOptions &options)
{
    discard();
    QString targetPath = path;
    if (options.links != WriteOptions::Links::Replace) {
        const SaveTarget target = saveTarget(path);
        if (!target.ok())
            return target.error;
        if (const OsError e = replaceableFile(target.path); e != OsError::None)
            return e;
        if (options.links == WriteOptions::Links::Existing && QFileInfo(path).isSymLink() &&
            !QFileInfo::exists(target.path))
            return OsError::PathNotFound;
        targetPath = target.path;
    } else if (QFileInfo(path).isDir()) {
        return OsError::IsADirectory;
    }
    auto state = std::make_unique<State>();
    state->target = targetPath;
    state->unchangedSince = options.unchangedSince;
    state->file = std::make_unique<QSaveFile>(targetPath);
    if (!state->file->open(QIODevice::WriteOnly)) {
        const OsError error = classifyFileError(state->file->error(), targetPath);
        return error == OsError::None ? OsError::WriteFailed : error;
    }
    const int fd = state->file->handle();
    const OsError error = fd >= 0 ? putBytes(fd, bytes)
                          : state->file->write(bytes) == bytes.size() && state->file->flush()
                                  ? OsError::None
                                  : OsError::WriteFailed;
    if (error != OsError::None) {
        state->file->cancelWriting();
        return error;
    }
    m_state = std::move(state);
    return OsError::None;
}

OsError StagedFile::commit()
{
    if (!m_state || !m_state->file)
        return OsError::WriteFailed;
    if (const FileBytes *asRead = m_state->unchangedSince;
        asRead && !readFileBytes(m_state->target, kMaxTextFileBytes).sameAs(*asRead)) {
        discard();
        return OsError::Changed;
    }
    if (const auto &replacing = writeCalls().replacing)
        replacing(m_state->target);
    const bool committed = m_state->file->commit();
    const OsError error =
            committed ? OsError::None : classifyFileError(m_state->file->error(), m_state->target);
    m_state.reset();
    return committed ? OsError::None : error == OsError::None ? OsError::WriteFailed : error;
}

#endif

// Whichever way the file is staged, a staged file that is not committed is
// discarded, and a move hands the staging on.
StagedFile::StagedFile() = default;
StagedFile::~StagedFile()
{
    discard();
}
StagedFile::StagedFile(StagedFile &&other) noexcept = default;
StagedFile &StagedFile::operator=(StagedFile &&other) noexcept
{
    if (this != &other) {
        discard();
        m_state = std::move(other.m_state);
    }
    return *this;
}

OsError writeFileBytes(const QString &path, const QByteArray &bytes, const WriteOptions &options)
{
    StagedFile file;
    if (const OsError error = file.stage(path, bytes, options); error != OsError::None)
        return error;
    return file.commit();
}

OsError writeTextFile(const QString &path, const QString &text)
{
    return writeFileBytes(path, encodeFileText(text));
}

struct StagedFileAccess
{
    using State = StagedFile::State;
    static State *state(StagedFile &file) { return file.m_state.get(); }
};

namespace {

// What earlier writes of these names left, once for each folder.
void removeStaleOfSet(const QList<std::pair<QString, QByteArray>> &files)
{
    QMap<QString, QStringList> folders;
    for (const auto &file : files) {
        const QFileInfo info(file.first);
        folders[info.path()] << info.fileName();
    }
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        removeStaleTemporaries(it.key(), it.value());
}

} // namespace

#ifdef Q_OS_UNIX

FileSetWrite writeFileSet(const QList<std::pair<QString, QByteArray>> &files,
                          const std::atomic<bool> *cancelled)
{
    FileSetWrite result;
    auto giveUp = [cancelled, &result] {
        if (!cancelled || !cancelled->load())
            return false;
        result.cancelled = true;
        return true;
    };
    removeStaleOfSet(files);
    if (files.isEmpty())
        return result;
    const QFileInfo first(files.first().first);
    const QByteArray journalFolder = QFile::encodeName(first.path());
    const QByteArray stem = journalFolder + "/." + QFile::encodeName(first.fileName()) + '.' +
                            QByteArray::number(qint64(::getpid())) + '-' +
                            QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const QByteArray journal = stem + ".set";
    WriteOptions own;
    own.links = WriteOptions::Links::Replace;
    own.removeStale = false;
    // The names go on the disk first: a writer killed while it stages leaves
    // the next one the list of what to remove. The list goes last, on every
    // way out, and with the other files a signal removes.
    struct PendingList
    {
        QByteArray path;
        LeftBehindFile registered;
        ~PendingList()
        {
            if (!path.isEmpty())
                ::unlink(path.constData());
        }
    } pending;
    {
        QList<std::pair<QByteArray, QByteArray>> names;
        for (const auto &file : files) {
            const SaveTarget target = saveTarget(file.first);
            const QByteArray path = QFile::encodeName(target.ok() ? target.path : file.first);
            names.append({folderOf(path), path.mid(path.lastIndexOf('/') + 1)});
        }
        const QByteArray path = stem + ".pending";
        if (const OsError error = writeFileBytes(QFile::decodeName(path), pendingBytes(names), own);
            error != OsError::None) {
            result.error = error;
            result.failed = 0;
            return result;
        }
        pending.path = path;
        pending.registered.hold(pending.path.constData());
    }
    WriteOptions options;
    options.removeStale = false;
    const auto n = size_t(files.size());
    std::vector<StagedFile> staged(n);
    for (size_t i = 0; i < n; ++i) {
        if (giveUp())
            return result; // the staged files are removed on the way out
        result.error =
                staged[i].stage(files[qsizetype(i)].first, files[qsizetype(i)].second, options);
        if (result.error != OsError::None) {
            result.failed = qsizetype(i);
            return result;
        }
    }
    if (giveUp())
        return result;
    // A signal that would end the program from here waits until the set is
    // in place (or undone): it never leaves a part of it.
    const DeferredSignals wait;
    QList<JournalEntry> entries;
    QList<QByteArray> folders;
    for (StagedFile &file : staged) {
        const StagedFileAccess::State &st = *StagedFileAccess::state(file);
        entries << JournalEntry{st.temporary, st.target, st.staged.device, st.staged.inode};
        if (!folders.contains(st.folder))
            folders << st.folder;
    }
    // The commit: the journal in place, whole and on the disk.
    {
        StagedFile journalFile;
        OsError error = journalFile.stage(QFile::decodeName(journal), journalBytes(entries), own);
        if (error == OsError::None)
            error = journalFile.commit();
        if (error != OsError::None) {
            ::unlink(journal.constData());
            (void)syncFolder(journalFolder);
            result.error = error;
            result.failed = 0;
            return result;
        }
    }
    // Each staged file takes its target's place; where the system swaps two
    // names in one step the old file waits at the temporary's name, so that
    // a rename refused midway can be undone.
    enum class Put { Moved, Swapped, OverOld };
    std::vector<Put> put(n, Put::Moved);
    size_t done = 0;
    for (; done < n; ++done) {
        StagedFileAccess::State &st = *StagedFileAccess::state(staged[done]);
        if (const auto &replacing = writeCalls().replacing)
            replacing(QFile::decodeName(st.target));
        struct stat old = {};
        const bool hasOld = ::lstat(st.target.constData(), &old) == 0;
        if (hasOld && S_ISDIR(old.st_mode)) {
            result.error = OsError::IsADirectory;
            break;
        }
        if (hasOld && S_ISREG(old.st_mode)) {
            const Swap swap = renameAs(RenameKind::Exchange, st.temporary, st.target);
            if (swap == Swap::Done) {
                put[done] = Put::Swapped;
                continue;
            }
            if (swap == Swap::Failed && errno != ENOENT) {
                result.error = errnoError(errno, FileAccess::Write);
                break;
            }
        }
        if (::rename(st.temporary.constData(), st.target.constData()) != 0) {
            result.error = errnoError(errno, FileAccess::Write);
            break;
        }
        put[done] = hasOld ? Put::OverOld : Put::Moved;
    }
    if (done < n) {
        result.failed = qsizetype(done);
        bool undone = true;
        for (size_t j = done; j-- > 0;) {
            const StagedFileAccess::State &st = *StagedFileAccess::state(staged[j]);
            if (put[j] == Put::Swapped)
                undone = renameAs(RenameKind::Exchange, st.temporary, st.target) == Swap::Done &&
                         undone;
            else if (put[j] == Put::Moved)
                undone = ::rename(st.target.constData(), st.temporary.constData()) == 0 && undone;
            else
                undone = false; // the old file is gone: the set can only go forward
        }
        if (undone) {
            ::unlink(journal.constData());
            (void)syncFolder(journalFolder);
            return result; // the staged files are removed on the way out
        }
        // Part of the set is in place for good: the journal and the list
        // stay, and the next writer here completes the set once this one
        // has ended.
        const QByteArray list = pending.path;
        pending.registered.release();
        pending.path.clear();
        for (StagedFile &file : staged) {
            StagedFileAccess::State &st = *StagedFileAccess::state(file);
            st.registered.release();
            st.temporary.clear();
        }
        rollForward(journal);
        // The rename refused before went through this time: the set is whole.
        if (struct stat st = {}; ::lstat(journal.constData(), &st) != 0) {
            ::unlink(list.constData());
            return FileSetWrite{qsizetype(n), -1, OsError::None, false};
        }
        result.written = result.failed;
        return result;
    }
    for (const QByteArray &folder : folders)
        if (const OsError e = syncFolder(folder); e != OsError::None && result.ok())
            result.error = e;
    // The old files swapped out go, then the journal.
    for (StagedFile &file : staged)
        file.discard();
    ::unlink(journal.constData());
    (void)syncFolder(journalFolder);
    if (!result.ok()) {
        result.written = qsizetype(n) - 1;
        result.failed = qsizetype(n) - 1;
        return result;
    }
    result.written = qsizetype(n);
    return result;
}

#else

FileSetWrite writeFileSet(const QList<std::pair<QString, QByteArray>> &files,
                          const std::atomic<bool> *cancelled)
{
    FileSetWrite result;
    removeStaleOfSet(files);
    WriteOptions options;
    options.removeStale = false;
    std::vector<StagedFile> staged(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (cancelled && cancelled->load()) {
            result.cancelled = true;
            return result;
        }
        result.error = staged[size_t(i)].stage(files[i].first, files[i].second, options);
        if (!result.ok()) {
            result.failed = i;
            return result; // the staged files are removed on the way out
        }
    }
    const DeferredSignals wait;
    for (; result.written < files.size(); ++result.written) {
        result.error = staged[size_t(result.written)].commit();
        if (!result.ok()) {
            result.failed = result.written;
            break;
        }
    }
    return result;
}

#endif

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

ScopedFileWriteCalls::ScopedFileWriteCalls(FileWriteCalls calls)
    : m_previous(writeCalls())
{
    FileWriteCalls &current = writeCalls();
    if (calls.write)
        current.write = std::move(calls.write);
    if (calls.sync)
        current.sync = std::move(calls.sync);
    if (calls.syncFolder)
        current.syncFolder = std::move(calls.syncFolder);
    if (calls.replacing)
        current.replacing = std::move(calls.replacing);
}

ScopedFileWriteCalls::~ScopedFileWriteCalls()
{
    writeCalls() = std::move(m_previous);
}

} // namespace kz
