// The main window while a command's work runs on a worker thread: the
// preparations of the commands, the busy panel, the menus disabled, Esc.
#include "generators/exact/exacttable.h"
#include "gui/busypanel.h"
#include "gui/busyrunner.h"
#include "gui/mainwindow.h"
#include "gui/numberformat.h"
#include "gui/purchasewindow.h"
#include "gui/wheelwindow.h"
#include "history/drawhistory.h"
#include "history/importrun.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include <memory>

namespace kz {

namespace {

QString busyText(MainWindow::Preparation preparation, const Game &game)
{
    switch (preparation) {
    case MainWindow::Preparation::HistoryAndTables:
    case MainWindow::Preparation::HistoryAndWins:
        return QStringLiteral("全 ") + grouped(game.combinations()) +
               QStringLiteral(" 通りの組合せの当選回数を数えています…");
    case MainWindow::Preparation::HistoryLines:
        return historyFileName(game) + QStringLiteral(" の行を調べています…");
    case MainWindow::Preparation::HistoryAndChart:
        return QStringLiteral("番号の出現回数を数えています…");
    default:
        return historyFileName(game) + QStringLiteral(" を読んでいます…");
    }
}

// A short work shows no panel: it would only flicker.
constexpr int kPanelDelayMs = 120;

} // namespace

void MainWindow::setUpBusy()
{
    m_runner = new BusyRunner(this);
    m_busyPanel = new BusyPanel(centralWidget());
    m_busyDelay = new QTimer(this);
    m_busyDelay->setSingleShot(true);
    m_busyDelay->setInterval(kPanelDelayMs);
    connect(m_busyDelay, &QTimer::timeout, this, [this] {
        if (isBusy())
            m_busyPanel->showCentred();
    });
    connect(m_runner, &BusyRunner::busyChanged, this, &MainWindow::setBusyLook);
    // The command did not run: the window and its sheet stay as they were.
    connect(m_runner, &BusyRunner::failed, this, [this](const QString &message) {
        m_form.platform().messageBox(message, MsgExclamation);
    });
    connect(m_busyPanel, &BusyPanel::cancelRequested, m_runner, &BusyRunner::cancel);
    connect(m_runner, &BusyRunner::cancelling, this, [this] {
        m_busyPanel->showCancelling();
        m_busyPanel->showCentred();
    });
}

bool MainWindow::isBusy() const
{
    return m_runner && m_runner->isBusy();
}

void MainWindow::runPrepared(Preparation preparation, std::function<void()> event,
                             std::function<void()> after)
{
    if (isBusy())
        return;
    if (preparation == Preparation::None) {
        runEvent(event);
        if (after)
            after();
        return;
    }
    // The worker reads into a value of its own and never touches the model;
    // the model takes the reading once the work has ended.
    auto read = std::make_shared<PreparedRead>();
    read->path = m_form.historyPath();
    const PreparedRead::Extra extra =
            preparation == Preparation::HistoryLines      ? PreparedRead::Extra::Lines
            : preparation == Preparation::HistoryAndChart ? PreparedRead::Extra::Chart
            : preparation == Preparation::HistoryAndWins  ? PreparedRead::Extra::Wins
                                                          : PreparedRead::Extra::None;
    const bool withTables = preparation == Preparation::HistoryAndTables;
    // What the worker counts from may not change meanwhile: it is copied here.
    std::optional<StartTable> startTable;
    if (extra == PreparedRead::Extra::Wins)
        startTable = m_form.winStartTable();
    const Game *game = m_form.game;
    auto work = [read, extra, withTables, startTable, game] {
        *read = PreparedRead::of(read->path, extra, *game, startTable);
        // Kept by the table's own store: the command finds it ready.
        if (withTables && read->history && read->history->ok() &&
            ExactTable::withinReach(read->history->history))
            ExactTable::of(read->history->history);
    };
    auto then = [this, read, event = std::move(event), after = std::move(after)] {
        m_form.prepared = std::move(*read);
        runEvent(event);
        // What is left of the reading, and the draw table it replaced, can be
        // large: they are freed on a worker thread.
        m_runner->releaseLater(std::move(*m_form.prepared));
        m_form.prepared.reset();
        if (after)
            after();
    };
    m_runner->start(busyText(preparation, *m_form.game), std::move(work), std::move(then));
}

void MainWindow::importResults()
{
    if (isBusy())
        return;
    std::optional<QString> csv;
    runEvent([&] { csv = m_form.resultsImport.chooseFile(m_form.datadir); });
    if (!csv)
        return;
    // The wait for another import's lock, and the reading, go beside; the
    // question and the write come back here.
    auto prepared = std::make_shared<PreparedImport>();
    const QString history = m_form.historyPath();
    const Game *game = m_form.game;
    auto work = [prepared, history, csv = *csv, game](const std::atomic<bool> &cancelled) {
        *prepared = prepareImport(history, csv, *game, ImportIntent::Write, &cancelled);
        // A cancel that came once the lock was taken gives up all the same.
        if (cancelled.load()) {
            *prepared = PreparedImport();
            prepared->cancelled = true;
        }
    };
    auto then = [this, prepared] {
        runEvent([&] { m_form.resultsImport.finish(*prepared); });
        // An open record shows what the new draws won.
        if (m_purchase && m_purchase->isVisible()) {
            m_form.purchases.reload();
            showPurchases();
        }
        // The lock, held until the write, goes with the plan.
        *prepared = PreparedImport();
    };
    m_runner->startCancellable(QFileInfo(history).fileName() +
                                       QStringLiteral(" への取込を準備しています…"),
                               std::move(work), std::move(then));
}

void MainWindow::saveWheel()
{
    if (isBusy())
        return;
    std::optional<WheelSavePlan> plan;
    runEvent([&] { plan = m_form.wheel.planSave(m_form.datadir); });
    if (!plan) {
        if (m_wheel)
            m_wheel->refresh();
        return;
    }
    // The pages are made, staged and put in place beside; a cancel while
    // they are staged writes none, one after leaves the whole set.
    auto shared = std::make_shared<const WheelSavePlan>(std::move(*plan));
    auto written = std::make_shared<FileSetWrite>();
    auto work = [shared, written](const std::atomic<bool> &cancelled) {
        *written = WheelModel::writeSave(*shared, &cancelled);
    };
    auto then = [this, shared, written] {
        runEvent([&] { m_form.wheel.finishSave(*shared, *written); });
        if (m_wheel)
            m_wheel->refresh();
    };
    m_runner->startCancellable(QStringLiteral("ﾎｲｰﾙを %1 個のﾌｧｲﾙに保存しています…")
                                       .arg(grouped(shared->names.size())),
                               std::move(work), std::move(then));
}

void MainWindow::setBusyLook(bool busy)
{
    if (busy) {
        // No other command meanwhile: every menu and shortcut is off.
        m_disabledWhileBusy.clear();
        for (QAction *act : findChildren<QAction *>()) {
            if (act->isEnabled() && act->parent() != m_busyPanel) {
                act->setEnabled(false);
                m_disabledWhileBusy << act;
            }
        }
        menuBar()->setEnabled(false);
        m_busyPanel->setText(m_runner->text());
        centralWidget()->setCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
        m_busyDelay->start();
    } else {
        qApp->removeEventFilter(this);
        m_busyDelay->stop();
        m_busyPanel->hide();
        centralWidget()->unsetCursor();
        menuBar()->setEnabled(true);
        for (QAction *act : std::as_const(m_disabledWhileBusy))
            act->setEnabled(true);
        m_disabledWhileBusy.clear();
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Esc in the window, or in one of its tool windows, cancels the work
    // under way.
    if (isBusy() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *window = widget ? widget->window() : nullptr;
        if (key->key() == Qt::Key_Escape && window &&
            (window == this || window->parentWidget() == this)) {
            m_runner->cancel();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kz
