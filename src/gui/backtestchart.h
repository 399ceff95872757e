#pragma once

#include "backtest/randomways.h"
#include "backtest/wincurves.h"

#include <QWidget>

#ifdef KZ_HAVE_CHARTS
class QChart;
class QLineSeries;
class QAreaSeries;
class QCategoryAxis;
#else
class QTableWidget;
#endif

namespace kz {

// The cumulative wins of a backtest against the draws, all tiers and the
// game's last tier alone, each beside what random tickets expect by then and
// the band a Poisson count with that mean falls in 95 times in 100. Without Qt Charts
// the same points stand in a table (at most about 200 rows, evenly spread,
// the last draw always among them). The axes carry round labels with their
// digits grouped; before a run the charts stand empty, without labels.
class BacktestChart : public QWidget
{
    Q_OBJECT
public:
    explicit BacktestChart(QWidget *parent);

    void setCurves(const WinCurves &curves);
    // The name of the game's last tier, whose curve stands beside all tiers'
    // ("5等" until told).
    void setLastTierName(const QString &name);

    // One curve of the chart: the wins, the expectation and the band.
    struct Curve
    {
#ifdef KZ_HAVE_CHARTS
        QChart *chart = nullptr;
        QLineSeries *wins = nullptr;
        QLineSeries *expected = nullptr;
        QLineSeries *low = nullptr;
        QLineSeries *high = nullptr;
        QAreaSeries *band = nullptr;
        QCategoryAxis *draws = nullptr;
        QCategoryAxis *count = nullptr;
#endif
    };
#ifdef KZ_HAVE_CHARTS
    const Curve &allTiers() const
    {
        return m_all;
    }
    const Curve &fifthTier() const
    {
        return m_fifth;
    }
#else
    QTableWidget *table() const
    {
        return m_table;
    }
#endif

private:
#ifdef KZ_HAVE_CHARTS
    Curve m_all;
    Curve m_fifth;
#else
    QTableWidget *m_table = nullptr;
#endif
};

// The returns of the random ways as a histogram, the way tested marked by a
// line at its return (at the right edge when it is beyond the highest bin).
// Without Qt Charts a table of the bins, the way tested marked in its row.
class RandomReturnChart : public QWidget
{
    Q_OBJECT
public:
    explicit RandomReturnChart(QWidget *parent);

    // The histogram and the return of the way tested (percent and its text).
    void setReturns(const ReturnHistogram &histogram, double tested, const QString &testedText);
    void clear();

#ifdef KZ_HAVE_CHARTS
    QChart *chart() const
    {
        return m_chart;
    }
    QLineSeries *bars() const
    {
        return m_bars;
    }
    QLineSeries *tested() const
    {
        return m_tested;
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
    QLineSeries *m_bars = nullptr; // the outline of the bins, from 0 back to 0
    QAreaSeries *m_area = nullptr;
    QLineSeries *m_tested = nullptr;
    QCategoryAxis *m_percent = nullptr;
    QCategoryAxis *m_ways = nullptr;
#else
    QTableWidget *m_table = nullptr;
#endif
};

} // namespace kz
