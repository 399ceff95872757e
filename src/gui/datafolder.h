#pragma once

#include <QString>
#include <QStringList>

namespace kz {

// The folder the program works in: it holds atarigrp.txt, and Kazumiru.ini is
// made there at the first start.
struct DataFolder
{
    QString path;       // absolute; empty when there is none to work in
    QString error;      // what to tell the user then
    bool usage = false; // the error is a wrong command line
};

// `kazumiru FOLDER` works in FOLDER (relative to currentDir), which must exist.
// Without an argument the program works in defaultDir, the user's own data
// folder, made at the first start: never in the folder the program lies in
// nor in the home folder a desktop menu starts it from.
DataFolder chooseDataFolder(const QStringList &arguments, const QString &currentDir,
                            const QString &defaultDir);

// The user's data folder: kazumiru under the user's data home
// (~/.local/share/kazumiru).
QString defaultDataFolder();

} // namespace kz
