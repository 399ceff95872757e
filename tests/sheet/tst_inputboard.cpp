// Manual entry: the mouse input board, the row chooser, typing into the sheet
// and the mouse press on the sheet.
#include "base/numbertext.h"
#include "fakeplatform.h"
#include "formfixture.h"
#include "models/form1.h"

#include <QTest>

using namespace kz;

namespace {

const QString kQuestion = QStringLiteral("ﾃﾞｰﾀを消去しますか？");
const QString C1 = QStringLiteral(" 3,11,17,25,38,43");

// The board cell of a number, or of a command cell.
QPoint boardCell(const QString &what)
{
    if (what == QLatin1String("BS"))
        return {4, 7};
    if (what == QLatin1String("LC"))
        return {4, 8};
    if (what == QLatin1String("AC"))
        return {4, 9};
    if (what == QLatin1String("empty"))
        return {4, 4};
    const int n = what.toInt();
    return {(n - 1) / 10, (n - 1) % 10};
}

void clickBoard(Form1 &form, const QString &what)
{
    const QPoint cell = boardCell(what);
    form.MSFlexGrid3.setRow(cell.y());
    form.MSFlexGrid3.setCol(cell.x());
    form.MSFlexGrid3_Click();
}

void showAllPanels(Form1 &form)
{
    form.MSFlexGrid1.setVisible(true);
    form.MSFlexGrid4.setVisible(true);
    form.Frame2Visible = true;
    form.Command2Visible = true;
    form.Label1.visible = true;
}

} // namespace

class TestInputBoard : public QObject
{
    Q_OBJECT

private slots:
    void enteringShowsTheBoard();
    void enteringAsksBeforeClearing_data();
    void enteringAsksBeforeClearing();
    void enteringGoesOnWithoutHistory();
    void boardLayout();
    void boardClicks_data();
    void boardClicks();
    void allClearEmptiesEveryRow();
    void choosingRowMovesCurrentCell();
    void typing_data();
    void typing();
    void mouseDownFollowsResults_data();
    void mouseDownFollowsResults();
    void rightPressOpensSheetMenu_data();
    void rightPressOpensSheetMenu();
};

void TestInputBoard::enteringShowsTheBoard()
{
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7),
                                     drawText({1, 12, 13, 14, 15, 16}, 17)})));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.sheetlayout();
    showAllPanels(form);
    form.Option1.select(4);
    form.Label2.caption = QStringLiteral("ﾃﾞｰﾀ作成終了");
    form.MnuHdmake_Click();

    QVERIFY(platform.boxes.isEmpty());
    QVERIFY(form.Frame1Visible);
    QVERIFY(form.Label2.visible);
    QVERIFY(form.Frame4Visible);
    QVERIFY(form.MSFlexGrid5.visible());
    QVERIFY(form.MSFlexGrid3.visible());
    QVERIFY(!form.MSFlexGrid1.visible());
    QVERIFY(!form.MSFlexGrid4.visible());
    QVERIFY(!form.Frame2Visible);
    QVERIFY(!form.Command2Visible);
    QVERIFY(!form.Label1.visible);
    QCOMPARE(form.Label2.caption, QStringLiteral("マウス入力盤"));
    QCOMPARE(form.Label2.toolTip, QStringLiteral("BS:ﾊﾞｯｸｽﾍﾟｰｽ/LC:行clear/AC:allclear"));
    QCOMPARE(form.Label2.fontSize, 11.0);
    QCOMPARE(form.Option1.selected(), -1);
    QVERIFY(form.sheetFocusRequested);
    QCOMPARE(form.MSFlexGrid3.textMatrix(9, 4), QStringLiteral("AC"));
    QCOMPARE(form.MSFlexGrid5.colWidth(1), 840);
    // The history was read and counted; the panel itself is not filled yet.
    QCOMPARE(form.maxn(), 2);
    QCOMPARE(form.freqtab.v[1][1], 2);
    QCOMPARE(form.freqtab.v[1][12], 1);
    QCOMPARE(form.MSFlexGrid5.textMatrix(0, 0), QString());
}

