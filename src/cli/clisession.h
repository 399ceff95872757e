#pragma once

#include "cli/cli.h"
#include "cli/cliplatform.h"
#include "models/form1.h"

#include <QByteArray>
#include <QString>

namespace kz {

class CliRun;

// A model of the main window over the data folder, for the commands that do
// what a menu of the window does: they drive the window's own commands, so
// the tool gives the window's answers.
class CliSession
{
public:
    explicit CliSession(CliRun &run);

    // Every message the window would have shown goes to standard error; any
    // of them means the rules refused. Otherwise the status given stands.
    int finish(int code = ExitOk);

    // Loads FILE into the sheet through the window's own open command.
    bool load(const QString &file);

    // The bytes of the sheet as a combination file, as the window saves them
    // (an empty sheet, which the window does not save, gives ten empty lines).
    QByteArray sheetBytes() const;

    CliRun &run;
    CliPlatform platform;
    Form1 form;
};

} // namespace kz
