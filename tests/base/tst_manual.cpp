// Where the program finds its manual, from the folder of its executable, and
// where the settings dialog's Homepage link leads.
#include "base/manual.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace kz;

class TestManual : public QObject
{
    Q_OBJECT
private slots:
    void findsTheManual_data();
    void findsTheManual();
    void homepageNeverPointsIntoABuildTree_data();
    void homepageNeverPointsIntoABuildTree();

private:
    static QString layOut(const QTemporaryDir &scratch, const QStringList &files);
};

QString TestManual::layOut(const QTemporaryDir &scratch, const QStringList &files)
{
    const QString root = QDir(scratch.path()).canonicalPath();
    for (const QString &file : files) {
        const QString path = root + QLatin1Char('/') + file;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writeBytes(path, "x"))
            return QString();
    }
    return root;
}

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
    QTest::newRow("beside the program in a build tree")
            << QStringList{"src/CMakeLists.txt", "src/README.md", "out/src/kazumiru",
                           "out/src/README.md"}
            << "out/src"
            << "out/src/README.md";
    QTest::newRow("installed wins over one beside the program")
            << QStringList{"opt/bin/kazumiru", "opt/bin/README.md",
                           "opt/share/doc/kazumiru/README.md"}
            << "opt/bin"
            << "opt/share/doc/kazumiru/README.md";
    QTest::newRow("a README above the program is not its manual")
            << QStringList{"repo/CMakeLists.txt", "repo/README.md", "repo/out/bin/kazumiru"}
            << "repo/out/bin"
            << "";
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
    const QString root = layOut(scratch, files);
    QVERIFY(!root.isEmpty());
    const ManualSearch search = findManual(root + QLatin1Char('/') + programDir);
    QCOMPARE(search.path, expected.isEmpty() ? QString() : root + QLatin1Char('/') + expected);
    // Both places are named, so that a message can say where it looked.
    QCOMPARE(search.looked,
             QStringList({root + QLatin1Char('/') + QFileInfo(programDir).path() +
                                  QStringLiteral("/share/doc/kazumiru/README.md"),
                          root + QLatin1Char('/') + programDir + QStringLiteral("/README.md")}));
}

void TestManual::homepageNeverPointsIntoABuildTree_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expectedFile"); // empty: the project's web page

    QTest::newRow("installed manual")
            << QStringList{"usr/bin/kazumiru", "usr/share/doc/kazumiru/README.md"} << "usr/bin"
            << "usr/share/doc/kazumiru/README.md";
    QTest::newRow("build tree with its copy")
            << QStringList{"out/src/kazumiru", "out/src/README.md"} << "out/src"
            << "";
    QTest::newRow("nothing at all") << QStringList{"out/src/kazumiru"} << "out/src"
                                    << "";
}

void TestManual::homepageNeverPointsIntoABuildTree()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, expectedFile);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString root = layOut(scratch, files);
    QVERIFY(!root.isEmpty());
    const QString address = homepageFor(root + QLatin1Char('/') + programDir);
    if (expectedFile.isEmpty())
        QCOMPARE(address, QString::fromLatin1(kProjectHomepage));
    else
        QCOMPARE(QUrl(address).toLocalFile(), root + QLatin1Char('/') + expectedFile);
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
