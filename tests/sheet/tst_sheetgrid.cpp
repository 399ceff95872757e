// Rows A to J of the sheet grid, and the number board the input board and the
// mark sheet share.
#include "sheet/combination.h"
#include "sheet/sheetcheck.h"
#include "sheet/sheetgrid.h"

#include <QtTest>

using namespace kz;

class TestSheetGrid : public QObject
{
    Q_OBJECT

private slots:
    void layoutLabelsRowsAndKeepsTexts_data();
    void layoutLabelsRowsAndKeepsTexts();
    void setTextsEmptiesMissingRows_data();
    void setTextsEmptiesMissingRows();
    void emptinessLooksAtRowsOnly();
    void numberBoard();
    void numberBoardOfEachGame_data();
    void numberBoardOfEachGame();
    void combinationTextOfEachGame_data();
    void combinationTextOfEachGame();
};

void TestSheetGrid::layoutLabelsRowsAndKeepsTexts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("textWidth");
    // Six numbers keep the column they always had; seven need 20 characters of
    // 120 twips and one more for the margins; five fit the narrowest column.
    QTest::newRow("6 of 43") << "6of43" << 2160;
    QTest::newRow("7 of 37") << "7of37" << 2520;
    QTest::newRow("5 of 31") << "5of31" << 2160;
}

void TestSheetGrid::layoutLabelsRowsAndKeepsTexts()
{
    QFETCH(QString, game);
    QFETCH(int, textWidth);
    Grid sheet(11, 2, 1, 1, 12);
    sheet.setTextMatrix(4, 1, QStringLiteral(" 1, 2, 3, 4, 5, 6"));
    layOutSheet(sheet, *gameById(game.toStdString()));
    const QString letters = QStringLiteral("ABCDEFGHIJ");
    for (int row = 1; row <= 10; ++row)
        QCOMPARE(sheet.textMatrix(row, 0), QString(letters[row - 1]));
    QCOMPARE(sheet.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(sheet.colWidth(0), 340);
    QCOMPARE(sheet.colWidth(1), textWidth);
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
    layOutSheet(sheet, kGame6of43); // heading and letters are no data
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
    layOutNumberBoard(board, kGame6of43);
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

void TestSheetGrid::numberBoardOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnWidth");
    // As many columns of ten as the numbers and the three keys below them
    // need, sharing the width of five columns of 348 twips.
    QTest::newRow("6 of 43") << "6of43" << 2 << 4 << "43" << 5 << 348;
    QTest::newRow("7 of 37") << "7of37" << 6 << 3 << "37" << 4 << 435;
    QTest::newRow("5 of 31") << "5of31" << 0 << 3 << "31" << 4 << 435;
}

void TestSheetGrid::numberBoardOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);
    QFETCH(QString, last);
    QFETCH(int, columns);
    QFETCH(int, columnWidth);
    Grid board(10, 5, 0, 0, 12);
    for (int c = 0; c < 5; ++c)
        board.setTextMatrix(9, c, QStringLiteral("x"));
    layOutNumberBoard(board, *gameById(game.toStdString()));
    QCOMPARE(board.cols(), columns);
    QCOMPARE(board.textMatrix(0, 0), QStringLiteral(" 1"));
    QCOMPARE(board.textMatrix(lastRow, lastColumn), last);
    QCOMPARE(lastColumn, columns - 1);
    // The three keys' cells at the foot of the last column hold no number.
    QVERIFY(lastRow < 10 - 3);
    for (int c = 0; c < columns; ++c) {
        QCOMPARE(board.colWidth(c), columnWidth);
        QCOMPARE(board.colAlignment(c), 4);
    }
    // Every cell after the highest number is empty, down to the last one.
    for (int c = lastColumn; c < columns; ++c) {
        for (int r = c == lastColumn ? lastRow + 1 : 0; r < 10; ++r)
            QCOMPARE(board.textMatrix(r, c), QString());
    }
    QCOMPARE(board.textMatrix(9, lastColumn - 1), QString::number(10 * lastColumn));
}

void TestSheetGrid::combinationTextOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("6 of 43") << "6of43"
                             << " 3,11,17,25,38,43" << true;
    QTest::newRow("6 of 43, seven numbers") << "6of43"
                                            << " 2, 8,10,13,21,27,30" << false;
    QTest::newRow("7 of 37") << "7of37"
                             << " 2, 8,10,13,21,27,30" << true;
    QTest::newRow("7 of 37, highest") << "7of37"
                                      << " 1, 2, 3, 4, 5, 6,37" << true;
    QTest::newRow("7 of 37, above the highest") << "7of37"
                                                << " 1, 2, 3, 4, 5, 6,38" << false;
    QTest::newRow("7 of 37, six numbers") << "7of37"
                                          << " 3,11,17,25,30,33" << false;
    QTest::newRow("7 of 37, repeated") << "7of37"
                                       << " 2, 8,10,13,21,27, 8" << false;
    QTest::newRow("7 of 37, a colon") << "7of37"
                                      << " 2, 8,10,13,21,27:30" << false;
    QTest::newRow("5 of 31") << "5of31"
                             << " 3, 9,14,22,30" << true;
    QTest::newRow("5 of 31, above the highest") << "5of31"
                                                << " 3, 9,14,22,32" << false;
    QTest::newRow("5 of 31, a 6 of 43 text") << "5of31"
                                             << " 3,11,17,25,28,30" << false;
}

void TestSheetGrid::combinationTextOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const Game &g = *gameById(game.toStdString());
    QCOMPARE(isCombinationText(text, g), valid);
    // The input check names the row of the first such text.
    const QStringList rows{QString(), QStringLiteral(" 1, 2, 3"), text};
    QCOMPARE(firstFaultyRow(rows, g), 2);
    QCOMPARE(firstFaultyRow(rows.mid(2), g), valid ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestSheetGrid)
#include "tst_sheetgrid.moc"
