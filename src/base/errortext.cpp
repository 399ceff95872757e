#include "base/errortext.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kz {

QString errorText(OsError error, const QString &detail)
{
    QString text;
    switch (error) {
    case OsError::None:
        return QString();
    case OsError::FileNotFound:
        text = QStringLiteral("ファイルが見つかりません。");
        break;
    case OsError::PathNotFound:
        text = QStringLiteral("パスが見つかりません。");
        break;
    case OsError::AccessDenied:
        text = QStringLiteral("アクセスが拒否されました。");
        break;
    case OsError::IsADirectory:
        text = QStringLiteral("ファイルではなくフォルダーです。");
        break;
    case OsError::NotAProgram:
        text = QStringLiteral("プログラムを起動できません。");
        break;
    case OsError::DiskFull:
        text = QStringLiteral("ディスクの空き容量が足りません。");
        break;
    case OsError::FileSizeLimit:
        text = QStringLiteral("ファイルの大きさの上限を超えるため書き込めません。");
        break;
    case OsError::ReadFailed:
        text = QStringLiteral("ファイルを読み込めません。");
        break;
    case OsError::EmptyFile:
        text = QStringLiteral("ファイルにデータがありません。");
        break;
    case OsError::WriteFailed:
        text = QStringLiteral("ファイルに書き込めません。");
        break;
    case OsError::NotARegularFile:
        text = QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
        break;
    case OsError::LinkLoop:
        text = QStringLiteral("シンボリックリンクが循環しています。");
        break;
    case OsError::FileTooLarge:
        text = QStringLiteral("ファイルが大きすぎます（読み込めるのは 256 MB まで）。");
        break;
    case OsError::LineTooLong:
        text = QStringLiteral("1 行が長すぎます（読み込めるのは 1 行 1 MB まで）。");
        break;
    case OsError::OutOfMemory:
        text = QStringLiteral("メモリが足りません。");
        break;
    case OsError::Changed:
        text = QStringLiteral("読み込んだ後にファイルが変更されました。");
        break;
    case OsError::Other:
        text = QStringLiteral("エラーが発生しました。");
        break;
    case OsError::TooManyOpenFiles:
        text = QStringLiteral("同時に開けるファイルの数の上限を超えるため開けません。");
        break;
    }
    if (!detail.isEmpty())
        text += QStringLiteral("\n(") + detail + QLatin1Char(')');
    return text;
}

QString fileErrorText(OsError error, const QString &path)
{
    if (error == OsError::None)
        return QString();
    return errorText(error, QDir::toNativeSeparators(path));
}

bool isSizeRefusal(OsError error)
{
    return error == OsError::FileTooLarge || error == OsError::LineTooLong ||
           error == OsError::OutOfMemory;
}

OsError errnoError(int code, FileAccess access)
{
    const bool reading = access == FileAccess::Read;
    switch (code) {
    case ENOENT:
        return reading ? OsError::FileNotFound : OsError::PathNotFound;
    case ENOTDIR:
        return OsError::PathNotFound;
    case ELOOP:
        return OsError::LinkLoop;
    case EACCES:
    case EPERM:
        return OsError::AccessDenied;
    case EISDIR:
        return OsError::IsADirectory;
    case EMFILE:
    case ENFILE:
        return OsError::TooManyOpenFiles;
    default:
        break;
    }
    if (reading)
        return code == ENOMEM ? OsError::OutOfMemory : OsError::ReadFailed;
    switch (code) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return OsError::DiskFull;
    case EFBIG:
        return OsError::FileSizeLimit;
#ifdef EROFS
    case EROFS:
        return OsError::AccessDenied;
#endif
    default:
        return OsError::WriteFailed;
    }
}

OsError classifyFileError(QFileDevice::FileError error, const QString &path)
{
    const QFileInfo info(path);
    switch (error) {
    case QFileDevice::NoError:
        return OsError::None;
    case QFileDevice::ReadError:
        return info.isDir() ? OsError::IsADirectory : OsError::ReadFailed;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return OsError::WriteFailed;
    case QFileDevice::PermissionsError:
        return OsError::AccessDenied;
    case QFileDevice::OpenError:
    default:
        break;
    }
    if (info.isDir())
        return OsError::IsADirectory;
    if (!info.absoluteDir().exists())
        return OsError::PathNotFound;
#ifdef Q_OS_UNIX
    // A file the process may not open for want of a free descriptor is no
    // file it may not read: the system is asked once more.
    if (info.isFile()) {
        const int fd =
                ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else if (errno == EMFILE || errno == ENFILE)
            return OsError::TooManyOpenFiles;
    }
#endif
    if (info.exists())
        return OsError::AccessDenied;
    // Creating a file in an existing folder that refuses it.
    const QFileInfo dir(info.absolutePath());
    if (!dir.isWritable())
        return OsError::AccessDenied;
    return error == QFileDevice::OpenError ? OsError::FileNotFound : OsError::Other;
}

} // namespace kz
