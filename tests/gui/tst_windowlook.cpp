// How the window looks to a user: tooltips, scroll bars, tinted cells, grids
// that fill their places, and the manners of the standard dialogs.
#include "formfixture.h"
#include "gui/fonts.h"
#include "gui/gridview.h"
#include "gui/memoedit.h"
#include "gui/qtplatform.h"
#include "gui/settingsdialog.h"
#include "guifixture.h"
#include "models/dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <numeric>

#include <map>

using namespace kz;

namespace {

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The colour most pixels of the picture have.
QRgb commonColour(const QImage &image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb best = 0;
    int most = -1;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

int pixelsNear(const QImage &image, QColor colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                        qAbs(c.blue() - colour.blue()) <=
                tolerance)
                ++n;
        }
    return n;
}

QWidget *shownToolTip()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolTipsAreTheStandardOnes_data();
    void toolTipsAreTheStandardOnes();
    void scrollBarArrowsShow_data();
    void scrollBarArrowsShow();
    void memoCornerIsLight();
    void gridsFillTheirPlaces_data();
    void gridsFillTheirPlaces();
    void resultsRowsLineUpWithTheSheet();
    void rowsSpreadEvenly_data();
    void rowsSpreadEvenly();
    void currentCellIsNotTinted_data();
    void currentCellIsNotTinted();
    void dialogButtonsCarryNoIcons();
    void openDialogReturnsATypedName();

private:
    QWidget *findWidget(const QString &name) const;

    std::unique_ptr<GuiFixture> m_fx;
    MainWindow *m_window = nullptr;
    std::unique_ptr<Dialog> m_dialog;
    std::unique_ptr<SettingsDialog> m_settings;
};

void TestWindowLook::init()
{
    m_fx = std::make_unique<GuiFixture>();
    QVERIFY(m_fx->writeHistory({drawText({1, 5, 12, 20, 33, 41}, 7)}));
    QVERIFY(m_fx->start());
    m_window = m_fx->window.get();
}

void TestWindowLook::cleanup()
{
    QToolTip::hideText();
    m_settings.reset();
    m_dialog.reset();
    m_fx.reset();
}

QWidget *TestWindowLook::findWidget(const QString &name) const
{
    if (name == QStringLiteral("Label11")) {
        return m_settings->link();
    }
    return m_window->findChild<QWidget *>(name);
}

void TestWindowLook::toolTipsAreTheStandardOnes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Label1") << "Label1" << QStringLiteral("12=3(例) は,第12回で3等当選という意味");
    QTest::newRow("Label2") << "Label2" << QStringLiteral("BS:ﾊﾞｯｸｽﾍﾟｰｽ/LC:行clear/AC:allclear");
    QTest::newRow("row chooser A") << "Option1_0" << QString();
    QTest::newRow("best-25 choice") << "Option3_1" << QString();
    QTest::newRow("row chooser frame")
            << "Frame1" << QStringLiteral("1個を指定(ｸﾘｯｸ),入力盤で入力");
    QTest::newRow("homepage link") << "Label11" << QStringLiteral("飛びます!");
}

void TestWindowLook::toolTipsAreTheStandardOnes()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    if (name == QStringLiteral("Label11")) {
        Form1 &form = m_window->form();
        m_dialog = std::make_unique<Dialog>(form.platform(), form.startdir, form.browsdir);
        m_dialog->Form_Load();
        m_settings = std::make_unique<SettingsDialog>(*m_dialog);
        m_settings->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_settings.get()));
    } else {
        // The panels that show the labels: the input board, the check's results.
        Form1 &form = m_window->form();
        if (name == QStringLiteral("Label1")) {
            setSheet(form, {combo({1, 5, 12, 20, 33, 41})});
            form.MnuYdatachk_Click();
        } else {
            form.MnuHdmake_Click();
        }
        m_window->refresh();
    }
    QWidget *widget = findWidget(name);
    QVERIFY(widget);
    if (tip.isEmpty())
        tip = QStringLiteral("ﾃｽﾄ");
    else
        QCOMPARE(widget->toolTip(), tip);
    QToolTip::showText(widget->mapToGlobal(widget->rect().center()), tip, widget);
    QWidget *shown = nullptr;
    QTRY_VERIFY((shown = shownToolTip()));
    const QImage image = shown->grab().toImage();
    const QPalette standard = QToolTip::palette();
    // The tooltip's own colour behind, and text in the tooltip's text colour on it.
    QCOMPARE(QColor(commonColour(image)), standard.color(QPalette::ToolTipBase));
    const int textPixels = pixelsNear(image, standard.color(QPalette::ToolTipText), 90);
    QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
    QVERIFY(qAbs(luminance(standard.color(QPalette::ToolTipBase).rgb()) -
                 luminance(standard.color(QPalette::ToolTipText).rgb())) > 120);
}

