// The editing tools in the window: the memo's own editing keys against the menu
// shortcuts, the input board with its row chooser and best-25 panel, and the
// mark sheet.
#include "base/numbertext.h"
#include "formfixture.h"
#include "gui/gridview.h"
#include "gui/mainwindow.h"
#include "gui/memoedit.h"
#include "gui/twips.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace kz;

namespace {

QString cellText(GridView *view, int row, int col)
{
    const Grid &grid = view->grid();
    return view->model()
            ->index(row - grid.fixedRows(), col - grid.fixedCols())
            .data(Qt::DisplayRole)
            .toString();
}

void clickCell(GridView *view, int row, int col)
{
    const QModelIndex index = view->model()->index(row, col);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(index).center());
}

} // namespace

class TestEditingWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void memoKeysWinOverMenuShortcuts_data();
    void memoKeysWinOverMenuShortcuts();
    void memoCopyAndPasteKeys();
    void sheetPasteOfLinesEndedByLf();
    void inputBoardAndBest25();
    void markSheetShowsMarks();

private:
    std::unique_ptr<GuiFixture> m_fx;
    MainWindow *m_window = nullptr;
};

void TestEditingWindow::init()
{
    // The window's own dialogs: any box would be a modal window the watchdog fails.
    m_fx = std::make_unique<GuiFixture>(GuiFixture::Answers::Real);
    QVERIFY(m_fx->writeHistory({drawText({1, 5, 12, 20, 33, 41}, 7),
                                drawText({5, 6, 12, 21, 34, 43}, 8),
                                drawText({2, 5, 13, 22, 35, 42}, 12)}));
    m_window = m_fx->window.get();
    Form1 &form = m_window->form();
    form.startdir = m_fx->dir.path();
    form.hidepanels();
    form.sheetlayout();
    m_window->refresh();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestEditingWindow::cleanup()
{
    m_fx.reset();
}

void TestEditingWindow::memoKeysWinOverMenuShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");

    QTest::newRow("Ctrl+C, 回数ﾁｪｯｸ") << int(Qt::Key_C) << QStringLiteral("MnuYdatachk");
    QTest::newRow("Ctrl+V, 驚異のﾗﾝﾀﾞﾑ") << int(Qt::Key_V) << QStringLiteral("mksprnd1");
    QTest::newRow("Ctrl+X, 終　了") << int(Qt::Key_X) << QStringLiteral("MnuFclose");
    QTest::newRow("Ctrl+Z, 1or2ﾗﾝﾀﾞﾑ") << int(Qt::Key_Z) << QStringLiteral("mk1or2");
}

void TestEditingWindow::memoKeysWinOverMenuShortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, action);

    QAction *item = m_window->action(action);
    QVERIFY(item);
    // Only whether the menu item fires matters here, not its command.
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(item, &QAction::triggered);

    MemoEdit *memo = m_window->memo();
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered.count(), 0);

    // Elsewhere the same key is the menu shortcut.
    GridView *sheet = m_window->gridView(2);
    sheet->setFocus();
    QTRY_VERIFY(sheet->hasFocus());
    QTest::keyClick(sheet, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
}

void TestEditingWindow::memoCopyAndPasteKeys()
{
    for (const char *name : {"MnuYdatachk", "mksprnd1"})
        QObject::disconnect(m_window->action(QString::fromLatin1(name)), &QAction::triggered,
                            nullptr, nullptr);
    MemoEdit *memo = m_window->memo();
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    memo->selectAll();
    QGuiApplication::clipboard()->setText(QString());
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), memo->toPlainText());
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("簡易メモ")));

    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(memo->toPlainText().endsWith(QStringLiteral("xyz")));
    // The model follows the widget, line breaks as CR LF.
    QCOMPARE(m_window->form().Text1.text, QStringLiteral("簡易メモ\r\nxyz"));
}

void TestEditingWindow::sheetPasteOfLinesEndedByLf()
{
    // Lines copied from an editor or a spreadsheet of this desktop end with LF
    // alone; they paste one per row, from row B on.
    QGuiApplication::clipboard()->setText(
            QStringLiteral("A\t 3,11,17,25,38,43\n1,5,12,20,33,41\n\n10,20,30,40,41,42\n"));
    Form1 &form = m_window->form();
    form.MSFlexGrid2.setRow(2);
    form.MSFlexGrid2.setCol(1);
    form.mnupaste1_Click();
    m_window->refresh();
    QCOMPARE(sheetRows(form),
             (QStringList{QString(), QStringLiteral(" 3,11,17,25,38,43"),
                          QStringLiteral(" 1,5,12,20,33,41"), QStringLiteral("10,20,30,40,41,42"),
                          QString(), QString(), QString(), QString(), QString(), QString()}));
    QCOMPARE(cellText(m_window->gridView(2), 2, 1), QStringLiteral(" 3,11,17,25,38,43"));
    QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\r')), 0);
}

