#pragma once

#include "generators/exact/windistribution.h"
#include "gui/analysiswindow.h"

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QTableWidget;

#ifdef KZ_HAVE_CHARTS
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QValueAxis;
#endif

namespace kz {

// The win-count distribution ("当選回数分布"): for each win count that occurs
// in the history, how many of all combinations have it and how many of those
// meet the recent-hit test of three; the bars within the limits last given
// at the win-limit input stand out. A note gives the share that meets the
// recent-hit test, for strong random (every combination) and for weak random
// (its ten start numbers). "更新" counts again.
class WinDistributionWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    WinDistributionWindow(const Form1 &form, QWidget *parent);

    void refresh() override;

    QLabel *note() const { return m_note; }
    QPushButton *refreshButton() const { return m_refresh; }
    // The win counts shown, one per bar or table row, ascending.
    QList<int> winCounts() const { return m_wins; }
#ifdef KZ_HAVE_CHARTS
    QChart *chart() const
    {
        return m_chart;
    }
    QBarSet *allSet() const
    {
        return m_all;
    }
    QBarSet *recentSet() const
    {
        return m_recent;
    }
    QBarCategoryAxis *axis() const
    {
        return m_axis;
    }
#else
    QTableWidget *table() const
    {
        return m_table;
    }
#endif

signals:
    void refreshRequested();

private:
    QLabel *m_note = nullptr;
    QPushButton *m_refresh = nullptr;
    QList<int> m_wins;
#ifdef KZ_HAVE_CHARTS
    QChart *m_chart = nullptr;
    QBarSet *m_all = nullptr;
    QBarSet *m_recent = nullptr;
    QBarCategoryAxis *m_axis = nullptr;
    QValueAxis *m_values = nullptr;
#else
    QTableWidget *m_table = nullptr;
#endif
};

// The note above the distribution: the history's size, the shares meeting
// the recent-hit test, and the limits last given.
QString winDistributionNote(const WinDistribution &d,
                            const std::optional<std::pair<int, int>> &limits);

} // namespace kz
