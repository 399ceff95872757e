// The environment file, byte for byte: what the program writes for the four
// settings and what it reads back from the same bytes.
#include "base/textfile.h"
#include "settings/environmentfile.h"
#include "testutil.h"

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

QTEST_GUILESS_MAIN(TestEnvironmentFile)
#include "tst_environmentfile.moc"
