#include "base/errortext.h"
#include "base/filewrite.h"
#include "base/manual.h"
#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/dialog.h"
#include "models/form1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtTest>

#include <cerrno>

using namespace kz;

namespace {

const QString kIni = QStringLiteral("Kazumiru.ini");

QStringList texts(const Dialog &dialog)
{
    return {dialog.Text1, dialog.Text2, dialog.Text3, dialog.Text4};
}

void setTexts(Dialog &dialog, const QStringList &values)
{
    dialog.Text1 = values.value(0);
    dialog.Text2 = values.value(1);
    dialog.Text3 = values.value(2);
    dialog.Text4 = values.value(3);
}

QStringList mainSettings(const Form1 &form)
{
    return {form.editdir, form.datadir, form.calcdir, form.browsdir};
}

// What a test saw when the dialog was on the screen.
struct Seen
{
    QStringList texts;
    int selected = -2;
    bool loaded = false;
    bool visible = false;
    bool escCancels = false;
    QString mydir;
    QString folder;
    QList<FakePlatform::Box> boxesBefore; // boxes shown before the dialog
};

Seen look(const Dialog &dialog, const FakePlatform &platform)
{
    return Seen{texts(dialog),
                dialog.Option1.selected(),
                dialog.loaded,
                dialog.visible,
                dialog.CancelButtonCancel,
                dialog.mydir,
                dialog.Dir1.path,
                platform.boxes};
}

// A started main window in a fresh working folder, its settings file holding values.
struct Setup : FormFixture
{
    explicit Setup(const QStringList &values = {})
        : FormFixture(BeforeStart{})
    {
        writeBytes(dir.file(kIni), settingsBytes(values));
        started = form.Form_Load();
        fake.clearRecords();
    }
    bool started = false;

    // Opens the dialog with "設定登録" and lets script play the user.
    Seen open(const std::function<void(Dialog &)> &script)
    {
        Seen seen;
        fake.dialogScript = [&](Dialog &dialog) {
            seen = look(dialog, fake);
            script(dialog);
        };
        form.MnuKtoroku_Click();
        fake.dialogScript = nullptr;
        return seen;
    }
};

} // namespace

class TestDialog : public QObject
{
    Q_OBJECT
private slots:
    void loadFillsTheBoxes_data();
    void loadFillsTheBoxes();
    void firstStartThenOk();
    void okReportsAMissingFileThenWritesIt();
    void valuesSurviveOk_data();
    void valuesSurviveOk();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void failedOkKeepsTheDialogHidden_data();
    void failedOkKeepsTheDialogHidden();
    void okOnAFullDiskKeepsTheFile();
    void selectedRowReceivesTheFolder_data();
    void selectedRowReceivesTheFolder();
    void driveChangeMovesTheFolderList();
    void vanishedFolderOrDriveChangesNothing_data();
    void vanishedFolderOrDriveChangesNothing();
    void linkStartsTheBrowser_data();
    void linkStartsTheBrowser();
    void linkShowsTheManualAddress();
    void folderListShowsParentsAndSubFolders();
    void folderListOfTheRoot();
    void drivesStartWithTheRoot();
};

void TestDialog::loadFillsTheBoxes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("written form")
            << settingsBytes({"/usr/bin/ed", "/home/u/data ", "/usr/bin/calc", "/usr/bin/web"})
            << false << QStringList{"/usr/bin/ed", "/home/u/data ", "/usr/bin/calc", "/usr/bin/web"}
            << QStringList{};
    QTest::newRow("header only") << QByteArray("[ Kazumiru の環境ﾌｧｲﾙ ]\r\n") << false
                                 << QStringList{"", "", "", ""} << QStringList{};
    QTest::newRow("positions, not keys")
            << QByteArray("h\rYour browser=B\rno equals\ra=b=c\rYour editor=E\r") << false
            << QStringList{"B", "no equals", "b=c", "E"} << QStringList{};
    QTest::newRow("shift-jis value")
            << encodeFileText(QStringLiteral("h\r\nYour editor=/opt/ｴﾃﾞｨﾀ/edit\r\n")) << false
            << QStringList{QStringLiteral("/opt/ｴﾃﾞｨﾀ/edit"), "", "", ""} << QStringList{};
    QTest::newRow("missing") << QByteArray() << false << QStringList{"", "", "", ""}
                             << QStringList{withFile(errorText(OsError::FileNotFound))};
    QTest::newRow("folder in its place") << QByteArray() << true << QStringList{"", "", "", ""}
                                         << QStringList{withFile(errorText(OsError::IsADirectory))};
}

