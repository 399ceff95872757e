#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kz {

// Makes a folder refuse new and deleted entries for the lifetime of the object,
// the way a folder looks to the program when another program holds a file in
// it or the user may not change it. Root ignores permissions, so for root the
// folder is made immutable instead. locked() tells whether it worked here.
class LockedDir
{
public:
    explicit LockedDir(const QString &path)
        : m_path(path)
    {
#ifdef Q_OS_LINUX
        const QByteArray native = QFile::encodeName(path);
        if (::geteuid() == 0) {
            const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
                int flags = 0;
                if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                    m_flags = flags;
                    flags |= FS_IMMUTABLE_FL;
                    m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
                }
                ::close(fd);
            }
        } else {
            struct stat st;
            if (::stat(native.constData(), &st) == 0) {
                m_mode = st.st_mode & 07777;
                m_chmodded = ::chmod(native.constData(), 0555) == 0;
            }
        }
#endif
        QFile probe(QDir(path).filePath(QStringLiteral(".lockprobe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            m_locked = false;
        } else {
            m_locked = m_immutable || m_chmodded;
        }
    }
    ~LockedDir()
    {
        unlock();
    }
    LockedDir(const LockedDir &) = delete;
    LockedDir &operator=(const LockedDir &) = delete;

    bool locked() const
    {
        return m_locked;
    }

    void unlock()
    {
#ifdef Q_OS_LINUX
        const QByteArray native = QFile::encodeName(m_path);
        if (m_immutable) {
            const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
                int flags = m_flags;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
                ::close(fd);
            }
            m_immutable = false;
        }
        if (m_chmodded) {
            ::chmod(native.constData(), m_mode);
            m_chmodded = false;
        }
#endif
        m_locked = false;
    }

private:
    QString m_path;
    bool m_locked = false;
    bool m_immutable = false;
    bool m_chmodded = false;
    int m_flags = 0;
    unsigned m_mode = 0;
};

} // namespace kz