void TestInputBoard::enteringAsksBeforeClearing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("entered");

    QTest::newRow("Yes") << int(AnswerYes) << true << true;
    QTest::newRow("No") << int(AnswerNo) << false << true;
    QTest::newRow("Cancel") << int(AnswerCancel) << false << false;
}

void TestInputBoard::enteringAsksBeforeClearing()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    QFETCH(bool, entered);

    WorkDir dir;
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")),
                       historyBytes({drawText({1, 2, 3, 4, 5, 6}, 7)})));
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.sheetlayout();
    form.hidepanels();
    form.MSFlexGrid1.setVisible(true);
    setSheet(form, {QString(), QStringLiteral(" 3,11")});
    platform.boxAnswers << answer;
    form.MnuHdmake_Click();

    QCOMPARE(platform.boxes.size(), 1);
    QCOMPARE(platform.boxes[0].text, kQuestion);
    QCOMPARE(platform.boxes[0].style, int(MsgYesNoCancelQuestion));
    QCOMPARE(sheetRows(form)[1], cleared ? QString() : QStringLiteral(" 3,11"));
    QCOMPARE(form.MSFlexGrid3.visible(), entered);
    QCOMPARE(form.MSFlexGrid1.visible(), !entered);
    QCOMPARE(form.maxn(), entered ? 1 : 0);

    if (answer == AnswerNo) {
        // The board appends to the rows kept.
        form.Option1.select(1);
        form.Option1_Click(1);
        clickBoard(form, QStringLiteral("17"));
        QCOMPARE(sheetRows(form)[1], QStringLiteral(" 3,11,17"));
    }
}

void TestInputBoard::enteringGoesOnWithoutHistory()
{
    WorkDir dir;
    FakePlatform platform;
    Form1 form(platform);
    form.startdir = dir.path();
    form.sheetlayout();
    form.MnuHdmake_Click();
    // The reading tells the user, and manual entry goes on with no table.
    QVERIFY(platform.boxTexts().contains(historyPlacingMessage(kGame6of43)));
    QVERIFY(form.MSFlexGrid3.visible());
    QVERIFY(form.Frame1Visible);
    QCOMPARE(form.maxn(), 0);
    form.Option3.select(0);
    form.Option3_Click(0);
    for (int r = 0; r < 25; ++r) {
        QCOMPARE(form.MSFlexGrid5.textMatrix(r, 0), QString::number(r + 1));
        QCOMPARE(form.MSFlexGrid5.textMatrix(r, 1), QStringLiteral(" 0 回"));
    }
}

void TestInputBoard::boardLayout()
{
    FakePlatform platform;
    Form1 form(platform);
    form.boardlayout();
    QCOMPARE(form.Label2.fontSize, 11.0);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(form.MSFlexGrid3.colWidth(c), 348);
        QCOMPARE(form.MSFlexGrid3.colAlignment(c), 4);
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 10; ++r)
            QCOMPARE(form.MSFlexGrid3.textMatrix(r, c), numberText(10 * c + r + 1));
    }
    const QStringList column4{
            QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"), {}, {}, {}, {},
            QStringLiteral("BS"), QStringLiteral("LC"), QStringLiteral("AC")};
    for (int r = 0; r < 10; ++r)
        QCOMPARE(form.MSFlexGrid3.textMatrix(r, 4), column4[r]);
    QCOMPARE(form.MSFlexGrid3.textMatrix(0, 0), QStringLiteral(" 1"));
    QCOMPARE(form.MSFlexGrid3.textMatrix(9, 0), QStringLiteral("10"));
}

