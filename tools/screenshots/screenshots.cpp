// Pictures of the desktop program for the manual and for looking at the
// layouts: the real main window over a copy of a history, offscreen, its menus
// and every window of the analysis menu as a user opens them, each written as
// a PNG file.
//
// Usage: kazumiru-screenshots HISTORY OUTDIR [WIDTHxHEIGHT]
//
// The screen is WIDTHxHEIGHT (default 1366x768). Each analysis window is shot
// at the size it opens at (NAME.png) and stretched over the whole screen
// (NAME-full.png); sizes.txt lists each window's opening, minimum and hinted
// sizes against the screen. The backtest walks from KZ_SHOT_FROM (default
// its own first draw) with the prizes file KZ_SHOT_PRIZES (default none). Run it through
// tools/screenshots.sh, which builds it and makes the manual's pictures; it is no test.
#include "gui/backtestwindow.h"
#include "gui/fonts.h"
#include "gui/historycheckwindow.h"
#include "gui/mainwindow.h"
#include "gui/numberchartwindow.h"
#include "gui/purchasewindow.h"
#include "gui/summarywindow.h"
#include "gui/wheelwindow.h"
#include "gui/windistributionwindow.h"
#include "history/drawhistory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QString g_out;
QStringList g_sizes;
QSize g_screen;

