#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace kz {

// A small file system of its own (tmpfs) mounted on a folder for the lifetime
// of the object, which fill() makes full to the last byte: a real full disk.
// It needs the right to mount (root, outside most containers' limits);
// mounted() tells whether it worked here.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder, int kilobytes = 64)
        : m_folder(folder)
    {
#ifdef Q_OS_LINUX
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(folder).constData(),
                                                "tmpfs", 0, options.constData()) == 0;
#else
        Q_UNUSED(kilobytes);
#endif
    }
    ~FullDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const
    {
        return m_mounted;
    }
    QString file(const QString &name) const
    {
        return QDir(m_folder).filePath(name);
    }

    // Takes every byte left with a filler file; true when a write was refused
    // for want of space in the end.
    bool fill() const
    {
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        for (int i = 0; i < 1 << 20; ++i) {
            if (filler.write(block) != block.size())
                break;
        }
        // Down to single bytes, so that not even a small file finds room.
        while (filler.write("f", 1) == 1) {}
        return true;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace kz