void TestDialog::loadFillsTheBoxes()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, folderInstead);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, boxes);
    const QStringList old{"/old/editor", "/old/data", "/old/calc", "/old/browser"};
    Setup s(old);
    QVERIFY(s.started);
    QFile::remove(s.dir.file(kIni));
    if (folderInstead)
        QVERIFY(QDir(s.dir.path()).mkdir(kIni));
    else if (!file.isNull())
        QVERIFY(writeBytes(s.dir.file(kIni), file));

    const Seen seen = s.open([](Dialog &dialog) { dialog.CancelButton_Click(); });
    QCOMPARE(s.fake.dialogsShown, 1);
    QCOMPARE(seen.texts, expected);
    QStringList boxTexts;
    for (const FakePlatform::Box &box : seen.boxesBefore) {
        boxTexts << box.text;
        QCOMPARE(box.style, int(MsgOkOnly));
    }
    QCOMPARE(boxTexts, namingFile(boxes, s.dir.file(kIni)));
    QCOMPARE(seen.selected, -1);
    QVERIFY(seen.loaded && seen.visible && seen.escCancels);
    QCOMPARE(seen.mydir, s.form.startdir);
    QCOMPARE(seen.folder, QDir::cleanPath(s.form.startdir));
    // The main window's own settings are not touched by the dialog.
    QCOMPARE(mainSettings(s.form), old);
    QCOMPARE(s.fake.boxes.size(), boxes.size());
}

void TestDialog::firstStartThenOk()
{
    FormFixture env{FormFixture::BeforeStart{}};
    FakePlatform &platform = env.fake;
    Form1 &form = env.form;
    QVERIFY(form.Form_Load()); // the first start makes the file
    platform.clearRecords();

    Seen seen;
    platform.dialogScript = [&](Dialog &dialog) {
        seen = look(dialog, platform);
        setTexts(dialog, {"/usr/bin/vi", "/srv/lotto", "/usr/bin/sc", "/usr/bin/lynx"});
        dialog.OKButton_Click();
    };
    form.MnuKtoroku_Click();
    QCOMPARE(seen.texts, (QStringList{"", "", "", ""}));
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(readBytes(env.dir.file(kIni)),
             QByteArray("[ Kazumiru \x82\xcc\x8a\xc2\x8b\xab\xcc\xa7\xb2\xd9 ]\r\n"
                        "Your editor=/usr/bin/vi\r\nYour data dirctory=/srv/lotto\r\n"
                        "Your calcsoft=/usr/bin/sc\r\nYour browser=/usr/bin/lynx\r\n"));
    // OK unloads the dialog; the window goes on with its old settings.
    QCOMPARE(form.settingsDialog(), nullptr);
    QCOMPARE(mainSettings(form), (QStringList{"", "", "", ""}));

    // The next start takes the new ones.
    FormFixture next{env, FormFixture::BeforeStart{}};
    QVERIFY(next.form.Form_Load());
    QCOMPARE(mainSettings(next.form),
             (QStringList{"/usr/bin/vi", "/srv/lotto", "/usr/bin/sc", "/usr/bin/lynx"}));
}

void TestDialog::okReportsAMissingFileThenWritesIt()
{
    Setup s({"/e", "/d", "/c", "/b"});
    s.open([&](Dialog &dialog) {
        QVERIFY(QFile::remove(s.dir.file(kIni)));
        dialog.Text3 = QStringLiteral("/usr/bin/sc");
        dialog.OKButton_Click();
    });
    QCOMPARE(s.fake.boxTexts(), namingFile({withFile(QStringLiteral("ファイルが見つかりません。"))},
                                           s.dir.file(kIni)));
    QCOMPARE(s.fake.boxes[0].style, int(MsgOkOnly));
    QCOMPARE(readBytes(s.dir.file(kIni)), settingsBytes({"/e", "/d", "/usr/bin/sc", "/b"}));
    QCOMPARE(s.form.settingsDialog(), nullptr);
}

