// The Help menu (the manual, the version box with its links), the manual's
// account of every menu, and the names that tie the running window to its
// desktop entry.
#include "base/manual.h"
#include "gui/appidentity.h"
#include "gui/helpmenu.h"
#include "guifixture.h"
#include "testutil.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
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

// A text with every space taken out, ASCII or ideographic.
QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    return text;
}

// The addresses of the links of a rich text, in order.
QStringList linksOf(const QString &html)
{
    static const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\""));
    QStringList links;
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

// The version box's text, when the box is the window shown.
QLabel *aboutLabel(QWidget *window)
{
    if (window->objectName() != QStringLiteral("AboutBox"))
        return nullptr;
    return window->findChild<QLabel *>(QStringLiteral("AboutText"));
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
    void versionBoxLinksOpenThroughThePlatform_data();
    void versionBoxLinksOpenThroughThePlatform();
    void versionBoxNamesTheSourcesAsTheReadmeDoes();
    void manualNamesEveryMenuItem();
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

    // The version item answers with its own box, over the window.
    fx.fake.boxes.clear();
    QString shown;
    QWidget *parent = nullptr;
    fx.watchdog.expect([&](QWidget *box) {
        if (QLabel *label = aboutLabel(box))
            shown = label->text();
        parent = box->parentWidget();
    });
    fx.window->action(QStringLiteral("MnuVersion"))->trigger();
    settle(*fx.window);
    QCOMPARE(fx.watchdog.expectedLeft(), 0);
    QCOMPARE(shown, aboutHtml());
    QCOMPARE(parent, fx.window.get());
    QVERIFY(fx.fake.boxTexts().isEmpty());
}

void TestHelpMenu::manualOpensWhatWasFound_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened"); // empty: nothing found, a box instead
    QTest::addColumn<bool>("openFails");

    QTest::newRow("installed") << QStringList{"share/doc/kazumiru/manual/index.html"}
                               << "share/doc/kazumiru/manual/index.html" << false;
    QTest::newRow("beside the program")
            << QStringList{"bin/manual/index.html"} << "bin/manual/index.html" << false;
    QTest::newRow("none") << QStringList{} << "" << false;
    QTest::newRow("found, the desktop cannot open it")
            << QStringList{"bin/manual/index.html"} << "bin/manual/index.html" << true;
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
        QVERIFY(writeBytes(root + QLatin1Char('/') + f, "<!DOCTYPE html>\n"));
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
        QVERIFY2(text.contains(root + QStringLiteral("/share/doc/kazumiru/manual/index.html")),
                 qPrintable(text));
        QVERIFY2(text.contains(root + QStringLiteral("/bin/manual/index.html")), qPrintable(text));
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
    const QString html = aboutHtml();
    QVERIFY(html.contains(QStringLiteral("Kazumiru バージョン ") + QStringLiteral(KZ_VERSION)));
    QVERIFY(html.contains(QStringLiteral("MIT ライセンス")));
    QVERIFY(html.contains(QStringLiteral("どの組合せも毎回の当選確率は同じです。")));
    // Each source once, the covering tables' address and the project's page
    // as links that read as the addresses themselves.
    QCOMPARE(html.count(QStringLiteral("La Jolla Covering Repository")), 1);
    QCOMPARE(html.count(QStringLiteral("Lottery designs")), 1);
    QCOMPARE(linksOf(html), QStringList({QStringLiteral("https://ccrwest.org/cover.html"),
                                         QStringLiteral("https://github.com/kazumiru/kazumiru")}));
    QVERIFY(html.contains(QStringLiteral(">https://ccrwest.org/cover.html</a>")));
    QVERIFY(html.contains(QStringLiteral(">https://github.com/kazumiru/kazumiru</a>")));
}

