#include "check/resultsfile.h"

#include <QtTest>

using namespace kz;

class TestResultsFile : public QObject
{
    Q_OBJECT
private slots:
    void resultText_data();
    void resultText();
    void csvBytes_data();
    void csvBytes();
};

void TestResultsFile::resultText_data()
{
    QTest::addColumn<QStringList>("combinations");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("results, then a row without any")
            << QStringList{QStringLiteral(" 1, 2, 3, 4, 5, 6"), QString()}
            << QList<QStringList>{{"A", "3=5", "40=4"}, {"B"}}
            << QStringLiteral("\" 1, 2, 3, 4, 5, 6\",\"3=5\",\"40=4\",\"\"\n\"\",\"\"\n");
    QTest::newRow("a row without a label")
            << QStringList{QStringLiteral("10,11,12,13,14,15")} << QList<QStringList>{{}}
            << QStringLiteral("\"10,11,12,13,14,15\",");
    QTest::newRow("fewer rows than combinations")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")}
            << QList<QStringList>{{"A", "12=1"}} << QStringLiteral("\"a\",\"12=1\",\"\"\n\"b\",");
}

void TestResultsFile::resultText()
{
    QFETCH(QStringList, combinations);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, expected);
    QCOMPARE(kz::resultText(combinations, rows), expected);
}

void TestResultsFile::csvBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one more CR LF")
            << QStringLiteral("\"a\",\"\"\n") << QByteArray("\"a\",\"\"\n\r\n");
    QTest::newRow("empty") << QString() << QByteArray("\r\n");
    QTest::newRow("Shift-JIS") << QStringLiteral("\"ｱ\",\"\"\n")
                               << QByteArray("\"\xB1\",\"\"\n\r\n");
}

void TestResultsFile::csvBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(resultsCsvBytes(text), expected);
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_resultsfile.moc"
