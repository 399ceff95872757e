#pragma once

#include "base/game.h"
#include "gui/analysiswindow.h"

class QLabel;
class QTableWidget;

namespace kz {

class CheckSummaryModel;

// The check summary ("成績集計"): each sheet row's wins by tier, the sheet's
// sums, and beside them what chance gives any ticket over the same draws.
class SummaryWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    SummaryWindow(const CheckSummaryModel &summary, const Game &game, QWidget *parent);

    // Shows the model's last summary.
    void refresh() override;

    QTableWidget *table() const { return m_table; }
    QLabel *heading() const { return m_heading; }
    QLabel *note() const { return m_note; }

private:
    const CheckSummaryModel &m_summary;
    QLabel *m_heading = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace kz