void TestWindowLook::scrollBarArrowsShow_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("results, across") << "MSFlexGrid1" << false;
    QTest::newRow("results, down") << "MSFlexGrid1" << true;
    QTest::newRow("memo, across") << "Text1" << false;
    QTest::newRow("memo, down") << "Text1" << true;
}

void TestWindowLook::scrollBarArrowsShow()
{
    QFETCH(QString, view);
    QFETCH(bool, vertical);
    auto *area = m_window->findChild<QAbstractScrollArea *>(view);
    QVERIFY(area);
    QScrollBar *bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    bar->setRange(0, 100);
    bar->resize(vertical ? QSize(16, 120) : QSize(120, 16));
    const QImage image = bar->grab().toImage();
    // The first arrow button: a square at the start of the bar.
    const int side = vertical ? image.width() : image.height();
    const QImage button = image.copy(0, 0, side, side);
    const int buttonLight = luminance(commonColour(button));
    int contrasting = 0;
    for (int y = 2; y < side - 2; ++y)
        for (int x = 2; x < side - 2; ++x)
            if (buttonLight - luminance(button.pixel(x, y)) > 100)
                ++contrasting;
    QVERIFY2(contrasting >= 3, qPrintable(QStringLiteral("%1 dark pixels on a button of %2")
                                                  .arg(contrasting)
                                                  .arg(buttonLight)));
}

void TestWindowLook::memoCornerIsLight()
{
    MemoEdit *memo = m_window->memo();
    const QImage image = memo->grab().toImage();
    const int side = memo->verticalScrollBar()->width();
    const QImage corner =
            image.copy(image.width() - side + 2, image.height() - side + 2, side - 4, side - 4);
    QVERIFY(commonColour(corner) != colors::desktop().rgb());
    QVERIFY2(luminance(commonColour(corner)) > 150,
             qPrintable(QColor(commonColour(corner)).name()));
}

void TestWindowLook::gridsFillTheirPlaces_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("panel");
    QTest::newRow("sheet") << 2 << "sheet";
    QTest::newRow("input board") << 3 << "inputboard";
    QTest::newRow("mark sheet") << 4 << "marksheet";
    QTest::newRow("best 25") << 5 << "inputboard";
}

void TestWindowLook::gridsFillTheirPlaces()
{
    QFETCH(int, grid);
    QFETCH(QString, panel);
    Form1 &form = m_window->form();
    if (panel == QStringLiteral("inputboard")) {
        form.MnuHdmake_Click();
    } else if (panel == QStringLiteral("marksheet")) {
        setSheet(form, {combo({1, 5, 12, 20, 33, 41})});
        form.MnuMs1b1_Click();
    }
    m_window->refresh();
    GridView *view = m_window->gridView(grid);
    QVERIFY(view->isVisible());
    const QImage image = view->grab().toImage();
    // Below the last row and right of the last column the view shows no strip
    // of empty background: the last cell reaches the view's edge.
    const int lastRow = view->model()->rowCount() - 1;
    const int lastCol = view->model()->columnCount() - 1;
    const QRect last = view->visualRect(view->model()->index(lastRow, lastCol));
    QVERIFY2(qAbs(last.right() + 1 - view->viewport()->width()) <= 1,
             qPrintable(
                     QStringLiteral("%1 of %2").arg(last.right()).arg(view->viewport()->width())));
    QVERIFY2(
            qAbs(last.bottom() + 1 - view->viewport()->height()) <= 1,
            qPrintable(
                    QStringLiteral("%1 of %2").arg(last.bottom()).arg(view->viewport()->height())));
    QVERIFY(!image.isNull());
}

void TestWindowLook::resultsRowsLineUpWithTheSheet()
{
    Form1 &form = m_window->form();
    setSheet(form, {combo({1, 5, 12, 20, 33, 41}), combo({2, 6, 13, 21, 34, 42})});
    m_window->refresh();
    m_window->action(QStringLiteral("MnuYdatachk"))->trigger();
    settle(*m_window);
    GridView *results = m_window->gridView(1);
    GridView *sheet = m_window->gridView(2);
    QVERIFY(results->isVisible());
    QCOMPARE(results->model()->rowCount(), sheet->model()->rowCount());
    auto rowLine = [this](GridView *view, int r) {
        const QRect cell = view->visualRect(view->model()->index(r, 0));
        return QRect(view->viewport()->mapTo(m_window, cell.topLeft()), cell.size());
    };
    // Header and every row A to J on the same lines, each as tall as the other.
    QCOMPARE(results->horizontalHeader()->height(), sheet->horizontalHeader()->height());
    for (int r = 0; r < sheet->model()->rowCount(); ++r) {
        QCOMPARE(rowLine(results, r).top(), rowLine(sheet, r).top());
        QCOMPARE(rowLine(results, r).height(), rowLine(sheet, r).height());
    }
    // Row J ends where the rows' room ends: at the scroll bar, with no strip
    // of empty cells between.
    const int lastRow = results->model()->rowCount() - 1;
    const int end = results->rowViewportPosition(lastRow) + results->rowHeight(lastRow);
    QCOMPARE(end, results->viewport()->height());
    QVERIFY(results->horizontalScrollBar()->isVisible());
    QCOMPARE(results->viewport()->mapTo(m_window, QPoint(0, end)).y(),
             results->horizontalScrollBar()->mapTo(m_window, QPoint(0, 0)).y());
}

