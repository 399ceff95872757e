#include "base/filebytes.h"

#include "base/textfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kz {

bool stampOf(int fd, FileStamp &stamp)
{
#ifdef Q_OS_UNIX
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return false;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
#ifdef Q_OS_DARWIN
    const struct timespec &modified = st.st_mtimespec;
#else
    const struct timespec &modified = st.st_mtim;
#endif
    stamp.modifiedNs = qint64(modified.tv_sec) * 1000000000 + qint64(modified.tv_nsec);
    stamp.mode = quint32(st.st_mode & 07777);
    stamp.owner = quint32(st.st_uid);
    stamp.group = quint32(st.st_gid);
    return true;
#else
    Q_UNUSED(fd);
    Q_UNUSED(stamp);
    return false;
#endif
}

#ifdef Q_OS_UNIX

FileBytes readFileBytes(const QString &path, qint64 limit)
{
    FileBytes result;
    const QByteArray native = QFile::encodeName(path);
    // Opened without waiting, so that a pipe in the file's place cannot hold
    // the program until a writer comes; what it is is asked of the open file,
    // not of the name, which may change in between.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        struct stat st = {};
        // A missing file is no error; a link that leads nowhere is a missing
        // file too (a save writes through it).
        if (code == ENOENT)
            return result;
        result.exists = ::lstat(native.constData(), &st) == 0;
        result.error = errnoError(code, FileAccess::Read);
        return result;
    }
    result.exists = true;
    auto fail = [&](OsError error) {
        ::close(fd);
        result.bytes.clear();
        result.error = error;
        return result;
    };
    if (!stampOf(fd, result.stamp))
        return fail(OsError::ReadFailed);
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return fail(OsError::ReadFailed);
    if (S_ISDIR(st.st_mode))
        return fail(OsError::IsADirectory);
    if (!S_ISREG(st.st_mode))
        return fail(OsError::NotARegularFile);
    if (st.st_size > limit)
        return fail(OsError::FileTooLarge);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    try {
        // The size can grow after it was looked at: read no further than the limit.
        result.bytes.resize(qsizetype(std::min<qint64>(st.st_size, limit) + 1));
        qint64 got = 0;
        while (true) {
            if (got == result.bytes.size()) {
                if (got > limit)
                    return fail(OsError::FileTooLarge);
                result.bytes.resize(qsizetype(std::min<qint64>(got * 2 + 4096, limit + 1)));
            }
            const ssize_t n =
                    ::read(fd, result.bytes.data() + got, size_t(result.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fail(OsError::ReadFailed);
            if (n == 0)
                break;
            got += n;
        }
        if (got > limit)
            return fail(OsError::FileTooLarge);
        result.bytes.resize(qsizetype(got));
    } catch (const std::bad_alloc &) {
        return fail(OsError::OutOfMemory);
    }
    ::close(fd);
    return result;
}

#else

FileBytes readFileBytes(const QString &path, qint64 limit)
{
    FileBytes result;
    result.exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    if (!result.exists)
        return result;
    QFile file(path);
    result.error = openForReading(file, limit);
    if (!result.ok())
        return result;
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || result.bytes.size() > limit) {
        result.error =
                file.error() != QFileDevice::NoError ? OsError::ReadFailed : OsError::FileTooLarge;
        result.bytes.clear();
    }
    return result;
}

#endif

} // namespace kz
