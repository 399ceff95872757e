#pragma once

#include "gui/analysiswindow.h"
#include "models/purchasemodel.h"

#ifdef KZ_HAVE_CHARTS
class QCategoryAxis;
class QChart;
class QLineSeries;
class QValueAxis;
#endif
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kz {

// What was spent and won over the recorded draws, both summed draw by draw.
// Without Qt Charts the same sums stand in a table, one row a draw.
class PurchaseChart : public QWidget
{
    Q_OBJECT
public:
    explicit PurchaseChart(QWidget *parent);
    void setDraws(const QList<PurchasedDraw> &draws, bool money, int ticketYen);

#ifdef KZ_HAVE_CHARTS
    QChart *chart() const
    {
        return m_chart;
    }
    QLineSeries *spent() const
    {
        return m_spent;
    }
    QLineSeries *won() const
    {
        return m_won;
    }
#else
    QTableWidget *table() const
    {
        return m_table;
    }
#endif

private:
#ifdef KZ_HAVE_CHARTS
    QChart *m_chart = nullptr;
    QLineSeries *m_spent = nullptr;
    QLineSeries *m_won = nullptr;
    QValueAxis *m_draws = nullptr;
    QCategoryAxis *m_yen = nullptr;
#else
    QTableWidget *m_table = nullptr;
#endif
};

// "購入記録": the sheet's filled rows recorded as bought for a draw (the next
// draw after the history by default) with the number of units, the record's
// lines with what each won, the removal of a draw's lines, and the report:
// tickets, spent, won by tier, net and return beside what chance gives the
// same tickets, and what was spent and won over the draws.
class PurchaseWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit PurchaseWindow(QWidget *parent);

    // Shows this view of the record (the draw box set to its next draw when
    // the history has grown).
    void setView(const PurchaseView &view);
    // The line under the buttons: what the last change did, or what the
    // draws of an import won.
    void setStatus(const QString &text);
    void refresh() override;

    QSpinBox *drawBox() const { return m_draw; }
    QSpinBox *unitsBox() const { return m_units; }
    QPushButton *recordButton() const { return m_record; }
    QPushButton *removeButton() const { return m_remove; }
    QLabel *statusLabel() const { return m_status; }
    QTableWidget *listTable() const { return m_list; }
    QLabel *summaryLabel() const { return m_summary; }
    QTableWidget *tierTable() const { return m_tiers; }
    QTableWidget *moneyTable() const { return m_money; }
    QLabel *gapsLabel() const { return m_gaps; }
    QLabel *noteLabel() const { return m_note; }
    PurchaseChart *chart() const { return m_chart; }

signals:
    void recordRequested(int draw, int units);
    void removeRequested(int draw);

private:
    int selectedDraw() const;

    QSpinBox *m_draw = nullptr;
    QSpinBox *m_units = nullptr;
    QPushButton *m_record = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_status = nullptr;
    QTableWidget *m_list = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_tiers = nullptr;
    QTableWidget *m_money = nullptr;
    QLabel *m_gaps = nullptr;
    QLabel *m_note = nullptr;
    PurchaseChart *m_chart = nullptr;

    PurchaseView m_view;
    int m_nextDraw = 0; // the next draw of the view shown last
};

} // namespace kz
