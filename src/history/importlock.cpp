#include "history/importlock.h"

#include "base/errortext.h"
#include "base/filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kz {

namespace {

// A lock file holds three short lines; more is not read.
constexpr qint64 kMaxLockBytes = 1024;

struct Holder
{
    bool known = false; // the file said who holds it
    qint64 pid = 0;
    QString program;
    QString host;
};

// What stands at the lock's name.
struct Found
{
    enum Kind { Nothing, Lock, NotAFile, Unreadable } kind = Nothing;
    OsError error = OsError::None; // why it is no lock file
    Holder holder;
    quint64 device = 0;
    quint64 inode = 0;
};

Holder parseHolder(const QByteArray &bytes)
{
    Holder holder;
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    const QByteArray first = lines.value(0).trimmed();
    const qint64 pid = first.toLongLong(&ok);
    if (!ok || pid <= 0 || first.startsWith('+'))
        return holder;
    holder.known = true;
    holder.pid = pid;
    holder.program = QString::fromUtf8(lines.value(1).trimmed());
    holder.host = QString::fromUtf8(lines.value(2).trimmed());
    return holder;
}

QByteArray ownLockText()
{
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("kazumiru");
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// A holder that is known to have ended, or that says nothing of itself.
bool isStale(const Holder &holder)
{
    if (!holder.known)
        return true;
    // The process of another host cannot be asked about.
    if (!holder.host.isEmpty() && holder.host != QSysInfo::machineHostName())
        return false;
#ifdef Q_OS_UNIX
    errno = 0;
    return ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
}

#ifdef Q_OS_UNIX

// Looks at the lock's name without ever waiting: a folder, a link, a pipe or
// a device there is not opened; a regular file is read a few bytes at most.
Found inspect(const QByteArray &path)
{
    Found found;
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return found;
        found.kind = Found::NotAFile;
        found.error = errnoError(errno, FileAccess::Read);
        return found;
    }
    if (!S_ISREG(st.st_mode)) {
        found.kind = Found::NotAFile;
        found.error = S_ISDIR(st.st_mode) ? OsError::IsADirectory : OsError::NotARegularFile;
        return found;
    }
    found.device = quint64(st.st_dev);
    found.inode = quint64(st.st_ino);
    const int fd =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return found; // gone meanwhile
        found.kind = errno == ELOOP ? Found::NotAFile : Found::Unreadable;
        found.error = OsError::NotARegularFile;
        return found;
    }
    // Swapped for something else since it was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        found.kind = Found::NotAFile;
        found.error = OsError::NotARegularFile;
        return found;
    }
    found.device = quint64(st.st_dev);
    found.inode = quint64(st.st_ino);
    QByteArray bytes(kMaxLockBytes, '\0');
    qint64 done = 0;
    while (done < kMaxLockBytes) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(kMaxLockBytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes.truncate(done);
    found.kind = Found::Lock;
    found.holder = parseHolder(bytes);
    return found;
}

// Removes the lock that was looked at, and only that one: it is first moved
// aside, and what was moved is put back when another import made a new lock
// in between.
void takeOver(const QByteArray &path, const Found &found)
{
    const QByteArray aside = path + '.' + QByteArray::number(qint64(::getpid())) + '-' +
                             QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                             ".tmp";
    if (::rename(path.constData(), aside.constData()) != 0)
        return;
    struct stat st = {};
    if (::lstat(aside.constData(), &st) == 0 &&
        (quint64(st.st_dev) != found.device || quint64(st.st_ino) != found.inode))
        (void)::link(aside.constData(), path.constData());
    ::unlink(aside.constData());
}

// Makes the lock whole in one step: written under a name of its own, then
// linked to the lock's name, which fails when a lock is there. Where the file
// system has no links, the lock's name is made alone and written after.
// EEXIST when another holds it.
int createLock(const QByteArray &path, const QByteArray &text)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray temporary = path.left(slash + 1) + '.' + path.mid(slash + 1) + '.' +
                                 QByteArray::number(qint64(::getpid())) + '-' +
                                 QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                                 ".tmp";
    auto writeText = [&text](int fd) {
        qint64 done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    };
    // Registered before it is made: no signal comes between.
    LeftBehindFile registered;
    registered.hold(temporary.constData());
    const int fd = ::open(temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const bool written = writeText(fd);
    ::close(fd);
    int code = 0;
    if (!written)
        code = errno == 0 ? EIO : errno;
    else if (::link(temporary.constData(), path.constData()) != 0)
        code = errno;
    ::unlink(temporary.constData());
    registered.release();
    if (code != EPERM && code != ENOTSUP && code != ENOSYS && code != EOPNOTSUPP)
        return code;
    const int direct =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (direct < 0)
        return errno;
    const bool ok = writeText(direct);
    ::close(direct);
    if (!ok) {
        ::unlink(path.constData());
        return EIO;
    }
    return 0;
}

