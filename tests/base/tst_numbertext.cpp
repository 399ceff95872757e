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
    void combinationTextOfEachGame_data();
    void combinationTextOfEachGame();
};

void TestNumberText::strictNumber_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("value");
    QTest::newRow("space digit") << " 7" << 43 << 7;
    QTest::newRow("two digits") << "43" << 43 << 43;
    QTest::newRow("ten") << "10" << 43 << 10;
    QTest::newRow("leading zero") << "07" << 43 << 0;
    QTest::newRow("trailing space") << "7 " << 43 << 0;
    QTest::newRow("one char") << "7" << 43 << 0;
    QTest::newRow("too big") << "44" << 43 << 0;
    QTest::newRow("fifties") << "50" << 43 << 0;
    QTest::newRow("zero") << " 0" << 43 << 0;
    QTest::newRow("comma") << ",1" << 43 << 0;
    QTest::newRow("full-width digit") << QStringLiteral("１２") << 43 << 0;
    QTest::newRow("highest of 7 of 37") << "37" << 37 << 37;
    QTest::newRow("above 7 of 37") << "38" << 37 << 0;
    QTest::newRow("forties above 7 of 37") << "41" << 37 << 0;
    QTest::newRow("highest of 5 of 31") << "31" << 31 << 31;
    QTest::newRow("above 5 of 31") << "32" << 31 << 0;
    QTest::newRow("one digit of 5 of 31") << " 9" << 31 << 9;
}

void TestNumberText::strictNumber()
{
    QFETCH(QString, piece);
    QFETCH(int, highest);
    QFETCH(int, value);
    QCOMPARE(kz::strictNumber(piece, highest), value);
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
    QTest::addColumn<int>("highest");
    QTest::newRow("draw") << " 1, 8,13,25,30,41,22" << 43;
    QTest::newRow("digits as separators") << "11213141516171" << 43;
    QTest::newRow("spaces") << " 1 2 3 4 5 6 7" << 43;
    QTest::newRow("short") << "7" << 43;
    QTest::newRow("junk") << "abc=,,07 7 ,43" << 43;
    QTest::newRow("7 of 37 with numbers above 37") << " 2, 8,10,13,21,27,30, 5,39,41" << 37;
    QTest::newRow("5 of 31 draw") << " 3, 9,14,22,30,17,32" << 31;
}

void TestNumberText::occurrenceMaskEqualsSubstringSearch()
{
    QFETCH(QString, text);
    QFETCH(int, highest);
    const NumberMask mask = occurrenceMask(text, highest);
    for (int n = 1; n <= kMaxHighestNumber; ++n)
        QCOMPARE(bool(mask & (NumberMask(1) << n)), n <= highest && text.contains(numberText(n)));
    QCOMPARE(mask & 1, NumberMask(0));
}

void TestNumberText::combinationTextOfEachGame_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("6 of 43") << QList<int>{3, 11, 17, 25, 38, 43} << " 3,11,17,25,38,43"
                             << kGame6of43.combinationTextWidth();
    QTest::newRow("7 of 37") << QList<int>{2, 8, 10, 13, 21, 27, 30} << " 2, 8,10,13,21,27,30"
                             << kGame7of37.combinationTextWidth();
    QTest::newRow("5 of 31") << QList<int>{3, 9, 14, 22, 30} << " 3, 9,14,22,30"
                             << kGame5of31.combinationTextWidth();
}

void TestNumberText::combinationTextOfEachGame()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, text);
    QFETCH(int, width);
    const QString made = combinationText(std::span<const int>(numbers.data(), numbers.size()));
    QCOMPARE(made, text);
    QCOMPARE(made.size(), width);
    // Each number stands as its own piece, and nothing follows the last one.
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QCOMPARE(kz::strictNumber(piece(made, int(i) + 1), kMaxHighestNumber), numbers[i]);
    QVERIFY(piece(made, int(numbers.size()) + 1).isEmpty());
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
