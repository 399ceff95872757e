#pragma once

#include <QByteArray>
#include <QStringList>

namespace kz {

// Where the tool writes and reads; the real program passes the process's
// streams, tests pass buffers.
struct CliStreams
{
    QByteArray out;
    QByteArray err;
    QByteArray in;
    bool utf8Terminal = true; // texts for people in UTF-8, else Shift-JIS
};

enum CliExit { ExitOk = 0, ExitRefused = 1, ExitUsage = 2 };

// Runs one command line (arguments without the program name).
int runCli(const QStringList &arguments, CliStreams &streams);

} // namespace kz
