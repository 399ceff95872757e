// The mark-sheet view: the picture of the 43 numbers and the marks of one row.
#include "base/numbertext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QTest>

using namespace kz;

namespace {

const QString kMark = QStringLiteral("■");
const QString kCross = QStringLiteral("×");

// The picture with the given numbers marked.
QStringList picture(const QList<int> &marked)
{
    QStringList cells;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int n = 10 * c + r + 1;
            cells << (n > 43 ? kCross : marked.contains(n) ? kMark : numberText(n));
        }
    }
    return cells;
}

QStringList shown(const Form1 &form)
{
    QStringList cells;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 5; ++c)
            cells << form.MSFlexGrid4.textMatrix(r, c);
    }
    return cells;
}

} // namespace

class TestMarkSheet : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void openingShowsUnmarkedPicture();
    void openingNeedsData();
    void openingStopsAtFaultyRow();
    void marks_data();
    void marks();
    void nextChoiceWipesMarks();
};

void TestMarkSheet::layout()
{
    FakePlatform platform;
    Form1 form(platform);
    form.mseetlay();
    QCOMPARE(shown(form), picture({}));
    QCOMPARE(form.Label2.fontSize, 11.0);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(form.MSFlexGrid4.colWidth(c), 348);
        QCOMPARE(form.MSFlexGrid4.colAlignment(c), 4);
    }
    QCOMPARE(form.MSFlexGrid4.textMatrix(3, 0), QStringLiteral(" 4"));
    QCOMPARE(form.MSFlexGrid4.textMatrix(2, 4), QStringLiteral("43"));
    QCOMPARE(form.MSFlexGrid4.textMatrix(3, 4), kCross);
}

void TestMarkSheet::openingShowsUnmarkedPicture()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.hidepanels();
    form.MSFlexGrid1.setVisible(true);
    form.Label1.visible = true;
    form.Command2Visible = true;
    form.Label2.toolTip = QStringLiteral("old");
    setSheet(form, {QStringLiteral(" 1, 5,12,20,33,41")});
    form.Option2.select(0);
    form.Option2_Click(0);
    QVERIFY(shown(form).contains(kMark));

    form.MnuMs1b1_Click();
    QVERIFY(platform.boxes.isEmpty());
    QVERIFY(!form.MSFlexGrid1.visible());
    QVERIFY(!form.Label1.visible);
    QVERIFY(!form.Command2Visible);
    QVERIFY(form.MSFlexGrid4.visible());
    QVERIFY(form.Frame2Visible);
    QVERIFY(!form.Frame1Visible);
    QVERIFY(form.Label2.visible);
    QCOMPARE(form.Label2.caption, QStringLiteral("マ-クシ-ト図"));
    QCOMPARE(form.Label2.toolTip, QString());
    QCOMPARE(form.Option2.selected(), -1);
    QCOMPARE(shown(form), picture({}));
}

void TestMarkSheet::openingNeedsData()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.hidepanels();
    form.MSFlexGrid1.setVisible(true);
    form.MnuMs1b1_Click();
    QVERIFY(platform.boxes.isEmpty());
    QVERIFY(form.MSFlexGrid1.visible());
    QVERIFY(!form.MSFlexGrid4.visible());
    QVERIFY(!form.Frame2Visible);
}

void TestMarkSheet::openingStopsAtFaultyRow()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.hidepanels();
    setSheet(form, {QStringLiteral(" 1, 5,12,20,33,41"), QString(), QStringLiteral(" 1, 5,12")});
    form.MnuMs1b1_Click();
    QCOMPARE(platform.boxes.size(), 1);
    QCOMPARE(platform.boxes[0].text, QStringLiteral(" データ C に、入力ミスがあります。"));
    QCOMPARE(platform.boxes[0].style, int(MsgStop));
    QVERIFY(!form.MSFlexGrid4.visible());
    QVERIFY(!form.Frame2Visible);
    QVERIFY(!form.Label2.visible);
}

void TestMarkSheet::marks_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("marked");

    QTest::newRow("A") << QStringLiteral(" 1, 5,12,20,33,41") << 0
                       << QList<int>{1, 5, 12, 20, 33, 41};
    QTest::newRow("J, unordered") << QStringLiteral("43,10, 9,42,30,21") << 9
                                  << QList<int>{43, 10, 9, 42, 30, 21};
    QTest::newRow("empty row") << QString() << 4 << QList<int>{};
    // Rows typed after the view opened are marked from their text as it is.
    QTest::newRow("typed text") << QStringLiteral("1,2,3,4,5,6") << 2 << QList<int>{};
    QTest::newRow("digits run together") << QStringLiteral("123") << 1 << QList<int>{12, 23};
}

void TestMarkSheet::marks()
{
    QFETCH(QString, row);
    QFETCH(int, index);
    QFETCH(QList<int>, marked);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    QStringList rows(10, QStringLiteral(" 2, 3, 4, 6, 7, 8"));
    rows[index] = row;
    setSheet(form, rows);
    form.MSFlexGrid2.setRow(7);
    form.MSFlexGrid2.setRowSel(9);
    form.Option2.select(index);
    form.Option2_Click(index);
    QCOMPARE(shown(form), picture(marked));
    QCOMPARE(form.MSFlexGrid2.row(), index + 1);
    QCOMPARE(form.MSFlexGrid2.col(), 1);
    QCOMPARE(form.MSFlexGrid2.rowSel(), index + 1);
}

void TestMarkSheet::nextChoiceWipesMarks()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {QStringLiteral(" 1, 5,12,20,33,41"), QStringLiteral(" 2,13,24,35,40,43")});
    form.MnuMs1b1_Click();
    form.Option2.select(0);
    form.Option2_Click(0);
    QCOMPARE(shown(form), picture({1, 5, 12, 20, 33, 41}));
    form.Option2.select(1);
    form.Option2_Click(1);
    QCOMPARE(shown(form), picture({2, 13, 24, 35, 40, 43}));
    QCOMPARE(form.MSFlexGrid2.row(), 2);
}

QTEST_GUILESS_MAIN(TestMarkSheet)
#include "tst_marksheet.moc"
