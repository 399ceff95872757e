#pragma once

#include "base/game.h"
#include "generators/exact/windistribution.h"
#include "gui/analysiswindow.h"

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QTableWidget;

#ifdef KZ_HAVE_CHARTS
class QAreaSeries;
class QCategoryAxis;
class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
#endif

namespace kz {

class WinDistributionModel;

// The win-count distribution ("当選回数分布"): for each win count that occurs
// in the history, how many of all combinations have it and how many of those
// meet the recent-hit test of three, drawn as bars on one scale, the second
// narrower, in front of the first (where there are too many bars for gaps
// between them, they touch). The limits last given at the win-limit input are a shaded band
// over their range, there also where no combination has those counts, and the note says how many
// combinations lie in it. A note gives the share that meets the recent-hit test, for strong random
// (every combination) and for weak random (its ten start numbers). "更新" counts again.
class WinDistributionWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    // Shows the model's last distribution, the limits last given at the
    // win-limit input (kept by the caller, read at each refresh) and the
    // combinations of the game.
    WinDistributionWindow(const WinDistributionModel &model,
                          const std::optional<std::pair<int, int>> &limits, const Game &game,
                          QWidget *parent);

    void refresh() override;

    QLabel *note() const { return m_note; }
    QPushButton *refreshButton() const { return m_refresh; }
    // The win counts shown, one per bar or table row, ascending.
    QList<int> winCounts() const { return m_wins; }
    // The heights drawn for each of winCounts(): of every combination, or of
    // those meeting the recent-hit test (read back from what is drawn).
    QList<quint64> shownCounts(bool recent) const;
    // The win counts the band covers; empty without limits.
    std::optional<std::pair<int, int>> shownBand() const;
#ifdef KZ_HAVE_CHARTS
    QChart *chart() const
    {
        return m_chart;
    }
    // The labels of the axes, left to right and bottom to top.
    QStringList winLabels() const;
    QStringList countLabels() const;
    // The win axis is broken where the limits' band lies far from the counts
    // that occur: each part has a scale of its own and a gap between them.
    bool winAxisBroken() const
    {
        return m_parts.size() > 1;
    }
    // The labels of each part of the win axis, left to right.
    QList<QStringList> winLabelParts() const;
    // Where each label of the win axis stands in the chart, in its font.
    QList<QRectF> winLabelBoxes() const;
#else
    QTableWidget *table() const
    {
        return m_table;
    }
#endif

signals:
    void refreshRequested();

private:
    const WinDistributionModel &m_model;
    const std::optional<std::pair<int, int>> &m_limits;
    const Game &m_game;
    QLabel *m_note = nullptr;
    QPushButton *m_refresh = nullptr;
    QList<int> m_wins;
#ifdef KZ_HAVE_CHARTS
    QChart *m_chart = nullptr;
    bool m_touching = false; // the bars drawn touching, as one outline
    QLineSeries *m_allLine = nullptr;
    QLineSeries *m_recentLine = nullptr;
    QLineSeries *m_bandLine = nullptr;
    QAreaSeries *m_all = nullptr;
    QAreaSeries *m_recent = nullptr;
    QAreaSeries *m_band = nullptr;
    QCategoryAxis *m_winAxis = nullptr;
    QCategoryAxis *m_countAxis = nullptr;
    // A stretch of win counts from `from` to `to`, drawn from `at` to `at +
    // width` along the axis (the axis runs in units of its own).
    struct Part
    {
        double from = 0, to = 1, at = 0, width = 1;
        double low = 0, high = 0; // the whole counts its labels may take
        QStringList labels;
    };
    std::vector<Part> m_parts;
    QGraphicsRectItem *m_gap = nullptr;
    QGraphicsSimpleTextItem *m_gapMark = nullptr;
    int m_labelRoom = 0; // the plot width the labels were chosen for
    double onAxis(double wins) const;
    double fromAxis(double at) const;
    void placeWinLabels();
#else
    QTableWidget *m_table = nullptr;
#endif
};

// The note above the distribution: the history's size, the shares meeting
// the recent-hit test, and the limits last given with the combinations
// within them; the combinations are those of the game given.
QString winDistributionNote(const WinDistribution &d,
                            const std::optional<std::pair<int, int>> &limits, const Game &game);

} // namespace kz