void TestEditingWindow::inputBoardAndBest25()
{
    Form1 &form = m_window->form();
    form.MSFlexGrid1.setVisible(true);
    m_window->refresh();
    m_window->action(QStringLiteral("MnuHdmake"))->trigger();
    settle(*m_window);

    GridView *board = m_window->gridView(3);
    GridView *best = m_window->gridView(5);
    auto *frame1 = m_window->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    auto *frame2 = m_window->findChild<QGroupBox *>(QStringLiteral("Frame2"));
    auto *frame4 = m_window->findChild<QGroupBox *>(QStringLiteral("Frame4"));
    QVERIFY(board->isVisible());
    QVERIFY(best->isVisible());
    QVERIFY(frame1->isVisible());
    QVERIFY(frame4->isVisible());
    QVERIFY(!frame2->isVisible());
    QVERIFY(!m_window->gridView(1)->isVisible());
    QVERIFY(!m_window->gridView(4)->isVisible());
    QVERIFY(m_window->label(2)->isVisible());
    QCOMPARE(m_window->label(2)->text(), QStringLiteral("マウス入力盤"));
    QCOMPARE(board->geometry(), twRect(4320, 1615, 1815, 2940));
    QCOMPARE(best->geometry(), twRect(9840, 1125, 1530, 6090));
    QCOMPARE(cellText(board, 0, 0), QStringLiteral(" 1"));
    QCOMPARE(cellText(board, 2, 4), QStringLiteral("43"));
    QCOMPARE(cellText(board, 7, 4), QStringLiteral("BS"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_window->gridView(2)));
    for (int i = 0; i < 10; ++i)
        QVERIFY(!m_window->optionButton(1, i)->isChecked());

    // Row C, then 5, 12 and 43 on the board.
    QTest::mouseClick(m_window->optionButton(1, 2), Qt::LeftButton);
    QVERIFY(m_window->optionButton(1, 2)->isChecked());
    QCOMPARE(form.MSFlexGrid2.row(), 3);
    clickCell(board, 4, 0);
    clickCell(board, 1, 1);
    clickCell(board, 2, 4);
    QCOMPARE(form.MSFlexGrid2.textMatrix(3, 1), QStringLiteral(" 5,12,43"));
    QCOMPARE(cellText(m_window->gridView(2), 3, 1), QStringLiteral(" 5,12,43"));
    clickCell(board, 7, 4); // BS
    QCOMPARE(cellText(m_window->gridView(2), 3, 1), QStringLiteral(" 5,12,4"));

    // The panel fills when one of its buttons is clicked: 5 and 12 (three
    // draws each) lead.
    QCOMPARE(cellText(best, 0, 0), QString());
    QTest::mouseClick(m_window->optionButton(3, 0), Qt::LeftButton);
    QVERIFY(m_window->optionButton(3, 0)->isChecked());
    const QStringList leaders{cellText(best, 0, 0), cellText(best, 1, 0)};
    QVERIFY(leaders.contains(QStringLiteral("5")));
    QVERIFY(leaders.contains(QStringLiteral("12")));
    QCOMPARE(cellText(best, 0, 1), QStringLiteral(" 3 回"));
    QCOMPARE(cellText(best, 1, 1), QStringLiteral(" 3 回"));
    QCOMPARE(cellText(best, 2, 1), QStringLiteral(" 1 回"));
    for (int r = 0; r < 25; ++r) {
        QCOMPARE(cellText(best, r, 0), form.MSFlexGrid5.textMatrix(r, 0));
        QCOMPARE(cellText(best, r, 1), form.MSFlexGrid5.textMatrix(r, 1));
    }
}

void TestEditingWindow::markSheetShowsMarks()
{
    Form1 &form = m_window->form();
    form.MSFlexGrid2.setTextMatrix(1, 1, QStringLiteral(" 1, 5,12,20,33,41"));
    form.MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral(" 2, 4,13,22,35,43"));
    m_window->refresh();
    m_window->action(QStringLiteral("MnuMs1b1"))->trigger();
    settle(*m_window);

    GridView *sheet = m_window->gridView(4);
    QVERIFY(sheet->isVisible());
    QVERIFY(!m_window->gridView(3)->isVisible());
    QVERIFY(m_window->findChild<QGroupBox *>(QStringLiteral("Frame2"))->isVisible());
    QVERIFY(!m_window->findChild<QGroupBox *>(QStringLiteral("Frame1"))->isVisible());
    QCOMPARE(m_window->label(2)->text(), QStringLiteral("マ-クシ-ト図"));
    QCOMPARE(sheet->geometry(), twRect(4320, 1615, 1815, 2940));
    QCOMPARE(cellText(sheet, 0, 0), QStringLiteral(" 1"));

    QTest::mouseClick(m_window->optionButton(2, 0), Qt::LeftButton);
    const QList<int> marked{1, 5, 12, 20, 33, 41};
    for (int n = 1; n <= 43; ++n) {
        const int r = (n - 1) % 10, c = (n - 1) / 10;
        QCOMPARE(cellText(sheet, r, c),
                 marked.contains(n) ? QStringLiteral("■") : QString(numberText(n)));
    }
    QCOMPARE(cellText(sheet, 9, 4), QStringLiteral("×"));
    QCOMPARE(form.MSFlexGrid2.row(), 1);

    QTest::mouseClick(m_window->optionButton(2, 1), Qt::LeftButton);
    QCOMPARE(cellText(sheet, 0, 0), QStringLiteral(" 1"));
    QCOMPARE(cellText(sheet, 1, 0), QStringLiteral("■"));
    QCOMPARE(cellText(sheet, 2, 4), QStringLiteral("■"));
    QVERIFY(!m_window->optionButton(2, 0)->isChecked());
    QVERIFY(m_window->optionButton(2, 1)->isChecked());
}

QTEST_MAIN(TestEditingWindow)
#include "tst_editingwindow.moc"
