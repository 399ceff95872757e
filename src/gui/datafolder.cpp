#include "gui/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kz {

DataFolder chooseDataFolder(const QStringList &arguments, const QString &currentDir,
                            const QString &defaultDir)
{
    if (arguments.size() > 1)
        return {QString(), QStringLiteral("使い方: kazumiru [フォルダ]"), true};
    if (arguments.size() == 1) {
        const QString path = QDir::cleanPath(QDir(currentDir).absoluteFilePath(arguments[0]));
        if (!QFileInfo(path).isDir())
            return {QString(),
                    QStringLiteral("フォルダ「") + QDir::toNativeSeparators(path) +
                            QStringLiteral("」がありません。"),
                    false};
        return {path, QString(), false};
    }
    const QString path = QDir::cleanPath(QDir(currentDir).absoluteFilePath(defaultDir));
    if (defaultDir.isEmpty() || !QDir().mkpath(path) || !QFileInfo(path).isDir())
        return {QString(),
                QStringLiteral("データフォルダ「") + QDir::toNativeSeparators(path) +
                        QStringLiteral("」を作れません。"),
                false};
    return {path, QString(), false};
}

QString defaultDataFolder()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return home.isEmpty() ? QString() : home + QStringLiteral("/kazumiru");
}

} // namespace kz
