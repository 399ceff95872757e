// Every window of the analysis menu on a laptop screen of 1366 × 768 and on
// 1920 × 1080: it opens within the screen, at the laptop's size its content
// needs no scroll bar and every button lies inside it, and on the larger
// screen its content grows with it.
#include "../backtest/backtestfixture.h"
#include "formfixture.h"
#include "gui/analysiswindow.h"
#include "gui/backtestwindow.h"
#include "gui/historycheckwindow.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/purchasewindow.h"
#include "gui/summarywindow.h"
#include "gui/wheelwindow.h"
#include "gui/windistributionwindow.h"
#include "guifixture.h"
#include "testutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

#include <functional>

using namespace kz;

namespace {

// The room of a window on each screen: the screen less a panel and the
// window's frame (as usableScreenSize takes it).
const QSize kLaptop(1366 - 16, 768 - 64);
const QSize kDesktop(1920 - 16, 1080 - 64);

using Opener = std::function<AnalysisWindow *(GuiFixture &)>;

// The height of the tallest view inside the body (a chart, a table, a list).
int tallestView(const QWidget *window)
{
    int tallest = 0;
    for (const QAbstractScrollArea *view : window->findChildren<QAbstractScrollArea *>()) {
        if (view->objectName() != QStringLiteral("body") && view->isVisibleTo(window))
            tallest = std::max(tallest, view->height());
    }
    return tallest;
}

// The buttons of the window that stand outside its rectangle.
QStringList cutButtons(const QWidget *window)
{
    QStringList cut;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(window) || b->parentWidget()->inherits("QScrollBar"))
            continue;
        const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
        if (!window->rect().contains(at))
            cut << b->text() + QLatin1Char('@') + QString::number(at.x()) + QLatin1Char(',') +
                            QString::number(at.y());
    }
    return cut;
}

void showAt(QWidget *window, QSize size)
{
    window->resize(size);
    // The layouts settle over a few rounds of events (a label's wrapping
    // changes the height it asks for).
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestWindowSizes : public QObject
{
    Q_OBJECT
private slots:
    void fitsTheScreen_data();
    void fitsTheScreen();
};

void TestWindowSizes::fitsTheScreen_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<Opener>("open");

    QTest::newRow("履歴ﾁｪｯｸ with findings") << "history_slips.txt" << Opener([](GuiFixture &fx) {
        fx.window->action(QStringLiteral("MnuHistoryCheck"))->trigger();
        settle(*fx.window);
        return static_cast<AnalysisWindow *>(fx.window->historyCheckWindow());
    });
    QTest::newRow("出現ｸﾞﾗﾌ") << "backtest/history.txt" << Opener([](GuiFixture &fx) {
        fx.window->action(QStringLiteral("MnuNumberChart"))->trigger();
        settle(*fx.window);
        return static_cast<AnalysisWindow *>(fx.window->numberChartWindow());
    });
    QTest::newRow("当選回数分布 with limits")
            << "backtest/history.txt" << Opener([](GuiFixture &fx) {
                   fx.window->form().lastWinLimits = std::make_pair(0, 7);
                   fx.window->action(QStringLiteral("MnuWinDistribution"))->trigger();
                   settle(*fx.window);
                   return static_cast<AnalysisWindow *>(fx.window->winDistributionWindow());
               });
    QTest::newRow("成績集計") << "backtest/history.txt" << Opener([](GuiFixture &fx) {
        setSheet(fx.window->form(), backtestSheet());
        fx.window->action(QStringLiteral("MnuCheckSummary"))->trigger();
        settle(*fx.window);
        return static_cast<AnalysisWindow *>(fx.window->summaryWindow());
    });
    QTest::newRow("ﾎｲｰﾙ作成 with a wheel") << "backtest/history.txt" << Opener([](GuiFixture &fx) {
        fx.window->action(QStringLiteral("MnuWheel"))->trigger();
        settle(*fx.window);
        WheelWindow *w = fx.window->wheelWindow();
        w->setEffort(2);
        w->poolEdit()->setText(QStringLiteral("1,5,8,12,17,23,30,34,38,41"));
        w->makeButton()->click();
        [w] { QTRY_VERIFY_WITH_TIMEOUT(!w->isWorking(), 60000); }();
        return static_cast<AnalysisWindow *>(w);
    });
    QTest::newRow("成績の検証 with prizes") << "backtest/history.txt" << Opener([](GuiFixture &fx) {
        setSheet(fx.window->form(), backtestSheet());
        fx.window->action(QStringLiteral("MnuBacktest"))->trigger();
        settle(*fx.window);
        BacktestWindow *w = fx.window->backtestWindow();
        w->fromBox()->setValue(5);
        w->prizesEdit()->setText(fixturePath(QStringLiteral("backtest/prizes_chusen_utf8.csv")));
        w->runButton()->click();
        [w] { QTRY_VERIFY_WITH_TIMEOUT(!w->isWorking(), 60000); }();
        // The longest list of draws open.
        emit w->gapsLabel()->linkActivated(QStringLiteral("list"));
        return static_cast<AnalysisWindow *>(w);
    });
    QTest::newRow("購入記録 with thirty draws")
            << "backtest/history.txt" << Opener([](GuiFixture &fx) {
                   setSheet(fx.window->form(), backtestSheet());
                   const int last = fx.window->form().maxn();
                   for (int draw = std::max(1, last - 29); draw <= last; ++draw)
                       fx.window->form().recordSheetPurchase(draw, 2);
                   fx.window->action(QStringLiteral("MnuPurchases"))->trigger();
                   settle(*fx.window);
                   return static_cast<AnalysisWindow *>(fx.window->purchaseWindow());
               });
}

void TestWindowSizes::fitsTheScreen()
{
    QFETCH(QString, history);
    QFETCH(Opener, open);
    GuiFixture fx;
    QVERIFY(fx.writeHistory(readBytes(fixturePath(history))));
    QVERIFY(fx.start());
    AnalysisWindow *w = open(fx);
    QVERIFY(w);
    QVERIFY(w->isVisible());

    // It opened within the screen of the test, whatever its size.
    const QSize room = usableScreenSize(w);
    QVERIFY2(w->width() <= room.width() && w->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));

    auto *content = w->findChild<QWidget *>(QStringLiteral("content"));
    QVERIFY(content);
    showAt(w, kLaptop);
    QVERIFY2(!w->bodyScrolls(), qPrintable(QStringLiteral("content %1x%2 in %3x%4")
                                                   .arg(content->minimumSizeHint().width())
                                                   .arg(content->minimumSizeHint().height())
                                                   .arg(kLaptop.width())
                                                   .arg(kLaptop.height())));
    QVERIFY2(cutButtons(w).isEmpty(), qPrintable(cutButtons(w).join(QLatin1Char(' '))));
    const int laptopHeight = tallestView(w);

    showAt(w, kDesktop);
    QVERIFY(!w->bodyScrolls());
    QVERIFY2(cutButtons(w).isEmpty(), qPrintable(cutButtons(w).join(QLatin1Char(' '))));
    // Its charts, tables or lists take the room.
    QVERIFY2(tallestView(w) > laptopHeight + 120,
             qPrintable(QStringLiteral("%1 then %2").arg(laptopHeight).arg(tallestView(w))));
}

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
