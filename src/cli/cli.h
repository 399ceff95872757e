#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace kz {

// Where the tool writes and reads; the real program passes the process's
// streams, tests pass buffers. Output is gathered here and written by the
// caller, which is the one place that can see a write fail.
struct CliStreams
{
    QByteArray out;
    QByteArray err;
    // Standard input; only a command that takes its text from there reads it.
    QIODevice *in = nullptr;
    bool utf8Terminal = true; // texts for people in UTF-8, else Shift-JIS
};

enum CliExit { ExitOk = 0, ExitRefused = 1, ExitUsage = 2 };

// Runs one command line (arguments without the program name).
int runCli(const QStringList &arguments, CliStreams &streams);

// A text for a person at a terminal: message-box line breaks (a lone CR)
// become the terminal's own, in the terminal's encoding.
QByteArray forPeople(const QString &text, bool utf8Terminal);

} // namespace kz
