#pragma once

#include "gui/analysiswindow.h"
#include "models/wheelmodel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace kz {

class BackgroundWork;
class TicketListModel;

// "ﾎｲｰﾙ作成": the pool (typed, or taken from the sheet or the best-25 panel),
// the guarantee, the search in a worker thread with a progress bar and a
// cancel button, and the tickets of the last wheel with "シートへ" (a page of
// ten onto the sheet) and "保存" (combination files of ten lines).
class WheelWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    // Shows the model's last wheel and its last save.
    WheelWindow(const WheelModel &model, const Game &game, QWidget *parent);
    ~WheelWindow() override;

    // Shows the model's last wheel.
    void refresh() override;
    void setPool(const QList<int> &numbers);
    // The effort of the searches to come; 0 for the default.
    void setEffort(qint64 effort) { m_effort = effort; }
    bool isWorking() const;

    QLineEdit *poolEdit() const { return m_pool; }
    QComboBox *guaranteeBox() const { return m_guarantee; }
    QPushButton *sheetPoolButton() const { return m_fromSheet; }
    QPushButton *best25PoolButton() const { return m_fromBest25; }
    QPushButton *makeButton() const;
    QPushButton *cancelButton() const;
    QProgressBar *progressBar() const;
    QListView *ticketList() const { return m_list; }
    QLabel *countLabel() const { return m_count; }
    QLabel *certificateLabel() const { return m_certificate; }
    QLabel *statusLabel() const { return m_status; }
    QSpinBox *pageBox() const { return m_page; }
    QPushButton *sheetButton() const { return m_toSheet; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void sheetPoolRequested();
    void best25PoolRequested();
    void wheelMade(const kz::wheels::Wheel &wheel);
    void toSheetRequested(int page);
    void saveRequested();

private:
    void make();
    void workFinished();
    void setWorking(bool working);

    const WheelModel &m_model;
    const Game &m_game; // the game whose tickets the wheels are made of
    QLineEdit *m_pool = nullptr;
    QComboBox *m_guarantee = nullptr;
    QPushButton *m_fromSheet = nullptr;
    QPushButton *m_fromBest25 = nullptr;
    BackgroundWork *m_work = nullptr;
    QListView *m_list = nullptr;
    TicketListModel *m_tickets = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_certificate = nullptr;
    QLabel *m_status = nullptr;
    QSpinBox *m_page = nullptr;
    QPushButton *m_toSheet = nullptr;
    QPushButton *m_save = nullptr;

    qint64 m_effort = 0;
    // The model's last wheel is shown: not from the start of a new wheel
    // until that one is made, so no old tickets stand beside the new work.
    bool m_lastShown = true;
    wheels::Wheel m_result; // written by the worker, read once it has finished
};

} // namespace kz
