#include "base/errortext.h"
#include "fakeplatform.h"
#include "models/form1.h"
#include "settings/environmentfile.h"
#include "testutil.h"

#include <QFile>
#include <QtTest>

using namespace kz;

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesTheEnvironmentFile();
    void startWithFileShowsNoBox();
    void settingsAreTakenByLinePosition_data();
    void settingsAreTakenByLinePosition();
    void unreadableFileIsNotOverwritten();
    void unwritableFolderEndsTheProgram();
    void hidepanelsHidesOnlyTheOptionalControls();
    void exitAsksFirst_data();
    void exitAsksFirst();
};

void TestStartup::firstStartWritesTheEnvironmentFile()
{
    WorkDir dir;
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(form.Form_Load());
    QCOMPARE(platform.boxes.size(), 1);
    QCOMPARE(platform.boxes[0].text, errorText(OsError::FileNotFound));
    QCOMPARE(platform.boxes[0].style, int(MsgOkOnly));
    const QByteArray ini = readBytes(dir.file(QStringLiteral("Kazumiru.ini")));
    QCOMPARE(ini.size(), 91);
    QCOMPARE(ini,
             QByteArray("[ Kazumiru \x82\xcc\x8a\xc2\x8b\xab\xcc\xa7\xb2\xd9 ]\r\nYour editor=\r\n"
                        "Your data dirctory=\r\nYour calcsoft=\r\nYour browser=\r\n"));
    // The window shows the empty sheet with its labels and no panel.
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(1, 0), QStringLiteral("A"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(10, 0), QStringLiteral("J"));
    QVERIFY(!form.sheethasdata());
    QVERIFY(!form.MSFlexGrid1.visible());
    QVERIFY(!form.Label2.visible);
}

void TestStartup::startWithFileShowsNoBox()
{
    WorkDir dir;
    {
        FakePlatform platform;
        Form1 first(platform);
        QVERIFY(first.Form_Load());
    }
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(form.Form_Load());
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(form.Label4.caption, QString());
    QCOMPARE(form.Text1.text, QStringLiteral("簡易メモ\r\n"));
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
    QTest::newRow("seven lines") << QByteArray("h\r\n=1\r\n=2\r\n=3\r\n=4\r\n=5\r\n=6\r\n")
                                 << QStringList{"1", "2", "3", "4"};
}

void TestStartup::settingsAreTakenByLinePosition()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("Kazumiru.ini")), file));
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(form.Form_Load());
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE((QStringList{form.editdir, form.datadir, form.calcdir, form.browsdir}), values);
}

void TestStartup::unreadableFileIsNotOverwritten()
{
    WorkDir dir;
    // A folder where the file should be cannot be read; it must not be replaced.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kazumiru.ini")));
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(form.Form_Load());
    QCOMPARE(platform.boxTexts(), QStringList{errorText(OsError::IsADirectory)});
    QVERIFY(QFileInfo(dir.file(QStringLiteral("Kazumiru.ini"))).isDir());
    QCOMPARE(form.editdir, QString());
}

void TestStartup::unwritableFolderEndsTheProgram()
{
    WorkDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(dir.file(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        QSKIP("the folder can still be written (running as root)");
    }
    FakePlatform platform;
    Form1 form(platform);
    QVERIFY(!form.Form_Load());
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(platform.boxes.size(), 2);
    QCOMPARE(platform.boxes[0].text, errorText(OsError::FileNotFound));
}

void TestStartup::hidepanelsHidesOnlyTheOptionalControls()
{
    FakePlatform platform;
    Form1 form(platform);
    form.MSFlexGrid1.setTextMatrix(1, 1, QStringLiteral("12=3"));
    form.hidepanels();
    QVERIFY(!form.MSFlexGrid1.visible() && !form.MSFlexGrid3.visible() &&
            !form.MSFlexGrid4.visible() && !form.MSFlexGrid5.visible());
    QVERIFY(!form.Label1.visible && !form.Label2.visible && !form.Command2Visible);
    QVERIFY(!form.Frame1Visible && !form.Frame2Visible && !form.Frame4Visible);
    QVERIFY(form.MSFlexGrid2.visible());
    QCOMPARE(form.MSFlexGrid1.textMatrix(1, 1), QStringLiteral("12=3"));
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
    FakePlatform platform;
    Form1 form(platform);
    platform.boxAnswers << answer;
    form.MnuFclose_Click();
    QCOMPARE(platform.boxes.size(), 1);
    QCOMPARE(platform.boxes[0].text, QStringLiteral(" 終了します。 よろしいですか？"));
    QCOMPARE(platform.boxes[0].style, int(MsgOkCancel));
    QCOMPARE(form.quitRequested, quits);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
