// The environment file, byte for byte: what the program writes for the four
// settings and what it reads back from the same bytes.
#include "base/textfile.h"
#include "settings/environmentfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kz;

class TestEnvironmentFile : public QObject
{
    Q_OBJECT
private slots:
    void writesTheGoldenBytes_data();
    void writesTheGoldenBytes();
    void readsTheGoldenBytes_data() { writesTheGoldenBytes_data(); }
    void readsTheGoldenBytes();
    void noFileIsMadeThroughALink_data();
    void noFileIsMadeThroughALink();
};

void TestEnvironmentFile::writesTheGoldenBytes_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QStringList>("values"); // editor, data folder, spreadsheet, browser
    QTest::newRow("empty") << QStringLiteral("settings/empty.ini")
                           << QStringList{QString(), QString(), QString(), QString()};
    QTest::newRow("paths, a blank kept")
            << QStringLiteral("settings/paths.ini")
            << QStringList{QStringLiteral("/usr/bin/ed"), QStringLiteral("/home/u/data "),
                           QStringLiteral("/usr/bin/calc"), QStringLiteral("/usr/bin/web")};
    QTest::newRow("Japanese in Shift-JIS")
            << QStringLiteral("settings/japanese.ini")
            << QStringList{QStringLiteral("/usr/bin/vi"), QStringLiteral("/d"),
                           QStringLiteral("/c"), QStringLiteral("/usr/bin/ブラウザ")};
}

void TestEnvironmentFile::writesTheGoldenBytes()
{
    QFETCH(QString, golden);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(environmentFileName());
    QCOMPARE(writeEnvironmentFile(path, Settings{values[0], values[1], values[2], values[3]}),
             OsError::None);
    QCOMPARE(readBytes(path), readBytes(dataPath(golden)));
}

void TestEnvironmentFile::readsTheGoldenBytes()
{
    QFETCH(QString, golden);
    QFETCH(QStringList, values);
    const SettingsRead read = readEnvironmentFile(dataPath(golden));
    QVERIFY(read.ok());
    QCOMPARE(read.settings.editor, values[0]);
    QCOMPARE(read.settings.dataDir, values[1]);
    QCOMPARE(read.settings.calcSoft, values[2]);
    QCOMPARE(read.settings.browser, values[3]);
}

void TestEnvironmentFile::noFileIsMadeThroughALink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to nothing") << false;
    QTest::newRow("link to the user's own file") << true;
}

void TestEnvironmentFile::noFileIsMadeThroughALink()
{
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(environmentFileName());
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/mine.ini"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    if (targetExists)
        QVERIFY(writeBytes(elsewhere, "old\r\n"));
    QVERIFY(QFile::link(elsewhere, path));
    const OsError written = writeEnvironmentFile(path, Settings{});
    // The link stays a link either way.
    QCOMPARE(QFileInfo(path).symLinkTarget(), elsewhere);
    if (targetExists) {
        QCOMPARE(written, OsError::None);
        QCOMPARE(readBytes(elsewhere), readBytes(dataPath(QStringLiteral("settings/empty.ini"))));
    } else {
        QCOMPARE(written, OsError::PathNotFound);
        QVERIFY(!QFileInfo::exists(elsewhere));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("elsewhere")))
                         .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                    QDir::System),
                 QStringList());
    }
}

QTEST_GUILESS_MAIN(TestEnvironmentFile)
#include "tst_environmentfile.moc"
