#include "base/errortext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "fulldisk.h"
#include "lockeddir.h"
#include "models/form1.h"
#include "settings/environmentfile.h"

#include <QFile>
#include <QtTest>

#include <optional>

using namespace kz;

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesTheEnvironmentFile();
    void startWithFileShowsNoBox();
    void settingsAreTakenByLinePosition_data();
    void settingsAreTakenByLinePosition();
    void unreadableFileIsNotOverwritten_data();
    void unreadableFileIsNotOverwritten();
    void unwritableFolderStartsWithEmptySettings_data();
    void unwritableFolderStartsWithEmptySettings();
    void hidepanelsHidesOnlyTheOptionalControls();
    void exitAsksFirst_data();
    void exitAsksFirst();
};

void TestStartup::firstStartWritesTheEnvironmentFile()
{
    FormFixture env{FormFixture::BeforeStart{}};
    QVERIFY(env.form.Form_Load());
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxes[0].text, errorText(OsError::FileNotFound));
    QCOMPARE(env.fake.boxes[0].style, int(MsgOkOnly));
    const QByteArray ini = readBytes(env.dir.file(QStringLiteral("Kazumiru.ini")));
    QCOMPARE(ini.size(), 91);
    QCOMPARE(ini,
             QByteArray("[ Kazumiru \x82\xcc\x8a\xc2\x8b\xab\xcc\xa7\xb2\xd9 ]\r\nYour editor=\r\n"
                        "Your data dirctory=\r\nYour calcsoft=\r\nYour browser=\r\n"));
    // The window shows the empty sheet with its labels and no panel.
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(10, 0), QStringLiteral("J"));
    QVERIFY(!env.form.sheethasdata());
    QVERIFY(!env.form.MSFlexGrid1.visible());
    QVERIFY(!env.form.Label2.visible);
}

void TestStartup::startWithFileShowsNoBox()
{
    FormFixture first{FormFixture::BeforeStart{}};
    QVERIFY(first.form.Form_Load());
    FormFixture env{first, FormFixture::BeforeStart{}};
    QVERIFY(env.form.Form_Load());
    QVERIFY(env.fake.boxes.isEmpty());
    QCOMPARE(env.form.Label4.caption, QString());
    QCOMPARE(env.form.Text1.text, QStringLiteral("簡易メモ\r\n"));
}

void TestStartup::settingsAreTakenByLinePosition_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("written form")
            << QByteArray("[x]\r\nYour editor=/usr/bin/ed\r\nYour data dirctory=/d \r\n"
                          "Your calcsoft=c\r\nYour browser=b\r\n")
            << QStringList{"/usr/bin/ed", "/d ", "c", "b"};
    QTest::newRow("header only") << QByteArray("[ Kazumiru ]\r\n") << QStringList{"", "", "", ""};
    QTest::newRow("keys swapped") << QByteArray("h\r\nYour data dirctory=D\r\nYour editor=E\r\n")
                                  << QStringList{"D", "E", "", ""};
    QTest::newRow("no equals sign, extra equals")
            << QByteArray("h\rwhole line\ra=b=c\r") << QStringList{"whole line", "b=c", "", ""};
    QTest::newRow("utf-8") << QByteArray("h\r\ne=/home/ユーザー/edit\r\n")
                           << QStringList{QStringLiteral("/home/ユーザー/edit"), "", "", ""};
    QTest::newRow("lines ended by LF alone")
            << QByteArray("[x]\nYour editor=/usr/bin/ed\nYour data dirctory=/d \n\nYour browser=b")
            << QStringList{"/usr/bin/ed", "/d ", "", "b"};
    QTest::newRow("seven lines") << QByteArray("h\r\n=1\r\n=2\r\n=3\r\n=4\r\n=5\r\n=6\r\n")
                                 << QStringList{"1", "2", "3", "4"};
}

void TestStartup::settingsAreTakenByLinePosition()
{
    FormFixture env{FormFixture::BeforeStart{}};
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    QVERIFY(writeBytes(env.dir.file(QStringLiteral("Kazumiru.ini")), file));
    QVERIFY(env.form.Form_Load());
    QVERIFY(env.fake.boxes.isEmpty());
    QCOMPARE((QStringList{env.form.editdir, env.form.datadir, env.form.calcdir, env.form.browsdir}),
             values);
}

void TestStartup::unreadableFileIsNotOverwritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::newRow("folder") << "folder"
                            << withFile(QStringLiteral("ファイルではなくフォルダーです。"));
    QTest::newRow("3 GB without a line end")
            << "huge"
            << withFile(QStringLiteral("ファイルが大きすぎます（読み込めるのは 256 MB まで）。"));
    QTest::newRow("line over 1 MB")
            << "long line"
            << withFile(QStringLiteral("1 行が長すぎます（読み込めるのは 1 行 1 MB まで）。"));
}