void TestDialog::valuesSurviveOk_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("empty") << QStringList{"", "", "", ""};
    QTest::newRow("spaces kept") << QStringList{" /a b/ed ", "/d  ", "  ", "/x y/web"};
    QTest::newRow("equals signs") << QStringList{"/e=1", "==", "a=b=c", "="};
    QTest::newRow("japanese") << QStringList{
            QStringLiteral("/ホーム/エディタ"), QStringLiteral("/データ"),
            QStringLiteral("/ｿﾌﾄ/表計算"), QStringLiteral("/閲覧")};
    QTest::newRow("beyond shift-jis") << QStringList{QStringLiteral("/home/😀/ed"), "", "", ""};
}

void TestDialog::valuesSurviveOk()
{
    QFETCH(QStringList, values);
    Setup s({"/old"});
    s.open([&](Dialog &dialog) {
        setTexts(dialog, values);
        dialog.OKButton_Click();
    });
    QVERIFY(s.fake.boxes.isEmpty());
    QCOMPARE(s.form.settingsDialog(), nullptr);
    const Seen again = s.open([](Dialog &dialog) { dialog.CancelButton_Click(); });
    QCOMPARE(again.texts, values);
    QCOMPARE(mainSettings(s.form), (QStringList{"/old", "", "", ""}));
}

void TestDialog::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("cancel button (and Esc)") << 0;
    QTest::newRow("close box") << 1;
}

void TestDialog::closingWithoutOkWritesNothing()
{
    QFETCH(int, way);
    const QStringList values{"/e", "/d", "/c", "/b"};
    Setup s(values);
    const QByteArray before = readBytes(s.dir.file(kIni));
    bool escCancelsAfter = true;
    s.open([&](Dialog &dialog) {
        setTexts(dialog, {"/changed", "/changed", "/changed", "/changed"});
        dialog.Option1.select(2);
        if (way == 0)
            dialog.CancelButton_Click();
        else
            dialog.Form_QueryUnload();
        escCancelsAfter = dialog.CancelButtonCancel;
    });
    QVERIFY(!escCancelsAfter);
    QCOMPARE(readBytes(s.dir.file(kIni)), before);
    QCOMPARE(s.form.settingsDialog(), nullptr);
    QVERIFY(s.fake.boxes.isEmpty());
    // Opened again, the dialog reads the file anew.
    const Seen again = s.open([](Dialog &dialog) { dialog.CancelButton_Click(); });
    QCOMPARE(again.texts, values);
    QCOMPARE(again.selected, -1);
}

void TestDialog::failedOkKeepsTheDialogHidden_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QStringList>("boxes");
    const QString missing = QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("folder in the file's place")
            << false << QStringList{withFile(errorText(OsError::IsADirectory))};
    // No file to replace is reported first, then the failed writing.
    QTest::newRow("start-up folder gone")
            << true << QStringList{withFile(missing), withFile(errorText(OsError::PathNotFound))};
}