#endif

QString nativePlace(const QString &path)
{
    return QStringLiteral("\n(") + QDir::toNativeSeparators(path) + QLatin1Char(')');
}

} // namespace

QString importLockPath(const QString &historyPath)
{
    return historyPath + QStringLiteral(".lock");
}

ImportLock::ImportLock(const QString &historyPath)
    : m_historyPath(historyPath)
    , m_lockPath(QFile::encodeName(importLockPath(historyPath)))
{}

ImportLock::~ImportLock()
{
    release();
}

QString ImportLock::acquire(std::chrono::milliseconds wait, const std::atomic<bool> *cancelled)
{
    const QString name = QFileInfo(m_historyPath).fileName();
    const QString lockPath = importLockPath(m_historyPath);
    const QString lockName = QFileInfo(lockPath).fileName();
    const QString unchanged = QStringLiteral("取り込めません。履歴は変更していません。");
    m_cancelled = false;
    if (m_held)
        return QString();
    auto giveUp = [this, cancelled] {
        if (!cancelled || !cancelled->load())
            return QString();
        m_cancelled = true;
        return QStringLiteral("取込を中止しました。履歴は変更していません。");
    };
#ifdef Q_OS_UNIX
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const QByteArray text = ownLockText();
    Holder holder;
    for (;;) {
        const int code = createLock(m_lockPath, text);
        if (code == 0) {
            struct stat st = {};
            if (::lstat(m_lockPath.constData(), &st) == 0) {
                m_device = quint64(st.st_dev);
                m_inode = quint64(st.st_ino);
            }
            m_held = true;
            m_registered.hold(m_lockPath.constData());
            // What a holder killed midway left at the lock's own name: with
            // the lock held, no other program is making it now.
            removeStaleTemporaries(QFileInfo(lockPath).path(), {lockName});
            return QString();
        }
        if (code != EEXIST)
            return lockName + QStringLiteral(" を作れないため、") + unchanged + QLatin1Char('\n') +
                   fileErrorText(errnoError(code, FileAccess::Write), lockPath);
        const Found found = inspect(m_lockPath);
        if (found.kind == Found::NotAFile)
            return lockName + QStringLiteral(" の場所にロックファイルではないものがあるため、") +
                   unchanged + QStringLiteral("それを取り除いてからもう一度お試し下さい。\n") +
                   fileErrorText(found.error, lockPath);
        if (found.kind == Found::Unreadable ||
            (found.kind == Found::Lock && isStale(found.holder))) {
            takeOver(m_lockPath, found);
            continue;
        }
        if (found.kind == Found::Lock)
            holder = found.holder;
        if (const QString stop = giveUp(); !stop.isEmpty())
            return stop;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    QString who;
    if (holder.known) {
        who = QStringLiteral("（") +
              (holder.program.isEmpty() ? QStringLiteral("プログラム") : holder.program) +
              QStringLiteral("、プロセス番号 ") + QString::number(holder.pid);
        if (!holder.host.isEmpty())
            who += QStringLiteral("、") + holder.host;
        who += QStringLiteral("）");
    }
    return name + QStringLiteral(" には別の取込") + who + QStringLiteral("が書き込み中のため、") +
           unchanged +
           QStringLiteral("その取込が終わってからもう一度お試し下さい。\n"
                          "その取込がもう動いていなければ、ロックファイル ") +
           lockName + QStringLiteral(" を削除して下さい。") + nativePlace(lockPath);
#else
    Q_UNUSED(wait);
    if (const QString stop = giveUp(); !stop.isEmpty())
        return stop;
    QFile file(lockPath);
    if (QFileInfo(lockPath).isDir())
        return lockName + QStringLiteral(" の場所にロックファイルではないものがあるため、") +
               unchanged + QStringLiteral("それを取り除いてからもう一度お試し下さい。\n") +
               fileErrorText(OsError::IsADirectory, lockPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return name + QStringLiteral(" には別の取込が書き込み中のため、") + unchanged +
               QStringLiteral("その取込が終わってからもう一度お試し下さい。\n"
                              "その取込がもう動いていなければ、ロックファイル ") +
               lockName + QStringLiteral(" を削除して下さい。") + nativePlace(lockPath);
    file.write(ownLockText());
    m_held = true;
    return QString();
#endif
}

void ImportLock::release()
{
    if (!m_held)
        return;
    m_registered.release();
    m_held = false;
#ifdef Q_OS_UNIX
    // Only the lock this import made: one taken over meanwhile stays.
    struct stat st = {};
    if (::lstat(m_lockPath.constData(), &st) == 0 && quint64(st.st_dev) == m_device &&
        quint64(st.st_ino) == m_inode)
        ::unlink(m_lockPath.constData());
#else
    QFile::remove(QFile::decodeName(m_lockPath));
#endif
}

} // namespace kz
