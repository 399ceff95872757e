// The command line of kazumiru-cli: the options before the command, the
// choice of the command from the table, the command's own options, and the
// rule that no command ends in failure without saying why.
#include "cli/cli.h"

#include "actions/sheetfile.h"
#include "base/errortext.h"
#include "base/filewrite.h"
#include "base/parallel.h"
#include "base/textfile.h"
#include "cli/clicommand.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace kz {

namespace {

// Names of the options every command and the overview take.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kDir = QStringLiteral("dir");
const QString kGame = QStringLiteral("game");

// The name of a game, as --game takes it.
QString gameName(const Game &game)
{
    return QString::fromUtf8(game.id.data(), qsizetype(game.id.size()));
}

QStringList gameNames()
{
    QStringList names;
    for (const Game *game : kGames)
        names << gameName(*game);
    return names;
}

// An option as the help writes it: its long names, then its value.
QString writtenNames(const QList<QCommandLineOption> &group)
{
    QStringList names;
    for (const QCommandLineOption &option : group) {
        QString written;
        for (const QString &name : option.names()) {
            if (name.size() > 1)
                written = QStringLiteral("--") + name;
        }
        if (!option.valueName().isEmpty())
            written += QLatin1Char(' ') + option.valueName();
        names << written;
    }
    return names.join(QLatin1Char('/'));
}

// The options that have a description, those that share one together.
QList<QList<QCommandLineOption>> describedGroups(const QList<QCommandLineOption> &options)
{
    QList<QList<QCommandLineOption>> groups;
    for (const QCommandLineOption &option : options) {
        if (option.description().isEmpty())
            continue;
        if (!groups.isEmpty() && groups.last().last().description() == option.description())
            groups.last() << option;
        else
            groups << QList<QCommandLineOption>{option};
    }
    return groups;
}

// The parser's arguments start with a program name.
const QString kProgram = QStringLiteral("kazumiru-cli");

QString descriptionOf(const QString &name)
{
    for (const QCommandLineOption &option : cliOptions()) {
        if (option.names().contains(name))
            return option.description();
    }
    return QString();
}

QString overview()
{
    QString text = QStringLiteral("使い方: kazumiru-cli [--dir DIR] COMMAND [OPTIONS]\n"
                                  "\n"
                                  "DIR は ") +
                   descriptionOf(kDir) +
                   QStringLiteral("。\n"
                                  "\n"
                                  "COMMAND:\n");
    constexpr qsizetype kColumn = 27;
    for (const CliCommand &command : cliCommands()) {
        QString line = QStringLiteral("  ") + command.name;
        for (const QString &argument : command.arguments)
            line += QLatin1Char(' ') + argument;
        if (!command.synopsis.isEmpty())
            line += QLatin1Char(' ') + command.synopsis;
        line = line.size() + 2 > kColumn ? line + QStringLiteral("  ")
                                         : line.leftJustified(kColumn);
        text += line + command.summary + QLatin1Char('\n');
    }
    // --dir is told above, with the command line.
    QList<QCommandLineOption> withoutDir = cliOptions();
    withoutDir.removeIf([](const QCommandLineOption &o) { return o.names().contains(kDir); });
    text += QLatin1Char('\n');
    for (const QString &line :
         optionLines(withoutDir, 11).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    return text;
}

const CliCommand *findCommand(const QString &name)
{
    for (const CliCommand &command : cliCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The parser's own error texts are English: say in the program's words what
// it refused. A value is missing only after the last argument (the parser
// takes whatever follows an option as its value); a value given to an option
// that takes none is written "--name=value".
QString parseError(const QCommandLineParser &parser, const QList<QCommandLineOption> &options,
                   const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.first();
        return QStringLiteral("不明なオプションです: ") +
               (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    for (const QCommandLineOption &option : options) {
        for (const QString &name : option.names()) {
            const QString written =
                    (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            if (!option.valueName().isEmpty() && !arguments.isEmpty() &&
                arguments.last() == written)
                return written + QStringLiteral(" に値を指定して下さい。");
            if (option.valueName().isEmpty()) {
                for (const QString &argument : arguments) {
                    if (argument.startsWith(written + QLatin1Char('=')))
                        return written + QStringLiteral(" は値を取りません。");
                }
            }
        }
    }
    return QStringLiteral("コマンドラインを読めません: ") + arguments.join(QLatin1Char(' '));
}

bool parse(QCommandLineParser &parser, const QList<QCommandLineOption> &options,
           const QStringList &arguments, QString &error)
{
    if (parser.parse(QStringList{kProgram} + arguments))
        return true;
    error = parseError(parser, options, arguments);
    return false;
}

int usageError(CliStreams &streams, const QString &message)
{
    streams.err += forPeople(message + QLatin1Char('\n'), streams.utf8Terminal);
    streams.err += forPeople(overview(), streams.utf8Terminal);
    return ExitUsage;
}

// A command that ran out of what the system gives: nothing it made is kept.
int refuseForWant(CliRun &run, CliStreams &streams, const QString &message)
{
    streams.out.clear();
    finishHeldFiles(streams, false);
    return run.refuse(message);
}

int runCommand(const CliCommand &command, const QStringList &arguments, const QString &dir,
               const Game &game, CliStreams &streams)
{
    QList<QCommandLineOption> options = command.options;
    options << QCommandLineOption(QStringList{QStringLiteral("h"), kHelp});
    QCommandLineParser parser;
    parser.addOptions(options);
    QString error;
    const bool parsed = parse(parser, options, arguments, error);
    CliRun run(command, parser, dir, game, streams);
    if (!parsed)
        return run.usageError(error);
    if (parser.isSet(kHelp)) {
        run.print(command.help);
        return ExitOk;
    }
    // An argument written "[NAME]" may be left out.
    const qsizetype given = parser.positionalArguments().size();
    const qsizetype required =
            std::count_if(command.arguments.cbegin(), command.arguments.cend(),
                          [](const QString &a) { return !a.startsWith(QLatin1Char('[')); });
    if (given < required || given > command.arguments.size())
        return run.usageError(QStringLiteral("引数の数が違います。"));
    if (dir.isEmpty())
        return run.usageError(QStringLiteral("--dir にフォルダーを指定して下さい。"));
    if (!QFileInfo(dir).isDir())
        return run.usageError(QDir::toNativeSeparators(dir) +
                              QStringLiteral(" はフォルダーではありません。"));
    int code = ExitOk;
    try {
        code = command.run(run);
    } catch (const std::bad_alloc &) {
        code = refuseForWant(run, streams, errorText(OsError::OutOfMemory));
    } catch (const std::system_error &) {
        // A thread or a lock the system would not give.
        code = refuseForWant(run, streams, threadsMissingText());
    }
    // A failure always says why, whatever the command forgot to say.
    if (code != ExitOk && !run.hasTold())
        run.tell(command.name + QStringLiteral(" を完了できませんでした。"));
    return code;
}

} // namespace

const QList<QCommandLineOption> &cliOptions()
{
    static const QList<QCommandLineOption> options = {
            QCommandLineOption(kDir,
                               QStringLiteral("atarigrp.txt のあるフォルダー (既定: "
                                              "現在のフォルダー)"),
                               QStringLiteral("DIR")),
            QCommandLineOption(kGame,
                               QStringLiteral("ゲーム: ") + gameNames().join(QStringLiteral("、")) +
                                       QStringLiteral(" のどれか (既定: ") + gameName(kGame6of43) +
                                       QStringLiteral(")"),
                               QStringLiteral("NAME")),
            QCommandLineOption(QStringList{QStringLiteral("h"), kHelp},
                               QStringLiteral("この説明 (COMMAND --help でコマンドの説明)")),
            QCommandLineOption(kVersion, QStringLiteral("バージョン")),
    };
    return options;
}

QString optionLines(const QList<QCommandLineOption> &options, qsizetype column)
{
    QString text;
    for (const QList<QCommandLineOption> &group : describedGroups(options)) {
        const QString names = writtenNames(group);
        text += names.size() + 2 > column ? names + QStringLiteral("  ")
                                          : names.leftJustified(column);
        const QString under(column, QLatin1Char(' '));
        text += group.first().description().replace(QLatin1Char('\n'), QLatin1Char('\n') + under) +
                QLatin1Char('\n');
    }
    return text;
}

QString optionParagraphs(const QList<QCommandLineOption> &options)
{
    QString text;
    for (const QList<QCommandLineOption> &group : describedGroups(options))
        text += writtenNames(group) + QStringLiteral(": ") + group.first().description() +
                QLatin1Char('\n');
    return text;
}

QByteArray forPeople(const QString &text, bool utf8Terminal)
{
    const QString t = lfLineEnds(text);
    return utf8Terminal ? t.toUtf8() : encodeFileText(t);
}

CliRun::CliRun(const CliCommand &command, const QCommandLineParser &parser, const QString &dir,
               const Game &game, CliStreams &streams)
    : command(command)
    , arguments(parser.positionalArguments())
    , dir(QDir(dir).absolutePath())
    , game(game)
    , m_parser(parser)
    , m_streams(streams)
{}

void CliRun::print(const QString &text)
{
    m_streams.out += forPeople(text, m_streams.utf8Terminal);
}

void CliRun::write(const QByteArray &bytes)
{
    m_streams.out += bytes;
}

void CliRun::tell(const QString &message)
{
    m_streams.err += forPeople(message + QLatin1Char('\n'), m_streams.utf8Terminal);
}

int CliRun::refuse(const QString &message)
{
    tell(message);
    return ExitRefused;
}

int CliRun::refuse(const QStringList &messages)
{
    for (const QString &message : messages)
        tell(message);
    return ExitRefused;
}

QString CliRun::absolutePath(const QString &file)
{
    return QFileInfo(file).absoluteFilePath();
}

std::optional<QStringList> CliRun::readSheet(const QString &file)
{
    const SheetFileRead read = readSheetFile(absolutePath(file), game);
    if (!read.message.isEmpty()) {
        tell(read.message);
        return std::nullopt;
    }
    // A path without a file name reads nothing, as the window's dialog does.
    return read.read ? read.rows : tenSheetRows({});
}

int CliRun::usageError(const QString &message)
{
    tell(message);
    tell(QStringLiteral("使い方は kazumiru-cli ") + command.name + QStringLiteral(" --help で。"));
    return ExitUsage;
}

OsError CliRun::writeFile(const QString &path, const QByteArray &bytes)
{
    if (!m_streams.holdFiles)
        return writeFileBytes(path, bytes);
    auto staged = std::make_shared<StagedFile>();
    if (const OsError error = staged->stage(path, bytes); error != OsError::None)
        return error;
    m_streams.held.append({path, staged});
    return OsError::None;
}

bool finishHeldFiles(CliStreams &streams, bool succeeded)
{
    const QList<HeldFile> held = std::exchange(streams.held, {});
    bool ok = true;
    for (const HeldFile &file : held) {
        if (!succeeded || !ok) {
            file.staged->discard();
            continue;
        }
        if (const OsError error = file.staged->commit(); error != OsError::None) {
            streams.err += forPeople(fileErrorText(error, file.path) + QLatin1Char('\n'),
                                     streams.utf8Terminal);
            ok = false;
        }
    }
    return ok;
}

std::optional<QByteArray> CliRun::readInput(qint64 limit)
{
    QIODevice *in = m_streams.in;
    if (!in || !in->isReadable()) {
        refuse(QStringLiteral("標準入力を読めません。"));
        return std::nullopt;
    }
    QByteArray bytes;
    // Read in pieces and stop one byte past the limit, so that an endless
    // input is refused without being held.
    while (bytes.size() <= limit) {
        const QByteArray part = in->read(std::min<qint64>(64 * 1024, limit + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    if (auto *file = qobject_cast<QFileDevice *>(in);
        file && file->error() != QFileDevice::NoError) {
        refuse(QStringLiteral("標準入力を読めません。"));
        return std::nullopt;
    }
    if (bytes.size() > limit) {
        const QString most =
                limit % (1024 * 1024) == 0
                        ? QString::number(limit / (1024 * 1024)) + QStringLiteral(" MB")
                        : QString::number(limit) + QStringLiteral(" バイト");
        refuse(QStringLiteral("標準入力が大きすぎます (") + most + QStringLiteral(" まで)。"));
        return std::nullopt;
    }
    return bytes;
}

int runCli(const QStringList &arguments, CliStreams &streams)
{
    // Everything from the command's name on is the command's own.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QList<QCommandLineOption> &options = cliOptions();
    parser.addOptions(options);
    QString error;
    if (!parse(parser, options, arguments, error))
        return usageError(streams, error);
    if (parser.isSet(kHelp)) {
        streams.out += forPeople(overview(), streams.utf8Terminal);
        return ExitOk;
    }
    if (parser.isSet(kVersion)) {
        streams.out += QByteArray("kazumiru-cli " KZ_VERSION "\n");
        return ExitOk;
    }
    // The game every command plays, chosen once here.
    const Game *game = &kGame6of43;
    if (parser.isSet(kGame)) {
        const QByteArray name = parser.value(kGame).toUtf8();
        game = gameById(std::string_view(name.constData(), std::size_t(name.size())));
        if (!game)
            return usageError(streams, QStringLiteral("不明なゲームです: ") + parser.value(kGame) +
                                               QStringLiteral(" (") +
                                               gameNames().join(QStringLiteral(", ")) +
                                               QStringLiteral(" のどれかを指定して下さい。)"));
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usageError(streams, QStringLiteral("COMMAND を指定して下さい。"));
    const CliCommand *command = findCommand(rest.first());
    if (!command)
        return usageError(streams, QStringLiteral("不明なコマンドです: ") + rest.first());
    const QString dir = parser.isSet(kDir) ? parser.value(kDir) : QDir::currentPath();
    return runCommand(*command, rest.mid(1), dir, *game, streams);
}

} // namespace kz
