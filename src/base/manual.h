#pragma once

#include <QString>
#include <QStringList>

namespace kz {

// The project's web page: where the settings dialog's Homepage link leads
// when the manual is not installed.
inline constexpr char kProjectHomepage[] = "https://github.com/kazumiru/kazumiru";

// Where the program looked for its manual and what it found.
struct ManualSearch
{
    QString path;       // the manual found; empty when there is none
    QStringList looked; // every file tried, in order
};

// The program's manual (one Japanese HTML page, manual/index.html, with its
// pictures in the folder above it), found from the folder of the running
// executable: the one installed beside the program
// (../share/doc/kazumiru/manual/), else the copy a build tree keeps beside
// the program itself (manual/).
ManualSearch findManual(const QString &programDir);

// Where the installed manual lies for a program in programDir.
QString installedManualPath(const QString &programDir);

// The address the Homepage link opens: the installed manual, else the
// project's web page; never a file of a build tree, which may be gone
// tomorrow.
QString homepageFor(const QString &programDir);

} // namespace kz
