#include "base/numbertext.h"

#include <QtTest>

using namespace kz;

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void strictNumber_data();
    void strictNumber();
    void leadingNumber_data();
    void leadingNumber();
    void occurrenceMaskEqualsSubstringSearch_data();
    void occurrenceMaskEqualsSubstringSearch();
};

void TestNumberText::strictNumber_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("value");
    QTest::newRow("space digit") << " 7" << 7;
    QTest::newRow("two digits") << "43" << 43;
    QTest::newRow("ten") << "10" << 10;
    QTest::newRow("leading zero") << "07" << 0;
    QTest::newRow("trailing space") << "7 " << 0;
    QTest::newRow("one char") << "7" << 0;
    QTest::newRow("too big") << "44" << 0;
    QTest::newRow("zero") << " 0" << 0;
    QTest::newRow("comma") << ",1" << 0;
    QTest::newRow("full-width digit") << QStringLiteral("１２") << 0;
}

void TestNumberText::strictNumber()
{
    QFETCH(QString, piece);
    QFETCH(int, value);
    QCOMPARE(kz::strictNumber(piece), value);
}

void TestNumberText::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("space digit") << " 7" << 7;
    QTest::newRow("leading zero") << "07" << 7;
    QTest::newRow("trailing space") << "7 " << 7;
    QTest::newRow("letters") << "ab" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digit then letter") << "7a" << 7;
    QTest::newRow("huge") << "99999999999999999999" << 2147483647;
}

void TestNumberText::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(kz::leadingNumber(text), value);
}

void TestNumberText::occurrenceMaskEqualsSubstringSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("draw") << " 1, 8,13,25,30,41,22";
    QTest::newRow("digits as separators") << "11213141516171";
    QTest::newRow("spaces") << " 1 2 3 4 5 6 7";
    QTest::newRow("short") << "7";
    QTest::newRow("junk") << "abc=,,07 7 ,43";
}

void TestNumberText::occurrenceMaskEqualsSubstringSearch()
{
    QFETCH(QString, text);
    const NumberMask mask = occurrenceMask(text);
    for (int n = 1; n <= 43; ++n)
        QCOMPARE(bool(mask & (NumberMask(1) << n)), text.contains(numberText(n)));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