void TestHelpMenu::versionBoxLinksOpenThroughThePlatform_data()
{
    QTest::addColumn<int>("tabs"); // Tab presses from the text to the link
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("openFails");

    QTest::newRow("the covering tables") << 1 << "https://ccrwest.org/cover.html" << false;
    QTest::newRow("the project's page") << 2 << "https://github.com/kazumiru/kazumiru" << false;
    QTest::newRow("the desktop cannot open it") << 1 << "https://ccrwest.org/cover.html" << true;
}

void TestHelpMenu::versionBoxLinksOpenThroughThePlatform()
{
    QFETCH(int, tabs);
    QFETCH(QString, opened);
    QFETCH(bool, openFails);
    GuiFixture fx;
    QVERIFY(fx.start());
    fx.fake.clearRecords();
    if (openFails)
        fx.fake.nextStart = StartResult{false, QStringLiteral("開けません。")};
    bool answered = false;
    fx.watchdog.expect([&](QWidget *box) {
        QLabel *label = aboutLabel(box);
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
        QVERIFY(label->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
        // The box opens its links itself, through the platform.
        QVERIFY(!label->openExternalLinks());
        label->setFocus();
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(label, Qt::Key_Tab);
        QTest::keyClick(label, Qt::Key_Return);
        answered = true;
    });
    fx.window->action(QStringLiteral("MnuVersion"))->trigger();
    settle(*fx.window);
    QVERIFY(answered);
    QCOMPARE(fx.fake.starts.size(), 1);
    QCOMPARE(fx.fake.starts[0].program, QString());
    QCOMPARE(fx.fake.starts[0].arguments, QStringList{opened});
    QCOMPARE(fx.fake.boxTexts(),
             openFails ? QStringList{QStringLiteral("開けません。")} : QStringList());
}

void TestHelpMenu::versionBoxNamesTheSourcesAsTheReadmeDoes()
{
    QFile file(QStringLiteral(KZ_FIXTURES "/../../README.md"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString readme = withoutSpaces(QString::fromUtf8(file.readAll()));
    const QString html = aboutHtml();
    // The README's names and address of the sources, as it writes them.
    const QStringList names{QStringLiteral("La Jolla Covering Repository"),
                            QStringLiteral("D. Gordon"), QStringLiteral("D. Cushing"),
                            QStringLiteral("D. I. Stewart"), QStringLiteral("Lottery designs")};
    for (const QString &name : names) {
        QVERIFY2(readme.contains(withoutSpaces(name)), qPrintable(name));
        QVERIFY2(html.contains(name), qPrintable(name));
    }
    QVERIFY(readme.contains(QStringLiteral("Repository(ccrwest.org/cover.html,D.Gordon;")));
    // The box links the same host and page, and no other host for the tables.
    const QList<AboutSource> sources = wheelSizeSources();
    QCOMPARE(sources.size(), 2);
    QCOMPARE(QUrl(sources[0].address).host(), QStringLiteral("ccrwest.org"));
    QCOMPARE(QUrl(sources[0].address).path(), QStringLiteral("/cover.html"));
    QCOMPARE(sources[1].address, QString());
    QVERIFY(!html.contains(QStringLiteral("dmgordon")));
}

void TestHelpMenu::manualNamesEveryMenuItem()
{
    // The manual the package installs tells of every menu and item the bar
    // shows, by its caption.
    QFile file(QStringLiteral(KZ_FIXTURES "/../../docs/manual/index.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString manual = withoutSpaces(QString::fromUtf8(file.readAll()));
    GuiFixture fx;
    QVERIFY(fx.start());
    static const QRegularExpression marks(QStringLiteral("^◇|\\(&.\\)$|&"));
    QStringList missing;
    int captions = 0;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *act : actions) {
            if (act->isSeparator() || !act->isVisible())
                continue;
            const QString caption = withoutSpaces(act->text()).remove(marks);
            ++captions;
            if (!manual.contains(caption))
                missing << act->text();
            if (act->menu())
                walk(act->menu()->actions());
        }
    };
    walk(fx.window->menuBar()->actions());
    QVERIFY2(captions > 30, qPrintable(QString::number(captions)));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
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
