#include "base/errortext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kz;

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void drawTable_data();
    void drawTable();
    void numbersInCommonMatchesTextComparison_data();
    void numbersInCommonMatchesTextComparison();
};

void TestHistory::drawTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("heading only") << QByteArray("head") << QStringList{"head"};
    QTest::newRow("two equals") << QByteArray("h\r\n1= 1, 2, 3, 4, 5, 6= 7\r\n")
                                << QStringList{"h", " 1, 2, 3, 4, 5, 6= 7"};
    QTest::newRow("no equals") << QByteArray("h\r\n 1, 2, 3, 4, 5, 6, 7")
                               << QStringList{"h", " 1, 2, 3, 4, 5, 6, 7"};
    QTest::newRow("empty line shifts")
            << QByteArray("h\r\n\r\nx=a\r\n") << QStringList{"h", "", "a"};
    QTest::newRow("lf alone") << QByteArray("h\na=1\nb=2\n") << QStringList{"h", "1", "2"};
    QTest::newRow("lf and crlf mixed")
            << QByteArray("h\r\na=1\nb=2\r\n\nc=3") << QStringList{"h", "1", "2", "", "3"};
    QTest::newRow("cr then lf is one end")
            << QByteArray("h\r\r\na=1\n\r") << QStringList{"h", "", "1", ""};
    QTest::newRow("lone cr") << QByteArray("h\ra=1\rb=2") << QStringList{"h", "1", "2"};
}

void TestHistory::drawTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), file));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    QVERIFY(form.tdataread());
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(form.tdata.texts(), texts);
    QCOMPARE(form.maxn(), texts.size() - 1);
}

void TestHistory::numbersInCommonMatchesTextComparison_data()
{
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("combination");
    QTest::newRow("well-formed") << " 1, 8,13,25,30,41,22"
                                 << " 1, 8,13,22,31,40";
    QTest::newRow("leading zero") << "01, 8,13,25,30,41,22"
                                  << " 1, 8,13,22,31,40";
    QTest::newRow("repeated number") << "13,13,13,25,30,41,22"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("short") << " 1, 8"
                           << " 1, 8,13,22,31,40";
    QTest::newRow("empty") << ""
                           << " 1, 8,13,22,31,40";
    QTest::newRow("one char pieces") << "1,8,3,2,3,4,5"
                                     << " 1, 8,13,22,31,40";
    QTest::newRow("space separators") << " 1  8 13 25 30 41 22"
                                      << " 1, 8,13,25,30,41";
    QTest::newRow("sloppy combination") << " 1, 8,13,25,30,41,22"
                                        << "1,8,13,25,30,41";
}

void TestHistory::numbersInCommonMatchesTextComparison()
{
    QFETCH(QString, draw);
    QFETCH(QString, combination);
    const DrawHistory h =
            DrawHistory::fromLines({QStringLiteral("h"), QStringLiteral("x=") + draw});
    int expected = 0;
    for (int p = 1; p <= 6; ++p) {
        const QString pc = draw.mid(3 * p - 3, 2);
        if (!pc.isEmpty() && combination.contains(pc))
            ++expected;
    }
    QCOMPARE(numbersInCommon(h, 1, combination, occurrenceMask(combination)), expected);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