void TestStartup::unreadableFileIsNotOverwritten()
{
    FormFixture env{FormFixture::BeforeStart{}};
    QFETCH(QString, kind);
    QFETCH(QString, box);
    const QString ini = env.dir.file(QStringLiteral("Kazumiru.ini"));
    // A file that cannot be read may still hold the settings: it must not be replaced.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("Kazumiru.ini")));
    } else if (kind == QLatin1String("huge")) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize(qint64(3) * 1024 * 1024 * 1024))
            QSKIP("this file system holds no file of 3 GB");
    } else {
        QVERIFY(writeBytes(ini, "h\r\nYour editor=" + QByteArray(1024 * 1024, 'e') + "\r\n"));
    }
    const QFileInfo before(ini);
    QVERIFY(env.form.Form_Load());
    QCOMPARE(env.fake.boxTexts(), namingFile({box}, ini));
    const QFileInfo after(ini);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(env.form.editdir, QString());
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
}

void TestStartup::unwritableFolderStartsWithEmptySettings_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("cause");
    QTest::newRow("folder the user may not write") << "locked" << int(OsError::AccessDenied);
    QTest::newRow("full disk") << "full" << int(OsError::DiskFull);
}

void TestStartup::unwritableFolderStartsWithEmptySettings()
{
    FormFixture env{FormFixture::BeforeStart{}};
    QFETCH(QString, place);
    QFETCH(int, cause);
    const QString folder = env.dir.file(QStringLiteral("start"));
    QVERIFY(QDir().mkdir(folder));
    std::optional<LockedDir> lock;
    std::optional<FullDisk> disk;
    if (place == QLatin1String("locked")) {
        lock.emplace(folder);
        if (!lock->locked())
            QSKIP("the folder can still be written here");
    } else {
        disk.emplace(folder);
        if (!disk->mounted() || !disk->fill())
            QSKIP("no right to mount a file system here");
    }
    QVERIFY(QDir::setCurrent(folder));
    const bool started = env.form.Form_Load();
    QVERIFY(QDir::setCurrent(env.dir.path()));
    QVERIFY(started);
    const QString ini = QDir(folder).filePath(QStringLiteral("Kazumiru.ini"));
    QCOMPARE(env.fake.boxTexts(),
             QStringList{QStringLiteral("環境ﾌｧｲﾙ Kazumiru.ini をこのﾌｫﾙﾀﾞｰに作成できません。"
                                        "設定なしで起動します。\n") +
                         errorText(OsError(cause)) + QStringLiteral("\n(") +
                         QDir::toNativeSeparators(ini) + QLatin1Char(')')});
    QCOMPARE(env.fake.boxes[0].style, int(MsgExclamation));
    QVERIFY(!QFileInfo::exists(ini));
    QCOMPARE((QStringList{env.form.editdir, env.form.datadir, env.form.calcdir, env.form.browsdir}),
             QStringList(4, QString()));
    // The program runs with the sheet laid out.
    QCOMPARE(env.form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
}

void TestStartup::hidepanelsHidesOnlyTheOptionalControls()
{
    FormFixture env{FormFixture::BeforeStart{}};
    env.form.MSFlexGrid1.setTextMatrix(1, 1, QStringLiteral("12=3"));
    env.form.hidepanels();
    QVERIFY(!env.form.MSFlexGrid1.visible() && !env.form.MSFlexGrid3.visible() &&
            !env.form.MSFlexGrid4.visible() && !env.form.MSFlexGrid5.visible());
    QVERIFY(!env.form.Label1.visible && !env.form.Label2.visible && !env.form.Command2Visible);
    QVERIFY(!env.form.Frame1Visible && !env.form.Frame2Visible && !env.form.Frame4Visible);
    QVERIFY(env.form.MSFlexGrid2.visible());
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 1), QStringLiteral("12=3"));
}

void TestStartup::exitAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("ok") << int(AnswerOk) << true;
    QTest::newRow("cancel") << int(AnswerCancel) << false;
}

void TestStartup::exitAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, quits);
    FormFixture env{FormFixture::BeforeStart{}};
    env.fake.boxAnswers << answer;
    env.form.MnuFclose_Click();
    QCOMPARE(env.fake.boxes.size(), 1);
    QCOMPARE(env.fake.boxes[0].text, QStringLiteral(" 終了します。 よろしいですか？"));
    QCOMPARE(env.fake.boxes[0].style, int(MsgOkCancel));
    QCOMPARE(env.form.quitRequested, quits);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_form1.moc"
