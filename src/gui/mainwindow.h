#pragma once

#include "gui/qtplatform.h"
#include "models/form1.h"

#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace kz {

class AnalysisWindow;
class BusyPanel;
class BusyRunner;
class GridView;
class HistoryCheckWindow;
class MemoEdit;
class NumberChartWindow;
class WinDistributionWindow;
class SummaryWindow;
class WheelWindow;
class BacktestWindow;
class PurchaseWindow;

// The main window: lays the controls out where the program places them, draws
// the Form1 model and turns the user's actions into its events.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The window owns the model; without a platform of its own it answers with
    // real dialogs (tests give a scripted one).
    explicit MainWindow(Platform *platform = nullptr);
    ~MainWindow() override;

    Form1 &form() { return m_form; }
    // What a command needs read or counted before it runs; that work runs on a
    // worker thread while the window stays responsive.
    enum class Preparation {
        None,             // nothing: the command runs at once
        History,          // the draw table
        HistoryLines,     // the draw table, the history's lines and their check
        HistoryAndChart,  // the draw table and the number chart of it
        HistoryAndTables, // the draw table and the exhaustive tables of it
        HistoryAndWins,   // the same and the win-count distribution from them
    };

    // The game played from the start, before start(); chosen says the user
    // chose it (on the command line or in an earlier run), which the title
    // bar then names.
    void setGame(const Game &game, bool chosen);
    // Runs the start-up sequence; false when the program cannot go on.
    bool start();
    // Redraws every control from the model.
    void refresh();

    // For tests and the pop-up menus: the action of a menu item by its name
    // (MnuDopen, mkrnd1, ...).
    QAction *action(const QString &name) const;
    QScrollBar *scrollBar() const { return m_hscroll; }
    GridView *gridView(int n) const { return m_grids[n - 1]; }
    MemoEdit *memo() const { return m_text1; }
    QLabel *label(int n) const;
    QRadioButton *optionButton(int group, int index) const;
    QPushButton *command(int n) const { return n == 1 ? m_command1 : m_command2; }
    QMenu *popup(Popup menu) const;
    // The tool windows of the analysis menu, once opened (null before).
    HistoryCheckWindow *historyCheckWindow() const;
    NumberChartWindow *numberChartWindow() const;
    WinDistributionWindow *winDistributionWindow() const;
    SummaryWindow *summaryWindow() const;
    WheelWindow *wheelWindow() const;
    BacktestWindow *backtestWindow() const;
    PurchaseWindow *purchaseWindow() const;
    // While a command's work runs on a worker thread: the menus are disabled,
    // the busy panel shows and Esc cancels the command.
    bool isBusy() const;
    BusyRunner *busyRunner() const { return m_runner; }
    BusyPanel *busyPanel() const { return m_busyPanel; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut, const std::function<void(Form1 &)> &handler,
                     Preparation preparation = Preparation::None);
    void setUpBusy();
    // Runs one event of the model and draws the outcome.
    template<typename F>
    void run(F &&event);
    // Prepares what the event needs on a worker thread, then runs it (and
    // `after`) here; a cancelled preparation runs neither.
    void runPrepared(Preparation preparation, std::function<void()> event,
                     std::function<void()> after = {});
    void setBusyLook(bool busy);
    void runEvent(const std::function<void()> &event);
    int execPopup(Popup menu);
    void showSettings(Dialog &dialog);
    void memoChanged();
    // The analysis menu: each command runs afresh and shows its tool window.
    void buildAnalysisMenu(QMenu *menu);
    // The game menu: one radio item per game; choosing one switches the game.
    void buildGameMenu(QMenu *menu);
    void chooseGame(const Game &game);
    void showGame();
    // Places the controls for the game's texts: the sheet's column and the
    // draw browser widen for longer texts, the rest moves aside.
    void layOutForGame();
    bool m_gameChosen = false;
    void openHistoryCheck();
    void runHistoryCheck();
    void showHistoryCheck();
    void openNumberChart();
    void openWheel();
    void openBacktest();
    void openPurchases();
    void showPurchases();
    // The import and the wheel's save: their waits and writes run on a
    // worker thread under the busy panel, whose キャンセル they answer.
    void importResults();
    void saveWheel();
    // Runs a window's command again from its own button, its last results
    // hidden while the run lasts.
    void rerun(AnalysisWindow *window, void (MainWindow::*run)());
    void runNumberChart();
    void showNumberChart();
    void openWinDistribution();
    void runWinDistribution();
    void showWinDistribution();
    // The check summary, from the analysis menu and the results pop-up menu.
    void showSummary();

    QtPlatform m_qtPlatform;
    Form1 m_form;
    bool m_refreshing = false;

    QVector<GridView *> m_grids;
    QGroupBox *m_frame[4] = {};
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label4 = nullptr;
    QScrollBar *m_hscroll = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    MemoEdit *m_text1 = nullptr;
    QVector<QRadioButton *> m_option1, m_option2, m_option3;
    QMenu *m_popup1 = nullptr;
    QMenu *m_popup2 = nullptr;
    QMenu *m_popup3 = nullptr;
    QPointer<HistoryCheckWindow> m_historyCheck;
    QPointer<NumberChartWindow> m_numberChart;
    QPointer<WinDistributionWindow> m_winDistribution;
    QPointer<SummaryWindow> m_summary;
    QPointer<WheelWindow> m_wheel;
    QPointer<BacktestWindow> m_backtest;
    QPointer<PurchaseWindow> m_purchase;
    BusyRunner *m_runner = nullptr;
    BusyPanel *m_busyPanel = nullptr;
    QTimer *m_busyDelay = nullptr;
    QList<QAction *> m_disabledWhileBusy;
};

} // namespace kz
