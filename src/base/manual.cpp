#include "base/manual.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kz {

QString installedManualPath(const QString &programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../share/doc/kazumiru/manual/index.html"));
}

ManualSearch findManual(const QString &programDir)
{
    ManualSearch search;
    if (programDir.isEmpty())
        return search;
    search.looked << installedManualPath(programDir)
                  << QDir::cleanPath(programDir + QStringLiteral("/manual/index.html"));
    for (const QString &candidate : std::as_const(search.looked)) {
        if (QFileInfo(candidate).isFile()) {
            search.path = candidate;
            break;
        }
    }
    return search;
}

QString homepageFor(const QString &programDir)
{
    const QString installed = programDir.isEmpty() ? QString() : installedManualPath(programDir);
    if (!installed.isEmpty() && QFileInfo(installed).isFile())
        return QUrl::fromLocalFile(installed).toString(QUrl::FullyEncoded);
    return QString::fromLatin1(kProjectHomepage);
}

} // namespace kz
