// The round ticks of the chart axes: steps of 1, 2 or 5 times a power of ten,
// never below 1, and the multiples of the step within the span.
#include "gui/chartscale.h"

#include <QtTest>

using namespace kz;

class TestChartScale : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void ticks_data();
    void ticks();
};

void TestChartScale::steps_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<double>("step");
    QTest::newRow("ten in five") << 10.0 << 5 << 2.0;
    QTest::newRow("exactly one step") << 100.0 << 1 << 100.0;
    QTest::newRow("just past one step") << 101.0 << 1 << 200.0;
    QTest::newRow("seven in three") << 7.0 << 3 << 5.0;
    QTest::newRow("two thousand in four") << 2000.0 << 4 << 500.0;
    QTest::newRow("the backtest's 101 to 600") << 499.0 << 6 << 100.0;
    QTest::newRow("a million in five") << 1000000.0 << 5 << 200000.0;
    // The axes count whole things: never a step below 1.
    QTest::newRow("one in ten") << 1.0 << 10 << 1.0;
    QTest::newRow("no span") << 0.0 << 5 << 1.0;
    QTest::newRow("no ticks") << 50.0 << 0 << 1.0;
}

void TestChartScale::steps()
{
    QFETCH(double, span);
    QFETCH(int, maxTicks);
    QFETCH(double, step);
    QCOMPARE(niceStep(span, maxTicks), step);
}

void TestChartScale::ticks_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QList<double>>("ticks");
    QTest::newRow("0 to 10") << 0.0 << 10.0 << 5 << QList<double>{0, 2, 4, 6, 8, 10};
    // Not 101, 600, 1099...: the multiples of the step.
    QTest::newRow("draws 101 to 600")
            << 101.0 << 600.0 << 6 << QList<double>{200, 300, 400, 500, 600};
    QTest::newRow("win counts of a million draws")
            << 26402.0 << 28040.0 << 10
            << QList<double>{26600, 26800, 27000, 27200, 27400, 27600, 27800, 28000};
    QTest::newRow("counts of combinations")
            << 0.0 << 654000.0 << 8
            << QList<double>{0, 100000, 200000, 300000, 400000, 500000, 600000};
    QTest::newRow("half counts") << 0.5 << 40.5 << 14
                                 << QList<double>{5, 10, 15, 20, 25, 30, 35, 40};
    QTest::newRow("one value") << 5.0 << 5.0 << 4 << QList<double>{5};
    QTest::newRow("0 and 1 only") << 0.0 << 1.0 << 8 << QList<double>{0, 1};
    QTest::newRow("upside down") << 3.0 << 2.0 << 4 << QList<double>{};
}

void TestChartScale::ticks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, maxTicks);
    QFETCH(QList<double>, ticks);
    QCOMPARE(niceTicks(low, high, maxTicks), ticks);
}

QTEST_GUILESS_MAIN(TestChartScale)
#include "tst_chartscale.moc"
