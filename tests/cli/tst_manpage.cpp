// The manual page of kazumiru-cli is made from the table --help shows: every
// command and option is in it, and its texts reach roff literally.
#include "cli/cli.h"
#include "cli/clicommand.h"
#include "cli/manpage.h"
#include "testutil.h"

#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

using namespace kz;

class TestManPage : public QObject
{
    Q_OBJECT
private slots:
    void everyCommandAndOptionIsThere();
    void textsStayLiteral_data();
    void textsStayLiteral();
    void optionLinesLineUp_data();
    void optionLinesLineUp();
    // Read from the texts the tool and the page show, not from the table.
    void optionsAreDescribedAlikeInHelpAndPage();
    void programOptionsAreDescribedAlike();
    void helpsAndPageKeepTheirBytes_data();
    void helpsAndPageKeepTheirBytes();
};

namespace {

QString helpOf(const QStringList &arguments)
{
    CliStreams streams;
    if (runCli(arguments, streams) != ExitOk)
        return QString();
    return QString::fromUtf8(streams.out);
}

// A roff line as it reads.
QString unroff(QString line)
{
    if (line.startsWith(QStringLiteral("\\&")))
        line.remove(0, 2);
    return line.replace(QStringLiteral("\\-"), QStringLiteral("-"))
            .replace(QStringLiteral("\\e"), QStringLiteral("\\"));
}

// The option names written in a text ("--seed N" gives "seed").
std::set<QString> optionNames(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("--([a-z0-9][a-z0-9-]*)"));
    std::set<QString> names;
    for (const QRegularExpressionMatch &m : name.globalMatch(text))
        names.insert(m.captured(1));
    return names;
}

// The lines of a help that describe options, by option name: "--name VALUE",
// then two spaces or ": ", then the description, whose further lines are
// indented ("--odd/--even" describes both).
std::map<QString, QString> describedOptions(const QStringList &lines)
{
    static const QRegularExpression line(
            QStringLiteral("^(--[a-z0-9-]+(?: [A-Z][A-Za-z,|]*)?(?:/--[a-z0-9-]+"
                           "(?: [A-Z][A-Za-z,|]*)?)*)(?:: | {2,})(\\S.*)$"));
    std::map<QString, QString> described;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = line.match(lines[i]);
        if (!m.hasMatch())
            continue;
        QString description = m.captured(2);
        while (i + 1 < lines.size() && lines[i + 1].startsWith(QStringLiteral("  ")))
            description += QLatin1Char('\n') + lines[++i].trimmed();
        for (const QString &name : optionNames(m.captured(1)))
            described[name] = description;
    }
    return described;
}

// The usage lines at the head of a help: the first and those indented under it.
QString usageOf(const QStringList &lines)
{
    QString usage = lines.value(0);
    for (qsizetype i = 1; i < lines.size() && lines[i].startsWith(QLatin1Char(' ')); ++i)
        usage += lines[i];
    return usage;
}

// Whether a command takes an option, asked of the command line itself: with
// a value or without one, and --help so that nothing runs.
bool takesOption(const QString &command, const QString &name)
{
    CliStreams withValue;
    if (runCli({command, QStringLiteral("--") + name + QStringLiteral("=1"),
                QStringLiteral("--help")},
               withValue) == ExitOk)
        return true;
    if (!QString::fromUtf8(withValue.err).contains(QStringLiteral("値を取りません")))
        return false;
    CliStreams without;
    return runCli({command, QStringLiteral("--") + name, QStringLiteral("--help")}, without) ==
           ExitOk;
}

} // namespace

void TestManPage::everyCommandAndOptionIsThere()
{
    const QString page = cliManPage(QStringLiteral("9.8.7"));
    QVERIFY(page.startsWith(QStringLiteral(".TH KAZUMIRU\\-CLI 1 \"\" \"Kazumiru 9.8.7\"")));
    const QStringList lines = page.split(QLatin1Char('\n'));
    QVERIFY(!cliCommands().isEmpty());
    for (const CliCommand &command : cliCommands()) {
        const QString heading = QStringLiteral(".SS ") + roffText(command.name);
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString &l) { return l.startsWith(heading); }),
                 qPrintable(command.name));
        // The help text the command shows, line by line.
        for (const QString &line : command.help.trimmed().split(QLatin1Char('\n')))
            QVERIFY2(lines.contains(roffText(line)), qPrintable(line));
        for (const QCommandLineOption &option : command.options)
            for (const QString &name : option.names())
                QVERIFY2(page.contains(roffText(QStringLiteral("--") + name)), qPrintable(name));
    }
    for (const char *section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS",
                                ".SH EXIT STATUS", ".SH SEE ALSO"})
        QVERIFY2(lines.contains(QString::fromLatin1(section)), section);
}