void TestDialog::failedOkKeepsTheDialogHidden()
{
    QFETCH(bool, folderGone);
    QFETCH(QStringList, boxes);
    Setup s({"/old"});
    const QString gone = s.dir.file(QStringLiteral("gone"));
    QString iniPath = s.dir.file(kIni);
    if (folderGone) {
        s.form.startdir = gone;
        iniPath = QDir(gone).filePath(kIni);
    } else {
        QVERIFY(QFile::remove(iniPath));
        QVERIFY(QDir(s.dir.path()).mkdir(kIni));
    }
    const QStringList typed{"/new/e", "/new/d", "/new/c", "/new/b"};
    bool visibleAfter = true;
    s.open([&](Dialog &dialog) {
        s.fake.clearRecords(); // the box of the failed reading
        setTexts(dialog, typed);
        dialog.Option1.select(1);
        dialog.OKButton_Click();
        visibleAfter = dialog.visible;
    });
    QCOMPARE(s.fake.boxTexts(), namingFile(boxes, iniPath));
    for (const FakePlatform::Box &box : s.fake.boxes)
        QCOMPARE(box.style, int(MsgOkOnly));
    QVERIFY(!visibleAfter);
    QVERIFY(s.form.settingsDialog());
    QVERIFY(s.form.settingsDialog()->loaded);

    // "設定登録" shows it again as it was left, without reading the file.
    s.fake.clearRecords();
    if (folderGone)
        QVERIFY(QDir().mkpath(gone));
    else
        QVERIFY(QDir(s.dir.path()).rmdir(kIni));
    const Seen again = s.open([](Dialog &dialog) { dialog.OKButton_Click(); });
    QCOMPARE(again.texts, typed);
    QCOMPARE(again.selected, 1);
    QVERIFY(again.visible);
    // The file is still missing: said so, then written.
    QCOMPARE(s.fake.boxTexts(),
             namingFile({withFile(QStringLiteral("ファイルが見つかりません。"))}, iniPath));
    QCOMPARE(readBytes(iniPath), settingsBytes(typed));
    QCOMPARE(s.form.settingsDialog(), nullptr);
    QCOMPARE(mainSettings(s.form), (QStringList{"/old", "", "", ""}));
}

void TestDialog::okOnAFullDiskKeepsTheFile()
{
    Setup s({"/old"});
    const QString iniPath = s.dir.file(kIni);
    const QByteArray before = readBytes(iniPath);
    QVERIFY(!before.isEmpty());
    bool visibleAfter = true;
    {
        // Every byte refused, as by a disk with no room left.
        ScopedFileWriteCalls full(FileWriteCalls{[](int, const char *, qint64) -> qint64 {
                                                     errno = ENOSPC;
                                                     return -1;
                                                 },
                                                 {}});
        s.open([&](Dialog &dialog) {
            setTexts(dialog, {"/new/e", "/new/d", "/new/c", "/new/b"});
            dialog.OKButton_Click();
            visibleAfter = dialog.visible;
        });
    }
    QCOMPARE(s.fake.boxTexts(),
             namingFile({withFile(QStringLiteral("ディスクの空き容量が足りません。"))}, iniPath));
    QVERIFY(!visibleAfter);
    QCOMPARE(readBytes(iniPath), before);
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(kIni),
             QStringList{kIni});
}

void TestDialog::selectedRowReceivesTheFolder_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("none") << -1;
    QTest::newRow("editor") << 0;
    QTest::newRow("data directory") << 1;
    QTest::newRow("spreadsheet") << 2;
    QTest::newRow("browser") << 3;
}