void TestInputBoard::boardClicks_data()
{
    QTest::addColumn<int>("target"); // Option1 index, -1 for none
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("after");

    QTest::newRow("three numbers into an empty row")
            << 0 << QString()
            << QStringList{QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("17")}
            << QStringLiteral(" 3,11,17");
    QTest::newRow("a full row gets a seventh number")
            << 2 << C1 << QStringList{QStringLiteral("1")} << C1 + QStringLiteral(", 1");
    QTest::newRow("repeats are appended")
            << 9 << QStringLiteral("43") << QStringList{QStringLiteral("43")}
            << QStringLiteral("43,43");
    QTest::newRow("BS removes one character")
            << 1 << QStringLiteral(" 3,11") << QStringList{QStringLiteral("BS")}
            << QStringLiteral(" 3,1");
    QTest::newRow("BS on an empty row")
            << 1 << QString() << QStringList{QStringLiteral("BS")} << QString();
    QTest::newRow("BS then a number")
            << 1 << QStringLiteral(" 3,11")
            << QStringList{QStringLiteral("BS"), QStringLiteral("BS"), QStringLiteral("BS"),
                           QStringLiteral("BS"), QStringLiteral("BS"), QStringLiteral("20")}
            << QStringLiteral("20");
    QTest::newRow("LC empties the row")
            << 4 << C1 << QStringList{QStringLiteral("LC")} << QString();
    QTest::newRow("empty board cell") << 4 << C1 << QStringList{QStringLiteral("empty")} << C1;
    QTest::newRow("no row chosen")
            << -1 << QString() << QStringList{QStringLiteral("5"), QStringLiteral("AC")}
            << QString();
}

void TestInputBoard::boardClicks()
{
    QFETCH(int, target);
    QFETCH(QString, before);
    QFETCH(QStringList, clicks);
    QFETCH(QString, after);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.boardlayout();
    const int row = target < 0 ? 1 : target + 1;
    QStringList rows(10, QStringLiteral("x"));
    rows[row - 1] = before;
    setSheet(form, rows);
    if (target >= 0) {
        form.Option1.select(target);
        form.Option1_Click(target);
    }
    for (const QString &click : clicks)
        clickBoard(form, click);
    QStringList expected = rows;
    expected[row - 1] = after;
    QCOMPARE(sheetRows(form), expected);
    QVERIFY(platform.boxes.isEmpty());
}

void TestInputBoard::allClearEmptiesEveryRow()
{
    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    form.boardlayout();
    setSheet(form, QStringList(10, C1));
    form.Option1.select(6);
    form.Option1_Click(6);
    clickBoard(form, QStringLiteral("AC"));
    QCOMPARE(sheetRows(form), QStringList(10, QString()));
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(form.MSFlexGrid2.textMatrix(0, 1), QStringLiteral("組合せデータ"));
    QCOMPARE(form.MSFlexGrid2.textMatrix(7, 0), QStringLiteral("G"));
}

void TestInputBoard::choosingRowMovesCurrentCell()
{
    FakePlatform platform;
    Form1 form(platform);
    form.MSFlexGrid2.setRow(2);
    form.MSFlexGrid2.setRowSel(6);
    for (int k = 0; k < 10; ++k) {
        form.Option1.select(k);
        form.Option1_Click(k);
        QCOMPARE(form.MSFlexGrid2.row(), k + 1);
        QCOMPARE(form.MSFlexGrid2.col(), 1);
        QCOMPARE(form.MSFlexGrid2.rowSel(), k + 1);
        QCOMPARE(form.MSFlexGrid2.colSel(), 1);
    }
}

void TestInputBoard::typing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys"); // U+0008 for the backspace key
    QTest::addColumn<QString>("after");

    QTest::newRow("7 into an empty cell")
            << QString() << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("backspace on an empty cell") << QString() << QStringLiteral("\b") << QString();
    QTest::newRow("backspace removes one character")
            << QStringLiteral(" 3,11") << QStringLiteral("\b") << QStringLiteral(" 3,1");
    QTest::newRow("appends anything typed")
            << QStringLiteral(" 3") << QStringLiteral(",1a ,") << QStringLiteral(" 3,1a ,");
    QTest::newRow("typing a combination") << QString() << QStringLiteral(" 3,11,17,25,38,43") << C1;
    QTest::newRow("backspaces beyond the text")
            << QStringLiteral("12") << QStringLiteral("\b\b\b4") << QStringLiteral("4");
}

void TestInputBoard::typing()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {C1, C1, C1, C1});
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRow(3);
    form.MSFlexGrid2.setText(before);
    for (QChar key : keys)
        form.MSFlexGrid2_KeyPress(key);
    QCOMPARE(sheetRows(form), (QStringList{C1, C1, after, C1, {}, {}, {}, {}, {}, {}}));
}

