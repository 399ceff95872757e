// Where the program finds its manual, from the folder of its executable, what
// that manual is, and where the settings dialog's Homepage link leads.
#include "base/manual.h"
#include "testutil.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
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
    void theBuildTreeKeepsTheJapaneseManual();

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
                                              "usr/share/doc/kazumiru/manual/index.html"}
                               << "usr/bin"
                               << "usr/share/doc/kazumiru/manual/index.html";
    QTest::newRow("beside the program in a build tree")
            << QStringList{"src/CMakeLists.txt", "docs/manual/index.html", "out/src/kazumiru",
                           "out/src/manual/index.html"}
            << "out/src"
            << "out/src/manual/index.html";
    QTest::newRow("installed wins over one beside the program")
            << QStringList{"opt/bin/kazumiru", "opt/bin/manual/index.html",
                           "opt/share/doc/kazumiru/manual/index.html"}
            << "opt/bin"
            << "opt/share/doc/kazumiru/manual/index.html";
    QTest::newRow("a manual above the program is not its manual")
            << QStringList{"repo/CMakeLists.txt", "repo/manual/index.html", "repo/out/bin/kazumiru"}
            << "repo/out/bin"
            << "";
    QTest::newRow("the README is no longer the manual")
            << QStringList{"usr/bin/kazumiru", "usr/bin/README.md",
                           "usr/share/doc/kazumiru/README.md"}
            << "usr/bin"
            << "";
    QTest::newRow("a folder named index.html is no manual")
            << QStringList{"usr/bin/kazumiru", "usr/share/doc/kazumiru/manual/index.html/x"}
            << "usr/bin"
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
                                  QStringLiteral("/share/doc/kazumiru/manual/index.html"),
                          root + QLatin1Char('/') + programDir +
                                  QStringLiteral("/manual/index.html")}));
}

void TestManual::homepageNeverPointsIntoABuildTree_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expectedFile"); // empty: the project's web page

    QTest::newRow("installed manual")
            << QStringList{"usr/bin/kazumiru", "usr/share/doc/kazumiru/manual/index.html"}
            << "usr/bin"
            << "usr/share/doc/kazumiru/manual/index.html";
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

void TestManual::theBuildTreeKeepsTheJapaneseManual()
{
    // The program of this build tree finds the manual's copy beside it, the
    // same bytes as the page in docs/, with the pictures it shows.
    const QString programDir = QDir(QStringLiteral(KZ_PROGRAM_DIR)).canonicalPath();
    const ManualSearch search = findManual(programDir);
    QCOMPARE(search.path, programDir + QStringLiteral("/manual/index.html"));
    const QByteArray bytes = readBytes(search.path);
    QCOMPARE(bytes, readBytes(QStringLiteral(KZ_FIXTURES "/../../docs/manual/index.html")));

    // A Japanese page in UTF-8 that says so.
    QVERIFY(bytes.startsWith(
            "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\">"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString page = decoder(bytes);
    QVERIFY(!decoder.hasError());
    QVERIFY(page.contains(QStringLiteral("<title>Kazumiru マニュアル</title>")));
    // Its font list names the IPA fonts the package brings.
    static const QRegularExpression bodyFonts(QStringLiteral("body \\{[^}]*font-family: ([^;]*);"));
    const QString fonts = bodyFonts.match(page).captured(1);
    QVERIFY2(fonts.startsWith(QStringLiteral("\"IPAPGothic\"")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("\"IPAGothic\"")), qPrintable(fonts));
    // What a player must not be told otherwise.
    QVERIFY(page.contains(QStringLiteral("どの組合せも毎回まったく同じ確率で当たります")));
    QVERIFY(page.contains(QStringLiteral("数字の選び方で偶然に勝つ方法はありません")));
    QVERIFY(page.contains(QStringLiteral("どの 1 枚の当たる確率も上げません")));

    // Every picture stands where the page looks for it, and none is missing.
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]*)\""));
    QStringList pictures;
    for (auto it = image.globalMatch(page); it.hasNext();)
        pictures << it.next().captured(1);
    // A picture of every menu and of the windows the page describes.
    for (const char *shown :
         {"main.png", "menu-file.png", "menu-tbango.png", "menu-dmake.png", "menu-mseet.png",
          "menu-ksettei.png", "menu-game.png", "menu-analysis.png", "menu-help.png",
          "marksheet.png", "settings.png", "about.png", "historycheck.png", "numberchart.png",
          "windistribution.png", "summary.png", "wheel.png", "backtest.png", "purchases.png"})
        QVERIFY2(pictures.contains(QLatin1String(shown)), shown);
    QCOMPARE(pictures.removeDuplicates(), 0);
    for (const QString &picture : std::as_const(pictures)) {
        const QString path = QFileInfo(search.path).absolutePath() + QLatin1Char('/') + picture;
        const QByteArray bytes = readBytes(path);
        QVERIFY2(bytes.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(path));
        // Small enough for a page that opens at once.
        QVERIFY2(bytes.size() <= 150 * 1024, qPrintable(path));
    }
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
