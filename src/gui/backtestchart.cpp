#include "gui/backtestchart.h"

#include "base/grouping.h"
#include "gui/chartscale.h"
#include "gui/fonts.h"

#include <QHBoxLayout>

#ifdef KZ_HAVE_CHARTS
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

#include <algorithm>

namespace kz {

namespace {

#ifdef KZ_HAVE_CHARTS
const QColor kWinsColor(0x20, 0x6f, 0xcf);
const QColor kChanceColor(0x60, 0x60, 0x60);
const QColor kBandColor(0xff, 0xb0, 0x40, 0x60);
// At most this many labels along each axis.
constexpr int kDrawLabels = 6;
constexpr int kCountLabels = 6;

QCategoryAxis *titledAxis(const QString &title)
{
    QCategoryAxis *axis = groupedAxis();
    axis->setTitleText(title);
    axis->setTitleFont(pGothicFont(9));
    return axis;
}

// An axis from low to high with round labels, or, with nothing to show, none.
// Along the bottom as many as its chart's width holds apart.
void fitAxis(const QChart *chart, QCategoryAxis *axis, double low, double high, int labels,
             bool shown)
{
    if (axis->orientation() == Qt::Horizontal) {
        const double width = chart->plotArea().width() > 0 ? chart->plotArea().width() : 300;
        labels = labelsThatFit(axis, width, grouped(std::int64_t(high)), labels);
    }
    setGroupedTicks(axis, low, high, shown ? niceTicks(low, high, labels) : QList<double>{});
    axis->setLabelsVisible(shown);
    axis->setTitleVisible(shown);
}

// The bottom axis fitted again when its chart is laid out anew.
void refitOnResize(QChart *chart, QCategoryAxis *axis, int labels)
{
    QObject::connect(chart, &QChart::plotAreaChanged, axis, [chart, axis, labels] {
        if (axis->labelsVisible())
            fitAxis(chart, axis, axis->min(), axis->max(), labels, true);
    });
}

BacktestChart::Curve makeCurve(const QString &title, const QString &name, QWidget *parent,
                               QHBoxLayout *row)
{
    BacktestChart::Curve c;
    c.chart = new QChart;
    c.chart->setTitle(title);
    c.chart->setTitleFont(gothicFont(10));
    c.chart->setMargins(QMargins(4, 2, 4, 2));
    c.chart->legend()->setAlignment(Qt::AlignTop);
    c.chart->legend()->setFont(gothicFont(8));
    c.low = new QLineSeries(c.chart);
    c.high = new QLineSeries(c.chart);
    c.band = new QAreaSeries(c.high, c.low);
    c.band->setName(QStringLiteral("偶然の 95% の範囲"));
    c.band->setColor(kBandColor);
    c.band->setBorderColor(kBandColor);
    c.expected = new QLineSeries;
    c.expected->setName(QStringLiteral("偶然の期待値"));
    QPen dashed(kChanceColor);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidthF(1.5);
    c.expected->setPen(dashed);
    c.wins = new QLineSeries;
    c.wins->setName(QStringLiteral("当選数の累計"));
    QPen solid(kWinsColor);
    solid.setWidthF(2);
    c.wins->setPen(solid);
    c.chart->addSeries(c.band);
    c.chart->addSeries(c.expected);
    c.chart->addSeries(c.wins);
    c.draws = titledAxis(QStringLiteral("回"));
    c.count = titledAxis(QStringLiteral("当選数"));
    refitOnResize(c.chart, c.draws, kDrawLabels);
    c.chart->addAxis(c.draws, Qt::AlignBottom);
    c.chart->addAxis(c.count, Qt::AlignLeft);
    for (QAbstractSeries *s :
         {static_cast<QAbstractSeries *>(c.band), static_cast<QAbstractSeries *>(c.expected),
          static_cast<QAbstractSeries *>(c.wins)}) {
        s->attachAxis(c.draws);
        s->attachAxis(c.count);
    }
    auto *view = new QChartView(c.chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    row->addWidget(view, 1);
    return c;
}

void fill(BacktestChart::Curve &c, const QList<WinPoint> &points)
{
    QList<QPointF> wins, expected, low, high;
    double top = 1;
    for (const WinPoint &p : points) {
        wins << QPointF(p.draw, p.wins);
        expected << QPointF(p.draw, p.expected);
        low << QPointF(p.draw, p.range.low);
        high << QPointF(p.draw, p.range.high);
        top = std::max({top, double(p.wins), double(p.range.high)});
    }
    c.wins->replace(wins);
    c.expected->replace(expected);
    c.low->replace(low);
    c.high->replace(high);
    const bool shown = !points.isEmpty();
    const double first = shown ? points.first().draw : 0;
    const double last = shown ? std::max(points.last().draw, points.first().draw + 1) : 1;
    fitAxis(c.chart, c.draws, first, last, kDrawLabels, shown);
    fitAxis(c.chart, c.count, 0, top * 1.05, kCountLabels, shown);
}
#else
QString rangeText(const PoissonRange &r)
{
    return grouped(r.low) + QStringLiteral("～") + grouped(r.high);
}
#endif

} // namespace

BacktestChart::BacktestChart(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
#ifdef KZ_HAVE_CHARTS
    m_all = makeCurve(QStringLiteral("全等級"), QStringLiteral("allChart"), this, row);
    m_fifth = makeCurve(QStringLiteral("5等"), QStringLiteral("fifthChart"), this, row);
#else
    m_table = new QTableWidget(0, 7, this);
    m_table->setObjectName(QStringLiteral("curveTable"));
    m_table->setHorizontalHeaderLabels(
            {QStringLiteral("回"), QStringLiteral("全等級の累計"), QStringLiteral("偶然の期待値"),
             QStringLiteral("95% の範囲"), QStringLiteral("5等の累計"),
             QStringLiteral("偶然の期待値"), QStringLiteral("95% の範囲")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumSize(620, 240);
    row->addWidget(m_table, 1);
#endif
}

void BacktestChart::setLastTierName(const QString &name)
{
#ifdef KZ_HAVE_CHARTS
    m_fifth.chart->setTitle(name);
#else
    m_table->setHorizontalHeaderItem(4, new QTableWidgetItem(name + QStringLiteral("の累計")));
#endif
}

void BacktestChart::setCurves(const WinCurves &curves)
{
#ifdef KZ_HAVE_CHARTS
    fill(m_all, curves.allTiers);
    fill(m_fifth, curves.fifthTier);
#else
    const qsizetype n = curves.allTiers.size();
    const qsizetype step = std::max<qsizetype>(1, (n + 199) / 200);
    QList<qsizetype> shown;
    for (qsizetype i = step - 1; i < n; i += step)
        shown << i;
    if (n > 0 && (shown.isEmpty() || shown.last() != n - 1))
        shown << n - 1;
    m_table->setRowCount(int(shown.size()));
    for (int r = 0; r < int(shown.size()); ++r) {
        const WinPoint &a = curves.allTiers[shown[r]];
        const WinPoint &f = curves.fifthTier[shown[r]];
        const QString texts[7] = {grouped(a.draw),
                                  grouped(a.wins),
                                  groupedDecimal(QString::number(a.expected, 'f', 2)),
                                  rangeText(a.range),
                                  grouped(f.wins),
                                  groupedDecimal(QString::number(f.expected, 'f', 2)),
                                  rangeText(f.range)};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
#endif
}

} // namespace kz

namespace kz {

RandomReturnChart::RandomReturnChart(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
#ifdef KZ_HAVE_CHARTS
    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("ランダムな選び方の回収率"));
    m_chart->setTitleFont(gothicFont(10));
    m_chart->setMargins(QMargins(4, 2, 4, 2));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(gothicFont(8));
    m_bars = new QLineSeries(m_chart);
    m_area = new QAreaSeries(m_bars);
    m_area->setName(QStringLiteral("ランダムな選び方 (通り)"));
    m_area->setColor(kBandColor);
    m_area->setBorderColor(kChanceColor);
    m_tested = new QLineSeries;
    QPen solid(kWinsColor);
    solid.setWidthF(2);
    m_tested->setPen(solid);
    m_chart->addSeries(m_area);
    m_chart->addSeries(m_tested);
    m_percent = titledAxis(QStringLiteral("回収率 (%)"));
    m_ways = titledAxis(QStringLiteral("選び方の数"));
    m_chart->addAxis(m_percent, Qt::AlignBottom);
    m_chart->addAxis(m_ways, Qt::AlignLeft);
    refitOnResize(m_chart, m_percent, kDrawLabels);
    for (QAbstractSeries *s :
         {static_cast<QAbstractSeries *>(m_area), static_cast<QAbstractSeries *>(m_tested)}) {
        s->attachAxis(m_percent);
        s->attachAxis(m_ways);
    }
    auto *view = new QChartView(m_chart, this);
    view->setObjectName(QStringLiteral("randomChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    row->addWidget(view, 1);
#else
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("randomTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("回収率 (%)"),
                                        QStringLiteral("ランダムな選び方 (通り)"),
                                        QStringLiteral("この選び方")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumSize(360, 200);
    row->addWidget(m_table, 1);
#endif
    clear();
}

void RandomReturnChart::clear()
{
#ifdef KZ_HAVE_CHARTS
    m_bars->clear();
    m_tested->clear();
    m_tested->setName(QStringLiteral("この選び方"));
    fitAxis(m_chart, m_percent, 0, 1, kDrawLabels, false);
    fitAxis(m_chart, m_ways, 0, 1, kCountLabels, false);
#else
    m_table->setRowCount(0);
#endif
}

void RandomReturnChart::setReturns(const ReturnHistogram &histogram, double tested,
                                   const QString &testedText)
{
    const int bins = int(histogram.counts.size());
    const double right = double(bins) * histogram.width;
#ifdef KZ_HAVE_CHARTS
    QList<QPointF> outline{QPointF(0, 0)};
    int top = 1;
    for (int b = 0; b < bins; ++b) {
        const int count = histogram.counts[size_t(b)];
        outline << QPointF(double(b) * histogram.width, count)
                << QPointF(double(b + 1) * histogram.width, count);
        top = std::max(top, count);
    }
    outline << QPointF(right, 0);
    m_bars->replace(outline);
    const double x = std::clamp(tested, 0.0, right);
    m_tested->replace({QPointF(x, 0), QPointF(x, top * 1.05)});
    m_tested->setName(QStringLiteral("この選び方 (") + testedText + QStringLiteral(" %)"));
    fitAxis(m_chart, m_percent, 0, std::max(right, 1.0), kDrawLabels, true);
    fitAxis(m_chart, m_ways, 0, top * 1.05, kCountLabels, true);
#else
    m_table->setRowCount(bins);
    const int testedBin = std::clamp(int(tested / histogram.width), 0, std::max(bins - 1, 0));
    for (int b = 0; b < bins; ++b) {
        const QString texts[3] = {grouped(qint64(b) * histogram.width) + QStringLiteral("～") +
                                          grouped(qint64(b + 1) * histogram.width - 1),
                                  grouped(histogram.counts[size_t(b)]),
                                  b == testedBin ? testedText + QStringLiteral(" %") : QString()};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(b, c, item);
        }
    }
    Q_UNUSED(right);
#endif
}

} // namespace kz
