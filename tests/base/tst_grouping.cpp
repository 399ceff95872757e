/*
 * Checks how whole numbers, decimal strings and figures are written with a comma after every three
 * digits counted from the right. Two data-driven tests feed rows of input and expected text to
 * kz::grouped and kz::groupedDecimal, and a third compares the plain and grouped styles of
 * kz::figure. Each test stands alone and shares no state.
 */
#include "base/grouping.h"

#include <QtTest>

#include <limits>

class TestGrouping : public QObject
{
    Q_OBJECT

private slots:
    void groupsByThree_data();
    void groupsByThree();
    void decimalsKeepTheirFraction_data();
    void decimalsKeepTheirFraction();
    void plainFiguresAreTheDigits();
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
    // The minus sign is no digit: three digits after it must not give "-,999".
    QTest::newRow("negative, three digits") << qint64(-999) << "-999";
    QTest::newRow("negative") << qint64(-1234567) << "-1,234,567";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
    // The least qint64 has no positive counterpart, so simply negating it first would overflow;
    // its digits must still come out whole.
    QTest::newRow("least") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
}

void TestGrouping::groupsByThree()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(kz::grouped(n), text);
}

void TestGrouping::decimalsKeepTheirFraction_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("chance in yen") << "1937066.88"
                                   << "1,937,066.88";
    QTest::newRow("whole") << "3994000"
                           << "3,994,000";
    QTest::newRow("small") << "999.50"
                           << "999.50";
    // Grouping stops at the point: 1234 becomes 1,234 while the six places after it stay unbroken.
    QTest::newRow("six places") << "1234.000003"
                                << "1,234.000003";
    // The sign must survive a whole part of zero, which an integer could not carry.
    QTest::newRow("below zero") << "-0.50"
                                << "-0.50";
    QTest::newRow("negative") << "-13095.5"
                              << "-13,095.5";
}

void TestGrouping::decimalsKeepTheirFraction()
{
    QFETCH(QString, decimal);
    QFETCH(QString, text);
    QCOMPARE(kz::groupedDecimal(decimal), text);
}

void TestGrouping::plainFiguresAreTheDigits()
{
    QCOMPARE(kz::figure(6096454, kz::Figures::Plain), QStringLiteral("6096454"));
    QCOMPARE(kz::figure(6096454, kz::Figures::Grouped), QStringLiteral("6,096,454"));
    QCOMPARE(kz::figure(-1540, kz::Figures::Plain), QStringLiteral("-1540"));
}

QTEST_APPLESS_MAIN(TestGrouping)
#include "tst_grouping.moc"
