// Where the program finds its manual, from the folder of its executable.
#include "base/manual.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kz;

class TestManual : public QObject
{
    Q_OBJECT
private slots:
    void findsTheManual_data();
    void findsTheManual();
};

void TestManual::findsTheManual_data()
{
    // Files laid out under a scratch folder, the program's folder in it, and
    // the manual expected (empty: none).
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("installed") << QStringList{"usr/bin/kazumiru",
                                              "usr/share/doc/kazumiru/README.md"}
                               << "usr/bin"
                               << "usr/share/doc/kazumiru/README.md";
    QTest::newRow("build tree in the source tree")
            << QStringList{"src/CMakeLists.txt", "src/README.md", "src/build/src/kazumiru"}
            << "src/build/src"
            << "src/README.md";
    QTest::newRow("installed wins over a source tree above")
            << QStringList{"CMakeLists.txt", "README.md", "opt/bin/kazumiru",
                           "opt/share/doc/kazumiru/README.md"}
            << "opt/bin"
            << "opt/share/doc/kazumiru/README.md";
    QTest::newRow("a README without a CMakeLists.txt is not the source tree's")
            << QStringList{"repo/CMakeLists.txt", "repo/README.md", "repo/out/README.md",
                           "repo/out/bin/kazumiru"}
            << "repo/out/bin"
            << "repo/README.md";
    QTest::newRow("the nearest source tree")
            << QStringList{"CMakeLists.txt", "README.md", "inner/CMakeLists.txt", "inner/README.md",
                           "inner/build/kazumiru"}
            << "inner/build"
            << "inner/README.md";
    QTest::newRow("a folder named README.md is no manual")
            << QStringList{"usr/bin/kazumiru", "usr/share/doc/kazumiru/README.md/x"} << "usr/bin"
            << "";
}

void TestManual::findsTheManual()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString root = QDir(scratch.path()).canonicalPath();
    for (const QString &file : files) {
        const QString path = root + QLatin1Char('/') + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(writeBytes(path, "x"));
    }
    const QString found = findManual(root + QLatin1Char('/') + programDir);
    // Outside the scratch folder a README is never taken: above it lies /tmp.
    if (expected.isEmpty())
        QVERIFY2(found.isEmpty() || !found.startsWith(root), qPrintable(found));
    else
        QCOMPARE(found, root + QLatin1Char('/') + expected);
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