void TestManPage::textsStayLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("roff");
    QTest::newRow("plain") << "当選チェック"
                           << "当選チェック";
    QTest::newRow("option") << "--reverse  逆順"
                            << "\\-\\-reverse  逆順";
    QTest::newRow("backslash") << "C:\\data"
                               << "C:\\edata";
    QTest::newRow("leading dot") << ".csv を書く"
                                 << "\\&.csv を書く";
    QTest::newRow("leading quote") << "'x' と"
                                   << "\\&'x' と";
    QTest::newRow("second line") << "a\n.b"
                                 << "a\n\\&.b";
}

void TestManPage::textsStayLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, roff);
    QCOMPARE(roffText(text), roff);
}

void TestManPage::optionLinesLineUp_data()
{
    QTest::addColumn<QList<QCommandLineOption>>("options");
    QTest::addColumn<qsizetype>("column");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("paragraphs");
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("乱数の種"),
                                  QStringLiteral("N"));
    const QCommandLineOption odd(QStringLiteral("odd"), QStringLiteral("奇数/偶数"));
    const QCommandLineOption even(QStringLiteral("even"), QStringLiteral("奇数/偶数"));
    const QCommandLineOption told(QStringLiteral("from"), QString(), QStringLiteral("N"));
    const QCommandLineOption wide(QStringLiteral("guarantee"), QStringLiteral("保証\n続き"),
                                  QStringLiteral("TifM"));
    QTest::newRow("two spaces past the name")
            << QList<QCommandLineOption>{seed} << qsizetype(0) << "--seed N  乱数の種\n"
            << "--seed N: 乱数の種\n";
    QTest::newRow("in the column") << QList<QCommandLineOption>{seed, odd, even} << qsizetype(14)
                                   << "--seed N      乱数の種\n--odd/--even  奇数/偶数\n"
                                   << "--seed N: 乱数の種\n--odd/--even: 奇数/偶数\n";
    QTest::newRow("wider than the column, further lines under the column")
            << QList<QCommandLineOption>{wide, seed} << qsizetype(14)
            << "--guarantee TifM  保証\n              続き\n--seed N      乱数の種\n"
            << "--guarantee TifM: 保証\n続き\n--seed N: 乱数の種\n";
    QTest::newRow("told by the help's text, no line")
            << QList<QCommandLineOption>{told, seed} << qsizetype(0) << "--seed N  乱数の種\n"
            << "--seed N: 乱数の種\n";
    QTest::newRow("the same description apart is two lines")
            << QList<QCommandLineOption>{odd, seed, even} << qsizetype(0)
            << "--odd  奇数/偶数\n--seed N  乱数の種\n--even  奇数/偶数\n"
            << "--odd: 奇数/偶数\n--seed N: 乱数の種\n--even: 奇数/偶数\n";
    QTest::newRow("short names left out")
            << QList<QCommandLineOption>{QCommandLineOption(
                       QStringList{QStringLiteral("h"), QStringLiteral("help")},
                       QStringLiteral("この説明"))}
            << qsizetype(11) << "--help     この説明\n"
            << "--help: この説明\n";
}

void TestManPage::optionLinesLineUp()
{
    QFETCH(QList<QCommandLineOption>, options);
    QFETCH(qsizetype, column);
    QFETCH(QString, lines);
    QFETCH(QString, paragraphs);
    QCOMPARE(optionLines(options, column), lines);
    QCOMPARE(optionParagraphs(options), paragraphs);
}

