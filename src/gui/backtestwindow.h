#pragma once

#include "actions/backtest.h"
#include "backtest/backtesttexts.h"
#include "gui/analysiswindow.h"
#include "models/backtestcommand.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kz {

class BackgroundWork;
class BacktestChart;
class RandomReturnChart;

// "成績の検証": a way of choosing (a generator with its answers, or the
// sheet as it stands) played on every draw from a first one with only the
// draws before it; the walk runs on a worker thread with a progress bar and
// キャンセル. Then what it won beside what random tickets expect (and, with a
// prizes file, what it returned), a chart of the cumulative wins against
// chance, the random ways of choosing played beside it (a histogram of their
// returns with the way tested marked, and the share that did as well), and
// what the figures mean.
class BacktestWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit BacktestWindow(QWidget *parent);
    ~BacktestWindow() override;

    // Shows the last result.
    void refresh() override;
    // What the controls ask for.
    BacktestChoice choice() const;
    void setPrizesPath(const QString &path);
    // Runs the backtest of a start that is ready on the worker thread.
    void start(const BacktestStart &start);
    // Shows why a backtest could not start.
    void refuse(const QString &refusal);
    bool isWorking() const;
    const BacktestResult &result() const { return m_result; }

    QComboBox *wayBox() const { return m_way; }
    QLineEdit *limitsEdit() const { return m_limits; }
    QLineEdit *fixedEdit() const { return m_fixed; }
    QComboBox *parityBox() const { return m_parity; }
    QComboBox *modeBox() const { return m_mode; }
    QSpinBox *fromBox() const { return m_from; }
    QLineEdit *seedEdit() const { return m_seed; }
    QLineEdit *prizesEdit() const { return m_prizes; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *runButton() const;
    QPushButton *cancelButton() const;
    QProgressBar *progressBar() const;
    QLabel *statusLabel() const { return m_status; }
    QLabel *playedLabel() const { return m_played; }
    QTableWidget *tierTable() const { return m_tiers; }
    QTableWidget *moneyTable() const { return m_money; }
    QLabel *gapsLabel() const { return m_gaps; }
    // The whole lists of draws, shown by the link of a collapsed one.
    QPlainTextEdit *gapList() const { return m_gapList; }
    QLabel *noteLabel() const { return m_note; }
    BacktestChart *chart() const { return m_chart; }
    RandomReturnChart *randomChart() const { return m_randomChart; }
    QLabel *randomLabel() const { return m_random; }

signals:
    void runRequested(const kz::BacktestChoice &choice);
    void prizesRequested();

private:
    void wayChanged();
    void workFinished();
    void setWorking(bool working);
    void showResult();

    void setStatus(const QString &text);

    QComboBox *m_way = nullptr;
    QLineEdit *m_limits = nullptr;
    QLineEdit *m_fixed = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_mode = nullptr;
    QSpinBox *m_from = nullptr;
    QLineEdit *m_seed = nullptr;
    QLineEdit *m_prizes = nullptr;
    QPushButton *m_browse = nullptr;
    BackgroundWork *m_work = nullptr;
    QLabel *m_status = nullptr;
    QScrollArea *m_statusScroll = nullptr;
    QLabel *m_played = nullptr;
    QTableWidget *m_tiers = nullptr;
    QTableWidget *m_money = nullptr;
    QLabel *m_gaps = nullptr;
    QPlainTextEdit *m_gapList = nullptr;
    BacktestChart *m_chart = nullptr;
    RandomReturnChart *m_randomChart = nullptr;
    QLabel *m_random = nullptr;
    QLabel *m_note = nullptr;

    BacktestResult m_result;  // written by the worker, read once it has finished
    bool m_hasResult = false; // m_result is the outcome of a run that was shown
    TicketKind m_resultKind = TicketKind::SameEveryDraw;
};

// A line of draws the walk left out or counted at 0 yen ("heading: 12 13 16")
// as the window shows it: as it is up to shownDraws draws, else the heading
// and their count ("heading: 110 回 (一覧…)").
QString backtestGapSummary(const QString &gap, int shownDraws);

} // namespace kz
