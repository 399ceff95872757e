#pragma once

// The folder list of the settings dialog: which folders it shows, and on which
// volume a folder lies.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kz {

// One line of the folder list: a parent of the current folder, the current
// folder itself, or one of its sub-folders.
struct FolderEntry
{
    QString path;      // the folder's full path
    QString name;      // as shown: the root's path, else the folder's own name
    int depth = 0;     // indentation: 0 for the root
    bool open = false; // the current folder and its parents are open
    bool operator==(const FolderEntry &) const = default;
};

// The current folder's parents from the root down, the folder itself, then its
// sub-folders by name (hidden ones left out).
QVector<FolderEntry> folderEntries(const QString &path);

// The folder path made absolute and clean.
QString cleanFolder(const QString &path);

// True when path is root itself or lies below it.
bool isUnder(const QString &path, const QString &root);

} // namespace kz
