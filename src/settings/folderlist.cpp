#include "settings/folderlist.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

QString cleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool isUnder(const QString &path, const QString &root)
{
    if (path.compare(root, kPathCase) == 0)
        return true;
    if (!path.startsWith(root, kPathCase))
        return false;
    return root.endsWith(QLatin1Char('/')) || path.at(root.size()) == QLatin1Char('/');
}

QVector<FolderEntry> folderEntries(const QString &path)
{
    const QString folder = cleanFolder(path);
    QStringList chain;
    for (QString p = folder;;) {
        chain.prepend(p);
        const QString parent = QFileInfo(p).path();
        if (parent == p || parent.isEmpty() || parent == QLatin1String("."))
            break;
        p = parent;
    }
    QVector<FolderEntry> entries;
    for (int i = 0; i < chain.size(); ++i) {
        const QString name =
                i == 0 ? QDir::toNativeSeparators(chain[i]) : QFileInfo(chain[i]).fileName();
        entries.append(FolderEntry{chain[i], name, i, true});
    }
    const QFileInfoList subs = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo &sub : subs)
        entries.append(FolderEntry{cleanFolder(sub.absoluteFilePath()), sub.fileName(),
                                   int(chain.size()), false});
    return entries;
}

} // namespace kz
