// Combination files byte for byte: a file read, ordered and written again, and
// clipboard texts pasted into an empty sheet, each input beside the bytes the
// program writes for it.
#include "actions/sheetfile.h"
#include "base/textfile.h"
#include "sheet/combinationfile.h"
#include "sheet/ordering.h"
#include "sheet/sheetpaste.h"
#include "testutil.h"

#include <QTest>

using namespace kz;

class TestSheetFileBytes : public QObject
{
    Q_OBJECT
private slots:
    void orderedFile_data();
    void orderedFile();
    void pastedText_data();
    void pastedText();
};

void TestSheetFileBytes::orderedFile_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numbers and rows out of order, an empty row")
            << QStringLiteral("sheet/unordered.txt")
            << QStringLiteral("sheet/unordered_ordered.txt");
}

void TestSheetFileBytes::orderedFile()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const SheetFileRead read = readSheetFile(dataPath(input), kGame6of43);
    QVERIFY(read.read);
    QCOMPARE(read.rows.size(), 10);
    QCOMPARE(combinationFileBytes(orderedSheetRows(read.rows, kGame6of43)),
             readBytes(dataPath(expected)));
}

void TestSheetFileBytes::pastedText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lines from row C, beyond J dropped")
            << QStringLiteral("sheet/paste_lines.txt") << 3
            << QStringLiteral("sheet/paste_lines_row3.txt");
    QTest::newRow("labels, LF line ends, from row A")
            << QStringLiteral("sheet/paste_labels.txt") << 1
            << QStringLiteral("sheet/paste_labels_row1.txt");
    // The heading line writes over the sheet's heading cell, and the
    // combination after it goes into row A.
    QTest::newRow("a heading line at row A") << QStringLiteral("sheet/paste_heading.txt") << 1
                                             << QStringLiteral("sheet/paste_heading_row1.txt");
}

void TestSheetFileBytes::pastedText()
{
    QFETCH(QString, input);
    QFETCH(int, row);
    QFETCH(QString, expected);
    SheetColumn column = emptySheetColumn();
    pasteIntoSheet(crlfLineEnds(decodeFileText(readBytes(dataPath(input)))), row, column);
    QCOMPARE(combinationFileBytes(QStringList(column.begin() + 1, column.end())),
             readBytes(dataPath(expected)));
}

QTEST_GUILESS_MAIN(TestSheetFileBytes)
#include "tst_sheetfilebytes.moc"
