#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

class QIODevice;

namespace kz {

class StagedFile;

// A file a command wrote beside its output, staged until the output is out.
struct HeldFile
{
    QString path;
    std::shared_ptr<StagedFile> staged;
};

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
    // The files a command writes besides its output: with holdFiles, each is
    // staged and held here until finishHeldFiles, so that a command whose
    // output is lost leaves no file behind; without it, written at once.
    bool holdFiles = false;
    QList<HeldFile> held;
};

enum CliExit { ExitOk = 0, ExitRefused = 1, ExitUsage = 2 };

// Runs one command line (arguments without the program name).
int runCli(const QStringList &arguments, CliStreams &streams);

// Once the command has ended and its output has been written: puts the held
// files in their places when both succeeded, and otherwise removes them all.
// False, with the reason on standard error, when one of them could not be put
// in its place (those after it are removed).
bool finishHeldFiles(CliStreams &streams, bool succeeded);

// A text for a person at a terminal: message-box line breaks (a lone CR)
// become the terminal's own, in the terminal's encoding.
QByteArray forPeople(const QString &text, bool utf8Terminal);

} // namespace kz
