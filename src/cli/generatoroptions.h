#pragma once

// The options that answer a generator's questions, and the generators'
// names: one definition for every command that runs a generator.

#include "actions/generate.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

namespace kz {

class CliRun;

// The generator of a name on the command line (semi, strong1...).
std::optional<Generator> generatorNamed(const QString &name);
// The names, space-separated, in the order of the window's menu.
QString generatorNames();

// --limits, --fixed, --odd/--even, --top10/--top20, with their descriptions.
QList<QCommandLineOption> generatorAnswerOptions();
// Their lines of a command's help, in the column kOptionColumn.
QString generatorAnswerHelp();

// The answers the options give (the window's defaults where none is given),
// or the usage error of two options that exclude each other.
struct GeneratorAnswers
{
    GenerateRequest request;
    QString usageError;
};
GeneratorAnswers generatorAnswers(const CliRun &run, Generator generator);

} // namespace kz
