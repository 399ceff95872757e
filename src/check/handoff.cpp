#include "check/handoff.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kz {

QString handoffFileName()
{
    return QStringLiteral("tmptxt.csv");
}

OsError setHiddenAttribute(const QString &path, bool hidden)
{
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (!SetFileAttributesW(native.c_str(),
                            hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL)) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
            return OsError::FileNotFound;
        case ERROR_PATH_NOT_FOUND:
            return OsError::PathNotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return OsError::AccessDenied;
        default:
            return OsError::Other;
        }
    }
    return OsError::None;
#else
    Q_UNUSED(path);
    Q_UNUSED(hidden);
    return OsError::None;
#endif
}

OsError removeFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return OsError::IsADirectory;
    std::error_code ec;
    const bool removed = std::filesystem::remove(std::filesystem::path(path.toStdU16String()), ec);
    if (!ec)
        return removed ? OsError::None : OsError::FileNotFound;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system || ec == std::errc::device_or_resource_busy)
        return OsError::AccessDenied;
    if (ec == std::errc::no_such_file_or_directory)
        return OsError::FileNotFound;
    if (ec == std::errc::not_a_directory)
        return OsError::PathNotFound;
    return OsError::Other;
}

QString calcPathMessage()
{
    return QStringLiteral("環境設定でﾊﾟｽの再設定をして下さい｡");
}

QString handoffLockedMessage()
{
    return QStringLiteral("別名ﾌｧｲﾙで保存し、tmptxt.csvを一旦閉じて下さい｡");
}

QString handoffFileMessage(OsError error, const QString &path)
{
    // Another program holding the file shows as a refused access: on Windows a
    // sharing violation, elsewhere a file or folder that may not be changed.
    if (error == OsError::AccessDenied)
        return handoffLockedMessage();
    return fileErrorText(error, path);
}

} // namespace kz