void TestManPage::optionsAreDescribedAlikeInHelpAndPage()
{
    // The commands, from the overview.
    const QString overview = helpOf({QStringLiteral("--help")});
    QStringList commands;
    bool inList = false;
    for (const QString &line : overview.split(QLatin1Char('\n'))) {
        if (line == QStringLiteral("COMMAND:"))
            inList = true;
        else if (line.isEmpty())
            inList = false;
        else if (inList && line.startsWith(QStringLiteral("  ")) && line[2] != QLatin1Char(' '))
            commands << line.mid(2).section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(commands.size(), cliCommands().size());

    // The options the help's text tells in its own words and not on a line of their own.
    const std::set<std::pair<QString, QString>> toldInWords = {
            {QStringLiteral("stats"), QStringLiteral("window")},
            {QStringLiteral("paste"), QStringLiteral("row")},
            {QStringLiteral("fairness"), QStringLiteral("window")},
            {QStringLiteral("fairness"), QStringLiteral("report")},
            {QStringLiteral("fairness"), QStringLiteral("seed")},
            {QStringLiteral("backtest"), QStringLiteral("sheet")},
            {QStringLiteral("backtest"), QStringLiteral("from")},
            {QStringLiteral("backtest"), QStringLiteral("seed")},
    };

    const QStringList page = cliManPage(QStringLiteral("1.0")).split(QLatin1Char('\n'));
    for (const QString &command : commands) {
        const QString help = helpOf({command, QStringLiteral("--help")});
        QVERIFY2(!help.isEmpty(), qPrintable(command));
        const QStringList helpLines = help.trimmed().split(QLatin1Char('\n'));

        // The command's section of the page: its help as it reads, and its list of options.
        const QString heading = QStringLiteral(".SS ") + roffText(command);
        qsizetype at = 0;
        while (at < page.size() && page[at] != heading &&
               !page[at].startsWith(heading + QLatin1Char(' ')))
            ++at;
        QVERIFY2(at < page.size(), qPrintable(command));
        QStringList shown;
        QString listed;
        bool inBlock = false;
        for (++at; at < page.size() && !page[at].startsWith(QStringLiteral(".SS ")) &&
                   !page[at].startsWith(QStringLiteral(".SH "));
             ++at) {
            if (page[at] == QStringLiteral(".nf"))
                inBlock = true;
            else if (page[at] == QStringLiteral(".fi"))
                inBlock = false;
            else if (inBlock)
                shown << unroff(page[at]);
            else if (page[at].startsWith(QStringLiteral("オプション: ")))
                listed = unroff(page[at]);
        }
        QCOMPARE(shown, helpLines);

        // Every option the usage names is taken, and the page lists the same.
        const std::set<QString> names = optionNames(usageOf(helpLines));
        QCOMPARE(optionNames(listed), names);
        const std::map<QString, QString> inHelp = describedOptions(helpLines);
        const std::map<QString, QString> onPage = describedOptions(shown);
        for (const QString &name : names) {
            const QString what = command + QStringLiteral(" --") + name;
            QVERIFY2(takesOption(command, name), qPrintable(what));
            const bool inWords = toldInWords.count({command, name}) > 0;
            QVERIFY2(inHelp.count(name) == (inWords ? 0 : 1), qPrintable(what));
            QVERIFY2(onPage.count(name) == inHelp.count(name), qPrintable(what));
            if (!inWords)
                QCOMPARE(onPage.at(name), inHelp.at(name));
        }
        // Nothing is described that the command does not take.
        for (const auto &[name, description] : inHelp)
            QVERIFY2(names.count(name), qPrintable(command + QStringLiteral(" --") + name));
    }
    QVERIFY(!takesOption(QStringLiteral("check"), QStringLiteral("nosuch")));
}

void TestManPage::programOptionsAreDescribedAlike()
{
    const QString overview = helpOf({QStringLiteral("--help")});
    QStringList optionLines;
    QString dirLine;
    for (const QString &line : overview.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("  --")))
            optionLines << line.mid(2);
        if (line.startsWith(QStringLiteral("DIR は ")))
            dirLine = line;
    }
    const std::map<QString, QString> inHelp = describedOptions(optionLines);
    QCOMPARE(inHelp.size(), size_t(3));

    // The page's options: a heading after .TP, then the description.
    const QStringList page = cliManPage(QStringLiteral("1.0")).split(QLatin1Char('\n'));
    const qsizetype from = page.indexOf(QStringLiteral(".SH OPTIONS"));
    QVERIFY(from >= 0);
    std::map<QString, QString> onPage;
    for (qsizetype i = from + 1; i + 2 < page.size() && !page[i].startsWith(QStringLiteral(".SH "));
         ++i) {
        if (page[i] != QStringLiteral(".TP"))
            continue;
        for (const QString &name : optionNames(unroff(page[i + 1])))
            onPage[name] = unroff(page[i + 2]);
    }
    const std::set<QString> usage = optionNames(overview.section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(usage, std::set<QString>{QStringLiteral("dir")});
    QCOMPARE(onPage.size(), inHelp.size() + usage.size());
    for (const auto &[name, description] : inHelp)
        QCOMPARE(onPage[name], description);
    // --dir is told with the command line of the overview.
    QCOMPARE(dirLine,
             QStringLiteral("DIR は ") + onPage[QStringLiteral("dir")] + QStringLiteral("。"));
    // -h is --help.
    QVERIFY(page.contains(QStringLiteral(".BR \\-h \", \" \\-\\-help")));
}

void TestManPage::helpsAndPageKeepTheirBytes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("golden");
    QTest::newRow("overview") << QStringList{QStringLiteral("--help")} << "cli/help.txt";
    for (const char *command :
         {"check", "generate", "stats", "validate", "order", "paste", "lint", "import", "summary",
          "fairness", "wheel", "wins", "backtest", "purchase"})
        QTest::newRow(command) << QStringList{QString::fromLatin1(command),
                                              QStringLiteral("--help")}
                               << QStringLiteral("cli/help_%1.txt").arg(QLatin1String(command));
    QTest::newRow("manual page") << QStringList() << "cli/kazumiru-cli.1";
}

void TestManPage::helpsAndPageKeepTheirBytes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, golden);
    const QByteArray expected = readBytes(dataPath(golden));
    QVERIFY(!expected.isEmpty());
    if (args.isEmpty()) {
        QCOMPARE(cliManPage(QStringLiteral("9.8.7")).toUtf8(), expected);
        return;
    }
    CliStreams streams;
    QCOMPARE(runCli(args, streams), int(ExitOk));
    QCOMPARE(streams.out, expected);
    // The same texts for a Shift-JIS terminal.
    CliStreams sjis;
    sjis.utf8Terminal = false;
    QCOMPARE(runCli(args, sjis), int(ExitOk));
    QCOMPARE(sjis.out, forPeople(QString::fromUtf8(expected), false));
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
