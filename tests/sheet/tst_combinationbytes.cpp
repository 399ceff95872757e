#include "sheet/combinationfile.h"

#include <QtTest>

using namespace kz;

class TestCombinationBytes : public QObject
{
    Q_OBJECT
private slots:
    void bytesOfTheRows_data();
    void bytesOfTheRows();
};

void TestCombinationBytes::bytesOfTheRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ten rows") << QStringList(10, QStringLiteral(" 1, 2, 3, 4, 5, 6"))
                              << QByteArray(" 1, 2, 3, 4, 5, 6\r\n").repeated(10);
    QTest::newRow("rows as they stand, empty ones kept")
            << QStringList{QString(), QStringLiteral("25, 3,43"), QString(), QStringLiteral("x ")}
            << QByteArray("\r\n25, 3,43\r\n\r\nx \r\n") + QByteArray("\r\n").repeated(6);
    QTest::newRow("no rows") << QStringList{} << QByteArray("\r\n").repeated(10);
    QTest::newRow("rows past J dropped") << QStringList(12, QStringLiteral("43,42,41,40,39,38"))
                                         << QByteArray("43,42,41,40,39,38\r\n").repeated(10);
    // Half-width kana typed into a row: one Shift-JIS byte each.
    QTest::newRow("Shift-JIS") << QStringList{QStringLiteral("ｱｲ,1")}
                               << QByteArray("\xB1\xB2,1\r\n") + QByteArray("\r\n").repeated(9);
}

void TestCombinationBytes::bytesOfTheRows()
{
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, expected);
    QCOMPARE(combinationFileBytes(rows), expected);
}

QTEST_GUILESS_MAIN(TestCombinationBytes)
#include "tst_combinationbytes.moc"
