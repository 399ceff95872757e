#include "base/grid.h"

#include <QtTest>

using namespace kz;

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void currentCellCollapsesSelection();
    void clipJoinsCellsAndRows();
    void sortMovesWholeRowsInCharacterOrder();
    void sortOfSelectedRowsOnly();
    void clearKeepsShape();
    void outsideCellsReadEmpty();
};

void TestGrid::currentCellCollapsesSelection()
{
    Grid g(11, 2, 1, 1, 12);
    g.setRow(3);
    g.setRowSel(6);
    QCOMPARE(g.rowSel(), 6);
    g.setCol(1);
    QCOMPARE(g.rowSel(), 3);
    QCOMPARE(g.colSel(), 1);
    g.setColSel(0);
    g.setRow(2);
    QCOMPARE(g.colSel(), 1);
}

void TestGrid::clipJoinsCellsAndRows()
{
    Grid g(4, 3, 0, 0, 12);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(2);
    g.setColSel(1);
    QCOMPARE(g.clip(), QStringLiteral("10\t11\r20\t21"));
    g.setRow(3);
    QCOMPARE(g.clip(), QStringLiteral("30"));
}

void TestGrid::sortMovesWholeRowsInCharacterOrder()
{
    Grid g(11, 2, 1, 1, 12);
    const QStringList texts = {QString(),
                               QStringLiteral(" 1, 5, 6, 7, 8, 9"),
                               QString(),
                               QStringLiteral(" 1, 2,10,11,12,13"),
                               QStringLiteral("10,11,12,13,14,15"),
                               QStringLiteral(" 9,10,11,12,13,14"),
                               QString(),
                               QString(),
                               QString(),
                               QString()};
    for (int k = 1; k <= 10; ++k) {
        g.setTextMatrix(k, 0, QString(QChar(64 + k)));
        g.setTextMatrix(k, 1, texts[k - 1]);
    }
    g.setCol(1);
    g.sort();
    QStringList sorted;
    for (int k = 1; k <= 10; ++k)
        sorted << g.textMatrix(k, 1);
    QCOMPARE(sorted.mid(0, 6), QStringList(6, QString()));
    QCOMPARE(sorted.mid(6),
             (QStringList{QStringLiteral(" 1, 2,10,11,12,13"), QStringLiteral(" 1, 5, 6, 7, 8, 9"),
                          QStringLiteral(" 9,10,11,12,13,14"),
                          QStringLiteral("10,11,12,13,14,15")}));
    // The label cells move with their rows; the header row stays.
    QCOMPARE(g.textMatrix(7, 0), QStringLiteral("D"));
    QCOMPARE(g.textMatrix(10, 0), QStringLiteral("E"));
}

void TestGrid::sortOfSelectedRowsOnly()
{
    Grid g(6, 1, 1, 0, 12);
    const QStringList texts = {QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("c"),
                               QStringLiteral("b"), QStringLiteral("a")};
    for (int r = 1; r <= 5; ++r)
        g.setTextMatrix(r, 0, texts[r - 1]);
    g.setCol(0);
    g.setRow(2);
    g.setRowSel(4);
    g.sort();
    QCOMPARE(g.textMatrix(1, 0), QStringLiteral("e"));
    QCOMPARE(g.textMatrix(2, 0), QStringLiteral("b"));
    QCOMPARE(g.textMatrix(4, 0), QStringLiteral("d"));
    QCOMPARE(g.textMatrix(5, 0), QStringLiteral("a"));
}

void TestGrid::clearKeepsShape()
{
    Grid g(11, 17, 1, 1, 12);
    g.setTextMatrix(0, 5, QStringLiteral("5"));
    g.setColWidth(3, 840);
    g.clear();
    QCOMPARE(g.textMatrix(0, 5), QString());
    QCOMPARE(g.cols(), 17);
    QCOMPARE(g.colWidth(3), 840);
    g.setCols(30);
    QCOMPARE(g.cols(), 30);
    g.setTextMatrix(10, 29, QStringLiteral("x"));
    QCOMPARE(g.textMatrix(10, 29), QStringLiteral("x"));
}

void TestGrid::outsideCellsReadEmpty()
{
    Grid g(2, 2, 0, 0, 12);
    g.setTextMatrix(5, 5, QStringLiteral("x"));
    QCOMPARE(g.textMatrix(5, 5), QString());
    QCOMPARE(g.textMatrix(-1, 0), QString());
}

QTEST_GUILESS_MAIN(TestGrid)
#include "tst_grid.moc"
