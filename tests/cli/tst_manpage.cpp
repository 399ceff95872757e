// The manual page of kazumiru-cli is made from the table --help shows: every
// command and option is in it, and its texts reach roff literally.
#include "cli/clicommand.h"
#include "cli/manpage.h"

#include <QtTest>

using namespace kz;

class TestManPage : public QObject
{
    Q_OBJECT
private slots:
    void everyCommandAndOptionIsThere();
    void textsStayLiteral_data();
    void textsStayLiteral();
};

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

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