void TestWindowLook::rowsSpreadEvenly_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("count");
    QTest::newRow("sheet") << 213 << 11;
    QTest::newRow("input board") << 194 << 10;
    QTest::newRow("exact") << 220 << 11;
    QTest::newRow("best 25") << 404 << 25;
}

void TestWindowLook::rowsSpreadEvenly()
{
    QFETCH(int, total);
    QFETCH(int, count);
    const QList<int> heights = GridView::spreadRows(total, count);
    QCOMPARE(heights.size(), count);
    QCOMPARE(std::accumulate(heights.begin(), heights.end(), 0), total);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    QVERIFY(*high - *low <= 1);
}

void TestWindowLook::currentCellIsNotTinted_data()
{
    QTest::addColumn<int>("grid");
    QTest::newRow("input board") << 3;
    QTest::newRow("mark sheet") << 4;
}

void TestWindowLook::currentCellIsNotTinted()
{
    QFETCH(int, grid);
    Form1 &form = m_window->form();
    if (grid == 3) {
        form.MnuHdmake_Click();
    } else {
        setSheet(form, {combo({1, 5, 12, 20, 33, 41})});
        form.MnuMs1b1_Click();
    }
    m_window->refresh();
    GridView *view = m_window->gridView(grid);
    // The current cell, and one pressed, look like every unmarked cell.
    const QModelIndex first = view->model()->index(0, 0);
    const QModelIndex pressed = view->model()->index(2, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(pressed).center());
    for (const QModelIndex &index : {first, pressed}) {
        QVERIFY(!view->selectionModel()->isSelected(index));
        const QImage cell =
                view->viewport()->grab(view->visualRect(index).adjusted(2, 2, -2, -2)).toImage();
        QVERIFY2(commonColour(cell) == QColor(Qt::white).rgb(),
                 qPrintable(QStringLiteral("cell %1,%2: %3")
                                    .arg(index.row())
                                    .arg(index.column())
                                    .arg(QColor(commonColour(cell)).name())));
    }
}

void TestWindowLook::dialogButtonsCarryNoIcons()
{
    QtPlatform platform;
    QStringList iconed;
    auto lookAtButtons = [&iconed](QWidget *box) {
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && !button->icon().isNull())
                iconed << button->text();
        }
    };
    m_fx->watchdog.expect([&](QWidget *box) {
        QVERIFY(qobject_cast<QInputDialog *>(box));
        lookAtButtons(box);
        box->findChild<QLineEdit *>()->setText(QStringLiteral("5"));
        QAbstractButton *ok = nullptr;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->text() == QStringLiteral("OK"))
                ok = button;
        QVERIFY(ok);
        ok->click();
    });
    QCOMPARE(platform.inputBox(QStringLiteral("回数"), QString(), QString()), QStringLiteral("5"));
    m_fx->watchdog.expect([&](QWidget *box) {
        lookAtButtons(box);
        static_cast<QDialog *>(box)->reject();
    });
    platform.messageBox(QStringLiteral("ﾃﾞｰﾀを消去しますか？"), MsgOkCancelQuestion);
    QCOMPARE(m_fx->watchdog.expectedLeft(), 0);
    QVERIFY2(iconed.isEmpty(), qPrintable(iconed.join(QLatin1Char(','))));
}

void TestWindowLook::openDialogReturnsATypedName()
{
    // The window's own dialogs: the file dialog takes a name that does not
    // exist, and the program answers it.
    GuiFixture real(GuiFixture::Answers::Real);
    real.watchdog.expect([](QWidget *) {}); // the first start's missing settings file
    QVERIFY(real.start());
    QString shownDir;
    real.watchdog.expect([&shownDir](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        shownDir = dialog->directory().absolutePath();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("nosuch.txt"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QString message;
    real.watchdog.expect(
            [&message](QWidget *box) { message = qobject_cast<QMessageBox *>(box)->text(); });
    real.window->action(QStringLiteral("MnuDopen"))->trigger();
    settle(*real.window);
    QCOMPARE(real.watchdog.expectedLeft(), 0);
    QCOMPARE(message, QStringLiteral("nosuch.txt は存在しないﾌｧｲﾙです。"));
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
