#pragma once

#include "base/errortext.h"
#include "base/game.h"
#include "cli/cli.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

class CliRun;

// One command of kazumiru-cli: how it is written on the command line, its
// help, and the function that runs it. Every command lives in a file of its
// own (cli/<name>command.cpp) and is listed once in cli/commandtable.cpp.
struct CliCommand
{
    QString name;                      // the word that picks the command
    QStringList arguments;             // its positional arguments ("FILE"; "[NAME]" optional)
    QString synopsis;                  // options for the overview ("[--reverse]")
    QString summary;                   // one line for the overview
    QString help;                      // the text of COMMAND --help
    QList<QCommandLineOption> options; // each with its description; --help is added for all
    int (*run)(CliRun &) = nullptr;
};

// Every command, in the order of the overview.
const QList<CliCommand> &cliCommands();

// The options before the command (--dir, --help, --version), each with its
// description as the overview and the manual page show it.
const QList<QCommandLineOption> &cliOptions();

// An option's description stands beside its name (QCommandLineOption's
// description); the help and the manual page take it from there.
//
// The lines of a help that tell options: the long names with the value, in a
// column of the given width (or two spaces past the names when they are
// wider), then the description, whose further lines start under its first.
// Options one after the other with the same description share a line
// ("--odd/--even"); an option without a description is told by the help's
// own text and has no line.
QString optionLines(const QList<QCommandLineOption> &options, qsizetype column = 0);
// The column of the helps that line several options up.
inline constexpr qsizetype kOptionColumn = 14;
// The same as paragraphs: "--name VALUE: description", further lines from the
// margin.
QString optionParagraphs(const QList<QCommandLineOption> &options);

class CliRun;

// The --window option of the commands that count over all draws or the
// latest 20 or 10.
QCommandLineOption windowOption();
// The window asked for: 0 all draws (also without the option), 1 the latest
// 20, 2 the latest 10; -1 for any other value.
int windowIndex(const CliRun &run);
// The usage error of a value of --window that is none of the three.
QString windowUsageMessage();

// What a running command is given: its arguments and options, the data
// folder, the game played, and the streams. The command returns a CliExit.
class CliRun
{
public:
    CliRun(const CliCommand &command, const QCommandLineParser &parser, const QString &dir,
           const Game &game, CliStreams &streams);

    const CliCommand &command;
    const QStringList arguments; // the positional arguments, as many as the command names
    const QString dir;           // the folder that holds atarigrp.txt, absolute
    const Game &game;            // the game the history and the tickets are of

    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    QString value(const QString &option) const { return m_parser.value(option); }

    // A text for a person on standard output.
    void print(const QString &text);
    // Bytes on standard output as they stand (the bytes of a file).
    void write(const QByteArray &bytes);
    // A message line on standard error.
    void tell(const QString &message);
    // Tells why and gives the status of a refusal.
    int refuse(const QString &message);
    int refuse(const QStringList &messages);
    // Rows A to J of a combination file as the window's open command reads
    // them; nothing when it refused (the reason has been told).
    std::optional<QStringList> readSheet(const QString &file);
    // A file named on the command line, from the current folder.
    static QString absolutePath(const QString &file);
    // Tells what is wrong with the command line, points at the command's
    // help, and gives the status of a usage error.
    int usageError(const QString &message);

    // A file the command writes besides its output, whole or not at all; it
    // takes its place only once the output has been written (see CliStreams).
    OsError writeFile(const QString &path, const QByteArray &bytes);

    // Standard input, whole, when it holds at most limit bytes; otherwise
    // (or when it cannot be read) the reason has been told and nothing is
    // returned.
    std::optional<QByteArray> readInput(qint64 limit);

    bool utf8Terminal() const { return m_streams.utf8Terminal; }
    // Whether anything has been said on standard error.
    bool hasTold() const { return !m_streams.err.isEmpty(); }

private:
    const QCommandLineParser &m_parser;
    CliStreams &m_streams;
};

} // namespace kz
