// The Help menu (the manual, the version box) and the names that tie the
// running window to its desktop entry.
#include "base/manual.h"
#include "gui/appidentity.h"
#include "gui/helpmenu.h"
#include "guifixture.h"
#include "testutil.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace kz;

namespace {

// The value of a key of the [Desktop Entry] group of the installed entry.
QString desktopEntryValue(const QString &key)
{
    QFile file(QStringLiteral(KZ_FIXTURES "/../../packaging/") +
               QString::fromLatin1(kDesktopFileName) + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no desktop entry>");
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

} // namespace

class TestHelpMenu : public QObject
{
    Q_OBJECT
private slots:
    void helpMenuStandsLast();
    void manualOpensWhatWasFound_data();
    void manualOpensWhatWasFound();
    void versionBoxNamesVersionLicenceAndSources();
    void desktopEntryMatchesTheWindow_data();
    void desktopEntryMatchesTheWindow();
};

void TestHelpMenu::helpMenuStandsLast()
{
    GuiFixture fx;
    QVERIFY(fx.start());
    const QList<QAction *> top = fx.window->menuBar()->actions();
    QVERIFY(!top.isEmpty());
    QMenu *help = top.last()->menu();
    QVERIFY(help);
    QCOMPARE(help->objectName(), QStringLiteral("MnuHelp"));
    QStringList captions;
    for (QAction *act : help->actions())
        if (!act->isSeparator())
            captions << act->text();
    QCOMPARE(captions,
             QStringList({QStringLiteral("マニュアル"), QStringLiteral("バージョン情報")}));

    // The version item answers with one box (after those of a first start).
    fx.fake.boxes.clear();
    fx.window->action(QStringLiteral("MnuVersion"))->trigger();
    settle(*fx.window);
    QCOMPARE(fx.fake.boxTexts(), QStringList{aboutText()});
}

void TestHelpMenu::manualOpensWhatWasFound_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened"); // empty: nothing found, a box instead
    QTest::addColumn<bool>("openFails");

    QTest::newRow("installed") << QStringList{"share/doc/kazumiru/README.md"}
                               << "share/doc/kazumiru/README.md" << false;
    QTest::newRow("beside the program") << QStringList{"bin/README.md"} << "bin/README.md" << false;
    QTest::newRow("none") << QStringList{} << "" << false;
    QTest::newRow("found, the desktop cannot open it")
            << QStringList{"bin/README.md"} << "bin/README.md" << true;
}

void TestHelpMenu::manualOpensWhatWasFound()
{
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    QFETCH(bool, openFails);
    WorkDir dir;
    const QString root = dir.file(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/bin")));
    for (const QString &f : files) {
        QVERIFY(QDir().mkpath(QFileInfo(root + QLatin1Char('/') + f).absolutePath()));
        QVERIFY(writeBytes(root + QLatin1Char('/') + f, "# manual\n"));
    }
    FakePlatform platform;
    if (openFails)
        platform.nextStart = StartResult{false, QStringLiteral("開けません。")};
    openManual(platform, root + QStringLiteral("/bin"));
    if (opened.isEmpty()) {
        QVERIFY(platform.starts.isEmpty());
        QCOMPARE(platform.boxes.size(), 1);
        QCOMPARE(platform.boxes[0].style, int(MsgExclamation));
        // The box names both places it looked.
        const QString text = platform.boxes[0].text;
        QVERIFY2(text.contains(root + QStringLiteral("/share/doc/kazumiru/README.md")),
                 qPrintable(text));
        QVERIFY2(text.contains(root + QStringLiteral("/bin/README.md")), qPrintable(text));
        return;
    }
    QCOMPARE(platform.starts.size(), 1);
    QCOMPARE(platform.starts[0].program, QString());
    QCOMPARE(platform.starts[0].arguments, QStringList{root + QLatin1Char('/') + opened});
    QCOMPARE(platform.boxTexts(),
             openFails ? QStringList{QStringLiteral("開けません。")} : QStringList());
}

void TestHelpMenu::versionBoxNamesVersionLicenceAndSources()
{
    const QString text = aboutText();
    QVERIFY(text.contains(QStringLiteral(KZ_VERSION)));
    QVERIFY(text.contains(QStringLiteral("MIT")));
    QVERIFY(text.contains(QStringLiteral("La Jolla Covering Repository")));
}

void TestHelpMenu::desktopEntryMatchesTheWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    setApplicationIdentity();
    // A taskbar matches the window's class (and on Wayland its application
    // id, the desktop file name) with the entry that started it.
    QTest::newRow("StartupWMClass") << "StartupWMClass" << QCoreApplication::applicationName();
    QTest::newRow("Exec names the program the class is made from")
            << "Exec" << QString::fromLatin1(kWindowClass);
    QTest::newRow("Icon") << "Icon" << QStringLiteral("kazumiru");
    QTest::newRow("Keywords") << "Keywords" << QStringLiteral("lottery;lotto;combination;");
}

void TestHelpMenu::desktopEntryMatchesTheWindow()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(desktopEntryValue(key), expected);
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopFileName));
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