void TestDialog::selectedRowReceivesTheFolder()
{
    QFETCH(int, option);
    const QStringList values{"/e", "/d", "/c", "/b"};
    Setup s(values);
    const QString folder = s.dir.file(QStringLiteral("my folder"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    QStringList after;
    QString listFolder;
    s.open([&](Dialog &dialog) {
        dialog.Option1.select(option);
        // Given with a trailing separator and a step up: the row gets the folder alone.
        dialog.Dir1_Change(folder + QStringLiteral("/inner/../"));
        after = texts(dialog);
        listFolder = dialog.Dir1.path;
        dialog.CancelButton_Click();
    });
    QStringList expected = values;
    if (option >= 0)
        expected[option] = QDir::toNativeSeparators(folder);
    QCOMPARE(after, expected);
    QCOMPARE(listFolder, folder);
    QVERIFY(s.fake.boxes.isEmpty());
}

void TestDialog::driveChangeMovesTheFolderList()
{
    Setup s;
    const QString a = s.dir.file(QStringLiteral("volA"));
    const QString b = s.dir.file(QStringLiteral("volB"));
    QVERIFY(QDir().mkpath(a + QStringLiteral("/inner")));
    QVERIFY(QDir().mkpath(b));
    s.open([&](Dialog &dialog) {
        dialog.Drive1.list = {a, b};
        dialog.Dir1_Change(a + QStringLiteral("/inner"));
        QCOMPARE(dialog.Drive1.drive, a);
        QCOMPARE(dialog.Text1, QString()); // no row selected yet

        dialog.Option1.select(3);
        dialog.Drive1_Change(b);
        QCOMPARE(dialog.Drive1.drive, b);
        QCOMPARE(dialog.Dir1.path, b);
        QCOMPARE(dialog.Text4, QDir::toNativeSeparators(b));

        // Back on the first drive the list returns to that drive's current folder.
        dialog.Drive1_Change(a);
        QCOMPARE(dialog.Drive1.drive, a);
        QCOMPARE(dialog.Dir1.path, a + QStringLiteral("/inner"));
        QCOMPARE(dialog.Text4, QDir::toNativeSeparators(a + QStringLiteral("/inner")));

        // A current folder that has gone gives way to the drive's root.
        QVERIFY(QDir(a).rmdir(QStringLiteral("inner")));
        dialog.Drive1_Change(b);
        dialog.Drive1_Change(a);
        QCOMPARE(dialog.Dir1.path, a);
        dialog.CancelButton_Click();
    });
    QVERIFY(s.fake.boxes.isEmpty());
}

void TestDialog::vanishedFolderOrDriveChangesNothing_data()
{
    QTest::addColumn<bool>("drive");
    QTest::newRow("folder") << false;
    QTest::newRow("drive") << true;
}

void TestDialog::vanishedFolderOrDriveChangesNothing()
{
    QFETCH(bool, drive);
    Setup s({"/e", "/d", "/c", "/b"});
    const QString here = s.dir.file(QStringLiteral("here"));
    const QString gone = s.dir.file(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(here));
    QStringList after;
    QString listFolder, listDrive;
    s.open([&](Dialog &dialog) {
        dialog.Drive1.list = {here, gone};
        dialog.Dir1_Change(here);
        dialog.Option1.select(0);
        if (drive)
            dialog.Drive1_Change(gone);
        else
            dialog.Dir1_Change(gone);
        after = texts(dialog);
        listFolder = dialog.Dir1.path;
        listDrive = dialog.Drive1.drive;
        dialog.CancelButton_Click();
    });
    QCOMPARE(s.fake.boxTexts(),
             QStringList{errorText(OsError::PathNotFound, QDir::toNativeSeparators(gone))});
    QCOMPARE(s.fake.boxes[0].style, int(MsgOkOnly));
    QCOMPARE(after, (QStringList{"/e", "/d", "/c", "/b"}));
    QCOMPARE(listFolder, here);
    QCOMPARE(listDrive, here);
}

void TestDialog::linkStartsTheBrowser_data()
{
    QTest::addColumn<QString>("browser");
    QTest::addColumn<bool>("fails");
    QTest::newRow("default browser") << QString() << false;
    QTest::newRow("own browser, spaces in its path") << "/opt/Web Browser/browse --new" << false;
    QTest::newRow("default browser fails") << QString() << true;
    QTest::newRow("own browser fails") << "/no/such/browser" << true;
}

void TestDialog::linkStartsTheBrowser()
{
    QFETCH(QString, browser);
    QFETCH(bool, fails);
    Setup s({"/e", "/d", "/c", browser});
    QCOMPARE(s.form.browsdir, browser);
    if (fails)
        s.fake.nextStart = StartResult{false, QStringLiteral("プログラムを起動できません。")};
    bool stillVisible = false;
    s.open([&](Dialog &dialog) {
        // The link uses the browser read at start-up, not the box.
        dialog.Text4 = QStringLiteral("/usr/bin/typed-browser");
        dialog.Label11_Click();
        stillVisible = dialog.visible;
        dialog.CancelButton_Click();
    });
    QVERIFY(stillVisible);
    QCOMPARE(s.fake.starts.size(), 1);
    // One argument, never split at spaces, never through a shell.
    QCOMPARE(s.fake.starts[0].program, browser);
    QCOMPARE(s.fake.starts[0].arguments, QStringList{Dialog::homepageAddress()});
    if (fails) {
        QCOMPARE(s.fake.boxTexts(), QStringList{QStringLiteral("プログラムを起動できません。")});
        QCOMPARE(s.fake.boxes[0].style, int(MsgOkOnly));
    } else {
        QVERIFY(s.fake.boxes.isEmpty());
    }
}

void TestDialog::linkShowsTheManualAddress()
{
    const QString address = Dialog::homepageAddress();
    const QUrl url(address);
    // The test runs from a build tree, where no manual is installed: the link
    // leads to the project's page, never to a file of the build tree.
    QCOMPARE(address, QString::fromLatin1(kProjectHomepage));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // Shown without its scheme.
    QCOMPARE(Dialog::homepageCaption(), QStringLiteral("github.com/kazumiru/kazumiru"));
}

void TestDialog::folderListShowsParentsAndSubFolders()
{
    QTemporaryDir tmp;
    const QString top = QDir::cleanPath(tmp.path()) + QStringLiteral("/top");
    for (const char *sub : {"gamma", "alpha", "Beta", ".hidden"})
        QVERIFY(QDir().mkpath(top + QLatin1Char('/') + QLatin1String(sub)));
    QVERIFY(writeBytes(top + QStringLiteral("/file.txt"), "x"));

    const QVector<FolderEntry> entries = folderEntries(top + QStringLiteral("/"));
    const QStringList parts = top.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const int open = int(parts.size()) + 1; // the root and each part
    QCOMPARE(entries.size(), open + 3);
    QCOMPARE(entries[0], (FolderEntry{QStringLiteral("/"), QStringLiteral("/"), 0, true}));
    QString path;
    for (int i = 1; i < open; ++i) {
        path += QLatin1Char('/') + parts[i - 1];
        QCOMPARE(entries[i], (FolderEntry{path, parts[i - 1], i, true}));
    }
    QCOMPARE(entries[open - 1].path, top);
    const QStringList subs{"alpha", "Beta", "gamma"};
    for (int i = 0; i < subs.size(); ++i)
        QCOMPARE(entries[open + i],
                 (FolderEntry{top + QLatin1Char('/') + subs[i], subs[i], open, false}));
}

void TestDialog::folderListOfTheRoot()
{
    const QVector<FolderEntry> entries = folderEntries(QStringLiteral("/"));
    QVERIFY(entries.size() > 1);
    QCOMPARE(entries[0], (FolderEntry{QStringLiteral("/"), QStringLiteral("/"), 0, true}));
    for (int i = 1; i < entries.size(); ++i) {
        QCOMPARE(entries[i].depth, 1);
        QVERIFY(!entries[i].open);
        QCOMPARE(entries[i].path, QLatin1Char('/') + entries[i].name);
        QVERIFY(QFileInfo(entries[i].path).isDir());
    }
}

void TestDialog::drivesStartWithTheRoot()
{
    // Other tests running beside this one mount and unmount file systems of
    // their own, so a drive may come or go between two readings; a drive
    // listed in both readings around the check is a folder.
    const QStringList drives = Dialog::mountedDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives[0], QDir::cleanPath(QDir::rootPath()));
    QCOMPARE(QSet<QString>(drives.begin(), drives.end()).size(), drives.size());
    QStringList notFolders;
    for (const QString &drive : drives)
        notFolders << (QFileInfo(drive).isDir() ? QString() : drive);
    const QStringList later = Dialog::mountedDrives();
    for (const QString &drive : notFolders)
        QVERIFY2(drive.isEmpty() || !later.contains(drive), qPrintable(drive));

    // The folder list starts in the start-up folder, on the drive that holds it.
    Setup s;
    const QStringList before = Dialog::mountedDrives();
    Seen seen = s.open([&](Dialog &dialog) {
        const QStringList after = Dialog::mountedDrives();
        QVERIFY(dialog.Drive1.list == after || dialog.Drive1.list == before);
        QCOMPARE(dialog.Drive1.drive, dialog.driveOf(dialog.Dir1.path));
        QVERIFY(!dialog.Drive1.drive.isEmpty());
        dialog.CancelButton_Click();
    });
    QCOMPARE(seen.folder, QDir::cleanPath(s.dir.path()));
}

QTEST_GUILESS_MAIN(TestDialog)
#include "tst_dialog.moc"