void save(const QImage &image, const QString &name)
{
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void settle(kz::MainWindow &window)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    while (window.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QString sizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The window as it opened, then over the whole screen.
void shootWindow(QWidget *w, const QString &name)
{
    if (!w || !w->isVisible()) {
        fprintf(stderr, "%s: not shown\n", qPrintable(name));
        return;
    }
    QCoreApplication::processEvents();
    g_sizes << QStringLiteral("%1 opened %2 minimum %3 hint %4 screen %5")
                       .arg(name, sizeText(w->size()), sizeText(w->minimumSizeHint()),
                            sizeText(w->sizeHint()), sizeText(g_screen));
    save(w->grab().toImage(), name);
    const QSize before = w->size();
    w->resize(w->screen()->availableGeometry().size());
    QCoreApplication::processEvents();
    save(w->grab().toImage(), name + QStringLiteral("-full"));
    w->resize(before);
    QCoreApplication::processEvents();
}

// The main window with one of its menus open below its title.
void shootMenu(kz::MainWindow &window, const QString &menuName, const QString &name)
{
    auto *menu = window.findChild<QMenu *>(menuName);
    if (!menu)
        return;
    QMenuBar *bar = window.menuBar();
    const QRect item = bar->actionGeometry(menu->menuAction());
    menu->popup(bar->mapToGlobal(item.bottomLeft()));
    QCoreApplication::processEvents();
    QImage picture = window.grab().toImage();
    {
        QPainter p(&picture);
        const QPoint at = window.mapFromGlobal(menu->pos());
        p.drawImage(at, menu->grab().toImage());
    }
    menu->hide();
    // Only the part of the window the menu lies over, with a margin.
    const QRect over = QRect(window.mapFromGlobal(menu->pos()), menu->size())
                               .united(QRect(bar->mapTo(&window, item.topLeft()), item.size()))
                               .adjusted(-40, -30, 160, 40)
                               .intersected(picture.rect());
    save(picture.copy(over), name);
}

// Modal windows shown while a command runs: each is shot under the name
// queued for it (none: not shot) and answered by its step.
struct ModalStep
{
    QString name;
    std::function<void(QWidget *)> answer; // none: closed
};

class ModalAnswers : public QObject
{
public:
    QList<ModalStep> steps;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && w->isModal()) {
                QPointer<QWidget> guarded(w);
                QTimer::singleShot(50, w, [this, guarded] {
                    if (guarded)
                        answer(guarded);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_unnamed = 0;
    void answer(QWidget *w)
    {
        ModalStep step = steps.isEmpty() ? ModalStep{} : steps.takeFirst();
        if (step.name.isEmpty())
            step.name = QStringLiteral("modal-%1").arg(++m_unnamed);
        fprintf(stderr, "modal: %s -> %s\n", qPrintable(w->windowTitle()),
                qPrintable(step.name.isEmpty() ? QStringLiteral("(closed)") : step.name));
        if (!step.name.isEmpty())
            save(w->grab().toImage(), step.name);
        QPointer<QWidget> guarded(w);
        if (step.answer)
            step.answer(w);
        if (guarded && guarded->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(guarded.data()))
                dialog->reject();
            else
                guarded->close();
        }
    }
};

void typeAnswer(QWidget *w, const QString &text)
{
    if (auto *input = qobject_cast<QInputDialog *>(w)) {
        input->setTextValue(text);
        input->accept();
    }
}

// The box's OK button pressed.
void pressOk(QWidget *w)
{
    for (QAbstractButton *button : w->findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("OK")) {
            button->click();
            return;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s HISTORY OUTDIR [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    const QString history = QString::fromLocal8Bit(argv[1]);
    g_out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QStringList size =
            QString::fromLatin1(argc > 3 ? argv[3] : "1366x768").split(QLatin1Char('x'));
    g_screen = QSize(size.value(0).toInt(), size.value(1).toInt());
    if (g_screen.isEmpty()) {
        fprintf(stderr, "not a size: %s\n", argv[3]);
        return 2;
    }
    // An offscreen screen of the size asked for.
    QTemporaryDir scratch;
    const QString config = scratch.filePath(QStringLiteral("screen.json"));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QStringLiteral("{\"screens\":[{\"name\":\"shot\",\"x\":0,\"y\":0,\"width\":%1,"
                               "\"height\":%2,\"logicalDpi\":96,\"logicalBaseDpi\":96,"
                               "\"dpr\":1}]}")
                        .arg(g_screen.width())
                        .arg(g_screen.height())
                        .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setFont(kz::pGothicFont(9));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QDir().mkpath(g_out);

    // The program works in its data folder: a copy of the history, nothing
    // else, at a name of its own so that the pictures come out the same.
    const QString data = QDir::tempPath() + QStringLiteral("/kazumiru-screenshots/Kazumiru");
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    // KZ_SHOT_GAME names the game played (6of43 when unset).
    const QByteArray gameName = qEnvironmentVariableIsSet("KZ_SHOT_GAME") ? qgetenv("KZ_SHOT_GAME")
                                                                          : QByteArray("6of43");
    const kz::Game *game = kz::gameById(std::string_view(gameName.constData()));
    if (!game) {
        fprintf(stderr, "no such game: %s\n", gameName.constData());
        return 2;
    }
    if (!QFile::copy(history, QDir(data).filePath(kz::historyFileName(*game)))) {
        fprintf(stderr, "cannot copy %s\n", qPrintable(history));
        return 1;
    }
    QDir::setCurrent(data);
    qputenv("HOME", data.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", data.toLocal8Bit());

    auto *answers = new ModalAnswers;
    app.installEventFilter(answers);

    kz::MainWindow window;
    window.setGame(*game, qEnvironmentVariableIsSet("KZ_SHOT_GAME"));
    // The same combinations every time.
    window.form().fixedSeed = 20261220;
    if (!window.start())
        return 1;
    window.show();
    settle(window);

    // The sheet filled by strong random 1 and checked against the history.
    window.action(QStringLiteral("mkrnd1"))->trigger();
    settle(window);
    window.action(QStringLiteral("MnuYdatachk"))->trigger();
    settle(window);
    save(window.grab().toImage(), QStringLiteral("main"));
    window.action(QStringLiteral("MnuMs1b1"))->trigger();
    settle(window);
    // The first row of the sheet marked.
    for (QRadioButton *row : window.findChildren<QRadioButton *>()) {
        if (row->isVisible() && row->text() == QStringLiteral("A")) {
            row->click();
            settle(window);
            break;
        }
    }
    save(window.grab().toImage(), QStringLiteral("marksheet"));

    const QStringList menus{QStringLiteral("MnuFile"),     QStringLiteral("MnuTbango"),
                            QStringLiteral("MnuDmake"),    QStringLiteral("MnuMseet"),
                            QStringLiteral("MnuKsettei"),  QStringLiteral("MnuGame"),
                            QStringLiteral("MnuAnalysis"), QStringLiteral("MnuHelp")};
    for (const QString &m : menus)
        shootMenu(window, m, QStringLiteral("menu-") + m.mid(3).toLower());

    answers->steps << ModalStep{QStringLiteral("settings"), {}};
    window.action(QStringLiteral("MnuKtoroku"))->trigger();
    settle(window);
    answers->steps << ModalStep{QStringLiteral("about"), {}};
    window.action(QStringLiteral("MnuVersion"))->trigger();
    settle(window);

    window.action(QStringLiteral("MnuNumberChart"))->trigger();
    settle(window);
    shootWindow(window.numberChartWindow(), QStringLiteral("numberchart"));
    window.numberChartWindow()->close();

    // Strong random 2 with limits 0,7, far below the counts of a long history.
    answers->steps << ModalStep{QStringLiteral("erase"), pressOk};
    answers->steps << ModalStep{QStringLiteral("limits"),
                                [](QWidget *w) { typeAnswer(w, QStringLiteral("0,7")); }};
    window.action(QStringLiteral("mkrnd2"))->trigger();
    settle(window);
    window.action(QStringLiteral("MnuWinDistribution"))->trigger();
    settle(window);
    shootWindow(window.winDistributionWindow(), QStringLiteral("windistribution"));
    if (window.winDistributionWindow())
        window.winDistributionWindow()->close();

    window.action(QStringLiteral("mkrnd1"))->trigger();
    settle(window);
    window.action(QStringLiteral("MnuCheckSummary"))->trigger();
    settle(window);
    shootWindow(window.summaryWindow(), QStringLiteral("summary"));
    if (window.summaryWindow())
        window.summaryWindow()->close();

    // A clean history says so in a box; the window opens for findings.
    answers->steps << ModalStep{QStringLiteral("historycheck-box"), {}};
    window.action(QStringLiteral("MnuHistoryCheck"))->trigger();
    settle(window);
    if (window.historyCheckWindow()) {
        shootWindow(window.historyCheckWindow(), QStringLiteral("historycheck"));
        window.historyCheckWindow()->close();
    }

    window.action(QStringLiteral("MnuWheel"))->trigger();
    settle(window);
    if (kz::WheelWindow *wheel = window.wheelWindow()) {
        save(wheel->grab().toImage(), QStringLiteral("wheel-empty"));
        wheel->poolEdit()->setText(QStringLiteral("1,5,8,12,17,23,30,34,38,41"));
        wheel->makeButton()->click();
        waitFor([wheel] { return !wheel->isWorking(); });
        shootWindow(wheel, QStringLiteral("wheel"));
        wheel->close();
    }

    window.action(QStringLiteral("MnuBacktest"))->trigger();
    settle(window);
    if (kz::BacktestWindow *backtest = window.backtestWindow()) {
        shootWindow(backtest, QStringLiteral("backtest-empty"));
        auto *way = backtest->findChild<QComboBox *>(QStringLiteral("way"));
        way->setCurrentIndex(way->findText(QStringLiteral("強ランダム２")));
        if (way->currentIndex() < 0)
            way->setCurrentIndex(2);
        backtest->findChild<QLineEdit *>(QStringLiteral("limits"))->setText(QStringLiteral("0,7"));
        // KZ_SHOT_PRIZES names a prizes file, KZ_SHOT_FROM the first draw walked.
        backtest->prizesEdit()->setText(qEnvironmentVariable("KZ_SHOT_PRIZES"));
        if (qEnvironmentVariableIsSet("KZ_SHOT_FROM"))
            backtest->fromBox()->setValue(qEnvironmentVariableIntValue("KZ_SHOT_FROM"));
        backtest->runButton()->click();
        waitFor([backtest] { return !backtest->isWorking(); });
        shootWindow(backtest, QStringLiteral("backtest"));
        backtest->close();
    }

    // The sheet of strong random 1 recorded as bought for the last ten draws,
    // two units each, and the record's window over them.
    window.action(QStringLiteral("mkrnd1"))->trigger();
    settle(window);
    window.action(QStringLiteral("MnuPurchases"))->trigger();
    settle(window);
    if (kz::PurchaseWindow *purchases = window.purchaseWindow()) {
        const int last = window.form().maxn();
        for (int draw = std::max(1, last - 9); draw <= last; ++draw)
            window.form().recordSheetPurchase(draw, 2);
        purchases->close();
        window.action(QStringLiteral("MnuPurchases"))->trigger();
        settle(window);
        shootWindow(window.purchaseWindow(), QStringLiteral("purchases"));
        window.purchaseWindow()->close();
    }

    QFile sizes(QDir(g_out).filePath(QStringLiteral("sizes.txt")));
    if (sizes.open(QIODevice::WriteOnly | QIODevice::Text))
        sizes.write((g_sizes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    fprintf(stderr, "%s", qPrintable(g_sizes.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    window.hide();
    QDir(data).removeRecursively();
    return 0;
}
