#pragma once

// The environment file Kazumiru.ini: the four settings, their reading and
// their writing.

#include "base/errortext.h"

#include <QString>

namespace kz {

// The four settings the environment file holds, in the order of its lines 1 to 4.
struct Settings
{
    QString editor;
    QString dataDir;
    QString calcSoft;
    QString browser;
    bool operator==(const Settings &) const = default;
};

// The file's name in the start-up directory.
inline QString environmentFileName()
{
    return QStringLiteral("Kazumiru.ini");
}

// The file's text: the header and the four keys with their values, each line
// ended by CR LF.
QString environmentFileText(const Settings &settings);

// Values are taken by line position: the text after a line's first "=", or the
// whole line without one. Lines after the sixth are not read.
Settings parseEnvironmentLines(const QStringList &lines);

struct SettingsRead
{
    OsError error = OsError::None;
    Settings settings;
    bool ok() const { return error == OsError::None; }
};

SettingsRead readEnvironmentFile(const QString &path);
// The start-up's box when the file is missing and cannot be made either (a
// folder the user may not write, a full disk): what the program does about
// it, then why, naming the file.
QString environmentNotCreatedMessage(const QString &path, OsError error);
// Written whole or not at all: there is no moment without a file.
OsError writeEnvironmentFile(const QString &path, const Settings &settings);

} // namespace kz
