// The "？" button: the numbers of each row in ascending order, then the rows.
#include "base/textfile.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"
#include "sheet/ordering.h"

#include <QTest>

using namespace kz;

class TestOrdering : public QObject
{
    Q_OBJECT

private slots:
    void rowText_data();
    void rowText();
    void rowTextOfEachGame_data();
    void rowTextOfEachGame();
    void sortsRowsAfterNumbers();
    void sortsEveryRowWhateverTheSelection();
    void rowOrderIsCharacterOrder();
    void emptySheetStaysEmpty();
};

void TestOrdering::rowText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unordered combination")
            << QStringLiteral("25, 3,43,11,38,17") << QStringLiteral(" 3,11,17,25,38,43");
    QTest::newRow("ordered stays")
            << QStringLiteral(" 3,11,17,25,38,43") << QStringLiteral(" 3,11,17,25,38,43");
    QTest::newRow("descending") << QStringLiteral("43,42,41,40,39,38")
                                << QStringLiteral("38,39,40,41,42,43");
    QTest::newRow("two numbers") << QStringLiteral(" 3,11") << QStringLiteral(" 3,11");
    QTest::newRow("two numbers reversed") << QStringLiteral("11, 3") << QStringLiteral(" 3,11");
    QTest::newRow("one number") << QStringLiteral("42") << QStringLiteral("42");
    QTest::newRow("seventh number dropped")
            << QStringLiteral(" 9, 8, 7, 6, 5, 4, 3") << QStringLiteral(" 4, 5, 6, 7, 8, 9");
    QTest::newRow("characters after the seventeenth dropped")
            << QStringLiteral("43,42,41,40,39,38,37") << QStringLiteral("38,39,40,41,42,43");
    QTest::newRow("one-digit numbers without a space")
            << QStringLiteral("1,2,3,4,5,6") << QString();
    QTest::newRow("short row without spaces") << QStringLiteral("1,2,3") << QString();
    QTest::newRow("pieces straddling commas")
            << QStringLiteral("10,2,30") << QStringLiteral("0,10");
    QTest::newRow("two letters gain a comma") << QStringLiteral("ab") << QStringLiteral("ab,");
    QTest::newRow("letters keep their order")
            << QStringLiteral("zyxwvutsrqponmlkj") << QStringLiteral("zy,wv,ts,qp,nm,kj");
    QTest::newRow("letters after a number")
            << QStringLiteral("7a,11, 2") << QStringLiteral(" 2,7a,11");
    QTest::newRow("equal values keep their order")
            << QStringLiteral(" 5,05, 5,43") << QStringLiteral(" 5,05, 5,43");
    QTest::newRow("zero first") << QStringLiteral(" 9, 0") << QStringLiteral(" 0, 9");
    QTest::newRow("lone CR piece left out")
            << QStringLiteral(" 3,11,\r") << QStringLiteral(" 3,11");
    QTest::newRow("CR with a digit stays") << QStringLiteral("11,\r5") << QStringLiteral("\r5,11");
    // U+1F600, two UTF-16 units: whole within a piece it stays; cut by the
    // pieces' edges, its halves are left out.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("whole character outside the BMP kept")
            << face + QStringLiteral(",12") << face + QStringLiteral(",12");
    QTest::newRow("character cut after its first half")
            << QStringLiteral("ab") + face + QStringLiteral("cd") << QStringLiteral("ab,c,");
    QTest::newRow("character cut before its second half")
            << QStringLiteral("1") + face + QStringLiteral(",23,") << QStringLiteral("1");
}

void TestOrdering::rowText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(orderedRowText(text, kGame6of43), expected);
    // Whatever the row, the ordered text survives a file: saved and read again
    // it is the same.
    const QString ordered = orderedRowText(text, kGame6of43);
    QCOMPARE(decodeFileText(encodeFileText(ordered)), ordered);
}

