#pragma once

#include "gui/analysiswindow.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kz {

class HistoryCheckModel;

// The findings of the history check ("履歴ﾁｪｯｸ"), one row per draw line that
// is not a well-formed draw; "再ﾁｪｯｸ" asks for a fresh run.
class HistoryCheckWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    HistoryCheckWindow(const HistoryCheckModel &model, QWidget *parent);

    // Shows the model's last check.
    void refresh() override;

    QTableWidget *table() const { return m_table; }
    QLabel *status() const { return m_status; }
    QPushButton *recheckButton() const { return m_recheck; }

signals:
    void recheckRequested();

private:
    const HistoryCheckModel &m_model;
    QLabel *m_status = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_recheck = nullptr;
};

} // namespace kz
