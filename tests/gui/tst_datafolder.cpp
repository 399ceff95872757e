// The folder the window works in, from its command line.
#include "gui/datafolder.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kz;

class TestDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void choosesTheFolder_data();
    void choosesTheFolder();
    void userFolderLiesInTheDataHome();
};

void TestDataFolder::choosesTheFolder_data()
{
    // Under a scratch folder: the current directory "here", folders that exist,
    // the arguments, the default folder, and the folder worked in ("" none).
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("defaultDir");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("usage");

    QTest::newRow("no argument: the user's folder, made")
            << QStringList{"here"} << QStringList{} << "home/.local/share/kazumiru"
            << "home/.local/share/kazumiru"
            << "" << false;
    QTest::newRow("no argument: the user's folder, there already")
            << QStringList{"here", "data/kazumiru"} << QStringList{} << "data/kazumiru"
            << "data/kazumiru"
            << "" << false;
    QTest::newRow("a folder relative to the current one")
            << QStringList{"here/lotto"} << QStringList{"lotto"} << "unused"
            << "here/lotto"
            << "" << false;
    QTest::newRow("a folder with a trailing separator")
            << QStringList{"here", "lotto"} << QStringList{"../lotto/"} << "unused"
            << "lotto"
            << "" << false;
    QTest::newRow("a folder that does not exist")
            << QStringList{"here"} << QStringList{"nowhere"} << "unused"
            << "" << QStringLiteral("フォルダ「%1/here/nowhere」がありません。") << false;
    QTest::newRow("a file, not a folder")
            << QStringList{"here"} << QStringList{"atarigrp.txt"} << "unused"
            << "" << QStringLiteral("フォルダ「%1/here/atarigrp.txt」がありません。") << false;
    QTest::newRow("two folders") << QStringList{"here/a", "here/b"} << QStringList{"a", "b"}
                                 << "unused"
                                 << "" << QStringLiteral("使い方: kazumiru [フォルダ]") << true;
    QTest::newRow("the user's folder cannot be made")
            << QStringList{"here"} << QStringList{} << "here/atarigrp.txt/kazumiru"
            << "" << QStringLiteral("データフォルダ「%1/here/atarigrp.txt/kazumiru」を作れません。")
            << false;
}

void TestDataFolder::choosesTheFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, arguments);
    QFETCH(QString, defaultDir);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    QFETCH(bool, usage);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString root = QDir(scratch.path()).canonicalPath();
    for (const QString &folder : folders)
        QVERIFY(QDir(root).mkpath(folder));
    QVERIFY(writeBytes(root + QStringLiteral("/here/atarigrp.txt"), "x"));

    const DataFolder chosen =
            chooseDataFolder(arguments, root + QStringLiteral("/here"), root + '/' + defaultDir);
    if (expected.isEmpty()) {
        QCOMPARE(chosen.path, QString());
        QCOMPARE(chosen.error, error.contains(QStringLiteral("%1")) ? error.arg(root) : error);
        QCOMPARE(chosen.usage, usage);
    } else {
        QCOMPARE(chosen.path, root + '/' + expected);
        QCOMPARE(chosen.error, QString());
        QVERIFY(QFileInfo(chosen.path).isDir());
    }
}

void TestDataFolder::userFolderLiesInTheDataHome()
{
    QTemporaryDir scratch;
    qputenv("XDG_DATA_HOME", scratch.path().toLocal8Bit());
    QCOMPARE(defaultDataFolder(), scratch.path() + QStringLiteral("/kazumiru"));
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(defaultDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/kazumiru"));
}

QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
