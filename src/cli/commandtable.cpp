// The table of kazumiru-cli's commands.
//
// To add a command NAME:
//   1. write cli/NAMEcommand.cpp with a function `CliCommand NAMECommand()` that
//      returns the command's description (name, arguments, synopsis, summary,
//      help, options) and its run function (static in that file);
//   2. declare that function below and add one line for it to the table.
// The run function returns ExitOk, ExitRefused (with the reason told on
// standard error: CliRun::refuse) or ExitUsage (CliRun::usageError). It writes
// standard output only through CliRun::print / CliRun::write, and only a
// command that takes text from standard input calls CliRun::readInput.
// A command that does what a menu of the window does calls the same action
// (src/actions/) or rules as the window's command, so the tool gives the
// window's answers without building a window model.
//
// The list is spelled out rather than filled by self-registering objects: the
// commands are linked from a static library, which keeps only what is named.
#include "cli/clicommand.h"

namespace kz {

CliCommand checkCommand();
CliCommand generateCommand();
CliCommand statsCommand();
CliCommand validateCommand();
CliCommand orderCommand();
CliCommand pasteCommand();
CliCommand lintCommand();
CliCommand importCommand();
CliCommand summaryCommand();
CliCommand fairnessCommand();
CliCommand wheelCommand();
CliCommand winsCommand();
CliCommand backtestCommand();
CliCommand purchaseCommand();

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> table = {
            checkCommand(),    generateCommand(), statsCommand(), validateCommand(),
            orderCommand(),    pasteCommand(),    lintCommand(),  importCommand(),
            summaryCommand(),  fairnessCommand(), wheelCommand(), winsCommand(),
            backtestCommand(), purchaseCommand(),
    };
    return table;
}

} // namespace kz