void TestOrdering::rowTextOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seven numbers of 7 of 37") << "7of37" << QStringLiteral("30, 2,27, 8,21,13,10")
                                              << QStringLiteral(" 2, 8,10,13,21,27,30");
    QTest::newRow("the same row as 6 of 43") << "6of43" << QStringLiteral("30, 2,27, 8,21,13,10")
                                             << QStringLiteral(" 2, 8,13,21,27,30");
    QTest::newRow("eighth number of 7 of 37 dropped")
            << "7of37" << QStringLiteral("37,36,35,34,33,32,31,30")
            << QStringLiteral("31,32,33,34,35,36,37");
    QTest::newRow("three numbers of 7 of 37")
            << "7of37" << QStringLiteral("20, 4,11") << QStringLiteral(" 4,11,20");
    QTest::newRow("five numbers of 5 of 31")
            << "5of31" << QStringLiteral("30,22,14, 9, 3,17") << QStringLiteral(" 3, 9,14,22,30");
}

void TestOrdering::rowTextOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Game &g = *gameById(game.toStdString());
    QCOMPARE(orderedRowText(text, g), expected);
    QCOMPARE(orderedSheetRows({text, QString()}, g), (QStringList{QString(), expected}));
}

void TestOrdering::sortsRowsAfterNumbers()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {QString(), QStringLiteral("25, 3,43,11,38,17"), QString(),
                    QStringLiteral("20,10, 1, 2,30,40")});
    form.Command1_Click();
    QCOMPARE(sheetRows(form), (QStringList{{},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           QStringLiteral(" 1, 2,10,20,30,40"),
                                           QStringLiteral(" 3,11,17,25,38,43")}));
    // The labels moved with their rows and are written again.
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(form.MSFlexGrid2.textMatrix(k, 0), QString(QChar(64 + k)));
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(form.MSFlexGrid2.colWidth(0), 340);
    QCOMPARE(form.MSFlexGrid2.colWidth(1), 2160);
    QCOMPARE(platform.busyDepth, 0);
    QVERIFY(platform.busyCalls >= 2);
}

void TestOrdering::sortsEveryRowWhateverTheSelection()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form,
             {QStringLiteral("40,41,42,43,39,38"), QString(), QString(), QString(), QString(),
              QString(), QString(), QString(), QString(), QStringLiteral(" 6, 5, 4, 3, 2, 1")});
    form.MSFlexGrid2.setRow(2);
    form.MSFlexGrid2.setRowSel(5);
    form.Command1_Click();
    QCOMPARE(form.MSFlexGrid2.rowSel(), form.MSFlexGrid2.row());
    QCOMPARE(form.MSFlexGrid2.col(), 1);
    QCOMPARE(sheetRows(form), (QStringList{{},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {},
                                           QStringLiteral(" 1, 2, 3, 4, 5, 6"),
                                           QStringLiteral("38,39,40,41,42,43")}));
}

void TestOrdering::rowOrderIsCharacterOrder()
{
    // Character order of the texts orders the rows by their first number, then
    // their second, and so on.
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    const QStringList rows{QStringLiteral(" 1, 5, 6, 7, 8, 9"), QStringLiteral("10,11,12,13,14,15"),
                           QStringLiteral(" 1, 2,10,11,12,13"), QStringLiteral(" 9,10,11,12,13,14"),
                           QStringLiteral(" 1, 2, 3, 4, 5,43")};
    setSheet(form, rows);
    form.Command1_Click();
    QCOMPARE(sheetRows(form), (QStringList{{},
                                           {},
                                           {},
                                           {},
                                           {},
                                           QStringLiteral(" 1, 2, 3, 4, 5,43"),
                                           QStringLiteral(" 1, 2,10,11,12,13"),
                                           QStringLiteral(" 1, 5, 6, 7, 8, 9"),
                                           QStringLiteral(" 9,10,11,12,13,14"),
                                           QStringLiteral("10,11,12,13,14,15")}));
}

void TestOrdering::emptySheetStaysEmpty()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.Command1_Click();
    QCOMPARE(sheetRows(form), QStringList(10, QString()));
    QCOMPARE(form.MSFlexGrid2.textMatrix(10, 0), QStringLiteral("J"));
}

QTEST_GUILESS_MAIN(TestOrdering)
#include "tst_ordering.moc"