void TestInputBoard::mouseDownFollowsResults_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("resultsVisible");
    QTest::addColumn<int>("sheetRow");
    QTest::addColumn<int>("cols");

    // 23 columns: the R = 22 result columns the check lays out; 31: the grid
    // widened for a longer hit list, the row selected to its last column.
    QTest::newRow("left, results visible, row C") << 1 << true << 3 << 23;
    QTest::newRow("right, results visible, row J") << 2 << true << 10 << 23;
    QTest::newRow("left, results widened, row D") << 1 << true << 4 << 31;
    QTest::newRow("right, results widened, row A") << 2 << true << 1 << 31;
    QTest::newRow("left, results hidden") << 1 << false << 3 << 23;
    QTest::newRow("right, results hidden") << 2 << false << 5 << 23;
}

void TestInputBoard::mouseDownFollowsResults()
{
    QFETCH(int, button);
    QFETCH(bool, resultsVisible);
    QFETCH(int, sheetRow);
    QFETCH(int, cols);

    FakePlatform platform;
    Form1 form(platform);
    QStringList lines{QStringLiteral("heading")};
    for (int k = 1; k <= 123; ++k)
        lines << drawText({1, 2, 3, 4, 5, 6}, 7);
    form.tdata = DrawHistory::fromLines(lines, kGame6of43);
    QCOMPARE(form.resultColumns(), 22);
    form.MSFlexGrid1.setCols(cols);
    form.MSFlexGrid1.setVisible(resultsVisible);
    form.MSFlexGrid1.setRow(7);
    form.MSFlexGrid1.setCol(4);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRow(sheetRow);
    form.MSFlexGrid2_MouseDown(button);

    QCOMPARE(platform.popups.size(), button == 2 ? 1 : 0);
    if (resultsVisible) {
        QCOMPARE(form.MSFlexGrid1.row(), sheetRow);
        QCOMPARE(form.MSFlexGrid1.rowSel(), sheetRow);
        QCOMPARE(form.MSFlexGrid1.col(), 1);
        QCOMPARE(form.MSFlexGrid1.colSel(), cols - 1);
    } else {
        QCOMPARE(form.MSFlexGrid1.row(), 7);
        QCOMPARE(form.MSFlexGrid1.col(), 4);
    }
}

void TestInputBoard::rightPressOpensSheetMenu_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QStringList>("rowsAfter");

    const QString C2 = QStringLiteral(" 1, 5,12,20,33,41");
    QTest::newRow("dismissed") << -1 << C2 + QStringLiteral("\r\n")
                               << QStringList{C1, C1, C1, {}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("ｺﾋﾟｰ") << 0 << C1 + QStringLiteral("\r\n") + C1 + QStringLiteral("\r\n")
                          << QStringList{C1, C1, C1, {}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("貼付け") << 1 << C2 + QStringLiteral("\r\n")
                            << QStringList{C1, C2, C1, {}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("削除") << 2 << C2 + QStringLiteral("\r\n")
                          << QStringList{C1, {}, {}, {}, {}, {}, {}, {}, {}, {}};
}

void TestInputBoard::rightPressOpensSheetMenu()
{
    QFETCH(int, item);
    QFETCH(QString, clipboardAfter);
    QFETCH(QStringList, rowsAfter);

    FakePlatform platform;
    Form1 form(platform);
    form.sheetlayout();
    setSheet(form, {C1, C1, C1});
    form.MSFlexGrid1.setVisible(false);
    form.MSFlexGrid2.setCol(1);
    form.MSFlexGrid2.setRow(2);
    form.MSFlexGrid2.setRowSel(3);
    platform.clipboard = QStringLiteral(" 1, 5,12,20,33,41\r\n");
    platform.popupAnswers << item;
    form.MSFlexGrid2_MouseDown(2);
    QCOMPARE(platform.popups, QList<Popup>{Popup::Sheet});
    QCOMPARE(platform.clipboard, clipboardAfter);
    QCOMPARE(sheetRows(form), rowsAfter);
}

QTEST_GUILESS_MAIN(TestInputBoard)
#include "tst_inputboard.moc"
