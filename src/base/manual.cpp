#include "base/manual.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

QString installedManualPath(const QString &programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../share/doc/kazumiru/README.md"));
}

QString findManual(const QString &programDir)
{
    if (programDir.isEmpty())
        return QString();
    const QString installed = installedManualPath(programDir);
    if (QFileInfo(installed).isFile())
        return installed;
    QDir dir(QFileInfo(programDir).absoluteFilePath());
    do {
        const QString readme = dir.filePath(QStringLiteral("README.md"));
        if (QFileInfo(readme).isFile() &&
            QFileInfo(dir.filePath(QStringLiteral("CMakeLists.txt"))).isFile())
            return QDir::cleanPath(readme);
    } while (dir.cdUp());
    return QString();
}

} // namespace kz
