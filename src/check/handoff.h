#pragma once

// The hand-off of the check results to the spreadsheet program: the file
// they go through, its hidden attribute and removal, and the messages.

#include "base/errortext.h"

#include <QString>

namespace kz {

// The file the results go through on their way to the spreadsheet program.
QString handoffFileName();

// Sets or clears the hidden attribute of a file. Only Windows has one; elsewhere
// this does nothing and succeeds.
OsError setHiddenAttribute(const QString &path, bool hidden);

// Deletes a file, telling the causes of failure apart.
OsError removeFile(const QString &path);

// What the hand-off shows when the spreadsheet program cannot be started.
QString calcPathMessage();
// What it shows when tmptxt.csv cannot be deleted or replaced because another
// program holds it.
QString handoffLockedMessage();
// The text the hand-off shows for a failed file step.
QString handoffFileMessage(OsError error, const QString &path);

} // namespace kz
