#pragma once

#include "base/game.h"
#include "gui/analysiswindow.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

#ifdef KZ_HAVE_CHARTS
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QGraphicsSimpleTextItem;
class QCategoryAxis;
#endif

namespace kz {

class FairnessSection;
class NumberChartModel;

// The number chart ("出現ｸﾞﾗﾌ"): how often each number of the game appeared in
// the window chosen (all draws, the last 20, the last 10), and how many draws
// ago each one last appeared, the chosen window's best 25 highlighted in both.
// "更新" asks for a fresh count.
class NumberChartWindow : public AnalysisWindow
{
    Q_OBJECT
public:
    // Shows the model's last chart of the game's numbers, opening on the
    // count window given (the one the best-25 panel shows; below 0 for none).
    NumberChartWindow(const NumberChartModel &model, int countWindow, const Game &game,
                      QWidget *parent);

    // Shows the model's last chart for the window chosen.
    void refresh() override;
    // The count window shown: 0 all draws, 1 the last 20, 2 the last 10.
    int countWindow() const { return m_window; }
    void setCountWindow(int window);

    QRadioButton *windowButton(int window) const { return m_buttons[window]; }
    QPushButton *refreshButton() const { return m_refresh; }
    QLabel *note() const { return m_note; }
    // The fairness test of the window chosen, under the bars.
    QLabel *fairness() const { return m_fairness; }
    // "詳しい検定": the detailed report of the window chosen, under that line.
    FairnessSection *fairnessSection() const { return m_fairnessSection; }
#ifdef KZ_HAVE_CHARTS
    QChart *countChart() const;
    QChart *sinceChart() const;
    QBarSet *countSet() const;
    QBarSet *sinceSet() const;
    QBarCategoryAxis *countAxis() const;
    QCategoryAxis *countValueAxis() const;
    // The texts written over the bars, number 1 first, and where each stands
    // in its chart.
    QStringList countLabels() const;
    QStringList sinceLabels() const;
    QList<QRectF> countLabelBoxes() const;
#else
    QTableWidget *table() const;
#endif

signals:
    void refreshRequested();

private:
    const NumberChartModel &m_model;
    int m_highestNumber; // the game's: a bar or a row for each number 1 to it
    int m_ticketNumbers; // the game's main numbers of a draw, which the test counts
    int m_window = 0;
    QRadioButton *m_buttons[3] = {};
    QPushButton *m_refresh = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_fairness = nullptr;
    FairnessSection *m_fairnessSection = nullptr;
#ifdef KZ_HAVE_CHARTS
    // One chart of a bar for each number. The bars' texts are items of the window's own:
    // the chart's labels leave out bars of height 0, and a number that never
    // appeared is marked apart from its height.
    struct BarChart
    {
        QChart *chart = nullptr;
        QBarSeries *series = nullptr;
        QBarSet *set = nullptr;
        QBarCategoryAxis *numbers = nullptr;
        QCategoryAxis *values = nullptr;
        QList<QGraphicsSimpleTextItem *> labels;
    };
    void makeBarChart(BarChart &c, const QString &name);
    static void placeLabels(BarChart &c);
    static QStringList labelTexts(const BarChart &c);
    static QList<QRectF> labelBoxes(const BarChart &c);
    BarChart m_counts;
    BarChart m_since;
#else
    QTableWidget *m_table = nullptr;
#endif
};

// The captions of the three count windows, as the best-25 panel has them.
QString countWindowCaption(int window);

} // namespace kz
