#pragma once

#include <QString>

namespace kz {

// The program's manual, found from the folder of the running executable:
// the README.md installed beside the program (../share/doc/kazumiru/), else
// the README.md of the source tree the program was built in, the nearest one
// in programDir or a folder above it that stands beside a CMakeLists.txt.
// Empty when there is neither.
QString findManual(const QString &programDir);

// Where the installed manual lies for a program in programDir.
QString installedManualPath(const QString &programDir);

} // namespace kz
