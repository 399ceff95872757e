// Rows A to J of the sheet grid, and the number board the input board and the
// mark sheet share.
#include "sheet/sheetgrid.h"

#include <QtTest>

using namespace kz;

class TestSheetGrid : public QObject
{
    Q_OBJECT

private slots:
    void layoutLabelsRowsAndKeepsTexts();
    void setTextsEmptiesMissingRows_data();
    void setTextsEmptiesMissingRows();
    void emptinessLooksAtRowsOnly();
    void numberBoard();
};

void TestSheetGrid::layoutLabelsRowsAndKeepsTexts()
{
    Grid sheet(11, 2, 1, 1, 12);
    sheet.setTextMatrix(4, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    layOutSheet(sheet);
    const QString letters = QStringLiteral("ABCDEFGHIJ");
    for (int row = 1; row <= 10; ++row)
        QCOMPARE(sheet.textMatrix(row, 0), QString(letters[row - 1]));
    QCOMPARE(sheet.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(sheet.colWidth(0), 340);
    QCOMPARE(sheet.colWidth(1), 2160);
    QCOMPARE(sheet.colAlignment(0), 4);
    QCOMPARE(sheet.colAlignment(1), 4);
    QCOMPARE(sheet.textMatrix(4, 1), QStringLiteral(" 1, 2, 3, 4, 5, 6"));
}

void TestSheetGrid::setTextsEmptiesMissingRows_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("rows");
    QStringList ten;
    for (int k = 1; k <= 10; ++k)
        ten << QString::number(k);
    QTest::newRow("none") << QStringList() << QStringList(10, QString());
    QTest::newRow("two")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")}
            << QStringList{
                       QStringLiteral("a"), QStringLiteral("b"), {}, {}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("ten") << ten << ten;
    QTest::newRow("more than ten") << ten + QStringList{QStringLiteral("11")} << ten;
}

void TestSheetGrid::setTextsEmptiesMissingRows()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, rows);
    Grid sheet(11, 2, 1, 1, 12);
    for (int row = 0; row <= 10; ++row)
        sheet.setTextMatrix(row, 1, QStringLiteral("old"));
    setSheetTexts(sheet, texts);
    QStringList shown;
    for (int row = 1; row <= 10; ++row)
        shown << sheet.textMatrix(row, 1);
    QCOMPARE(shown, rows);
    QCOMPARE(sheetTexts(sheet), rows);
    QCOMPARE(sheet.textMatrix(0, 1), QStringLiteral("old")); // the heading is no row
}

void TestSheetGrid::emptinessLooksAtRowsOnly()
{
    Grid sheet(11, 2, 1, 1, 12);
    layOutSheet(sheet); // heading and letters are no data
    QVERIFY(sheetIsEmpty(sheet));
    setSheetRow(sheet, 10, QStringLiteral("x"));
    QVERIFY(!sheetIsEmpty(sheet));
    clearSheetRows(sheet);
    QVERIFY(sheetIsEmpty(sheet));
    QCOMPARE(sheet.textMatrix(10, 0), QStringLiteral("J"));
}

void TestSheetGrid::numberBoard()
{
    Grid board(10, 5, 0, 0, 12);
    board.setTextMatrix(9, 4, QStringLiteral("AC"));
    layOutNumberBoard(board);
    // Column-major: the first column holds 1 to 10, the last 41 to 43.
    QCOMPARE(board.textMatrix(0, 0), QStringLiteral(" 1"));
    QCOMPARE(board.textMatrix(9, 0), QStringLiteral("10"));
    QCOMPARE(board.textMatrix(0, 1), QStringLiteral("11"));
    QCOMPARE(board.textMatrix(2, 4), QStringLiteral("43"));
    QCOMPARE(board.textMatrix(3, 4), QString());
    QCOMPARE(board.textMatrix(9, 4), QString());
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(board.colWidth(c), 348);
        QCOMPARE(board.colAlignment(c), 4);
    }
}

QTEST_GUILESS_MAIN(TestSheetGrid)
#include "tst_sheetgrid.moc"
