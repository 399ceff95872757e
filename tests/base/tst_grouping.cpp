#include "base/grouping.h"

#include <QtTest>

#include <limits>

class TestGrouping : public QObject
{
    Q_OBJECT

private slots:
    void groupsByThree_data();
    void groupsByThree();
};

void TestGrouping::groupsByThree_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("four digits") << qint64(1000) << "1,000";
    QTest::newRow("1540") << qint64(1540) << "1,540";
    QTest::newRow("every combination") << qint64(6096454) << "6,096,454";
    QTest::newRow("six digits") << qint64(100000) << "100,000";
    QTest::newRow("negative, three digits") << qint64(-999) << "-999";
    QTest::newRow("negative") << qint64(-1234567) << "-1,234,567";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
    QTest::newRow("least") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
}

void TestGrouping::groupsByThree()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(kz::grouped(n), text);
}

QTEST_APPLESS_MAIN(TestGrouping)
#include "tst_grouping.moc"
