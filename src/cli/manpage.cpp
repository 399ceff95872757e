#include "cli/manpage.h"

#include "cli/clicommand.h"
#include "history/drawhistory.h"

#include <QStringList>

namespace kz {

QString roffText(const QString &text)
{
    QStringList lines = QString(text)
                                .replace(QLatin1Char('\\'), QStringLiteral("\\e"))
                                .split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
        // A hyphen in an option name is a minus sign to type.
        line.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

QString optionText(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// The names in bold, the value in italics: ".BR \-h ", " \-\-help".
QString optionHeading(const QCommandLineOption &option)
{
    QStringList parts;
    for (const QString &name : option.names())
        parts << roffText((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString heading = parts.join(QStringLiteral(" \", \" "));
    if (!option.valueName().isEmpty())
        heading += QStringLiteral(" \" \" \\fI") + roffText(option.valueName()) +
                   QStringLiteral("\\fR");
    return (heading.contains(QLatin1Char(' ')) ? QStringLiteral(".BR ") : QStringLiteral(".B ")) +
           heading;
}

} // namespace

QString cliManPage(const QString &version)
{
    QString page;
    page += QStringLiteral(".TH KAZUMIRU\\-CLI 1 \"\" \"Kazumiru ") + roffText(version) +
            QStringLiteral("\" \"User Commands\"\n");
    page += QStringLiteral(".SH NAME\nkazumiru\\-cli \\- 6/43 ロトの当選チェックと組合せ作成 "
                           "(コマンドライン)\n");
    page += QStringLiteral(".SH SYNOPSIS\n.B kazumiru\\-cli\n[\\fB\\-\\-dir\\fR \\fIDIR\\fR] "
                           "\\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n.br\n.B kazumiru\\-cli\n"
                           "\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n.br\n.B kazumiru\\-cli\n"
                           "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n");
    page += QStringLiteral(".SH DESCRIPTION\n"
                           "Kazumiru のウィンドウと同じ規則を端末やスクリプトから使います。\n"
                           ".br\n"
                           "DIR は atarigrp.txt のあるフォルダー (既定: 現在のフォルダー) です。\n"
                           // Japanese lines have no spaces to break at: short source lines.
                           ".br\n"
                           "ファイルを書くコマンドは、ウィンドウが保存するファイルと\n"
                           ".br\n"
                           "同じバイトを出力します。\n");
    page += QStringLiteral(".SH OPTIONS\n");
    for (const QCommandLineOption &option : cliOptions())
        page += QStringLiteral(".TP\n") + optionHeading(option) + QLatin1Char('\n') +
                roffText(option.description()) + QLatin1Char('\n');
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand &command : cliCommands()) {
        QString heading = command.name;
        for (const QString &argument : command.arguments)
            heading += QLatin1Char(' ') + argument;
        if (!command.synopsis.isEmpty())
            heading += QLatin1Char(' ') + command.synopsis;
        page += QStringLiteral(".SS ") + roffText(heading) + QLatin1Char('\n');
        page += roffText(command.summary) + QStringLiteral("\n.PP\n.nf\n");
        page += roffText(command.help.trimmed()) + QStringLiteral("\n.fi\n");
        if (!command.options.isEmpty()) {
            QStringList options;
            for (const QCommandLineOption &option : command.options)
                options << optionText(option);
            page += QStringLiteral(".PP\nオプション: ") +
                    roffText(options.join(QStringLiteral(", "))) + QLatin1Char('\n');
        }
    }
    page += QStringLiteral(".SH EXIT STATUS\n"
                           ".TP\n.B 0\n出力をすべて書き終えました。\n"
                           ".TP\n.B 1\n規則による拒否または失敗 (理由は標準エラー出力)。\n"
                           ".TP\n.B 2\nコマンドやオプションの誤り。\n"
                           ".SH FILES\n");
    for (const Game *game : kGames)
        page += QStringLiteral(".TP\n.I ") + roffText(historyFileName(*game)) + QLatin1Char('\n') +
                roffText(QStringLiteral("--game ") +
                         QString::fromUtf8(game->id.data(), qsizetype(game->id.size())) +
                         QStringLiteral(" の当選番号の履歴 (DIR の中)。")) +
                QLatin1Char('\n');
    page += QStringLiteral(
            ".SH SEE ALSO\n.BR kazumiru (1),\n.I /usr/share/doc/kazumiru/README.md\n");
    return page;
}

} // namespace kz
