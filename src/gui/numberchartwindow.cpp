#include "gui/numberchartwindow.h"

#include "gui/chartscale.h"
#include "gui/fairnesssection.h"
#include "gui/fonts.h"
#include "gui/numberformat.h"
#include "models/numberchartmodel.h"
#include "stats/fairness.h"

#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#ifdef KZ_HAVE_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

namespace kz {

namespace {

const QColor kBestColor(0xff, 0xa5, 0x00);
const QColor kOtherColor(0x20, 0x9f, 0xdf);

#ifdef KZ_HAVE_CHARTS
// At most this many steps up the value axis.
constexpr int kValueSteps = 6;

// The value axis from 0 with round whole-number ticks, their digits grouped,
// and room above the highest bar for its label.
void fitValueAxis(QCategoryAxis *axis, int highest)
{
    const double step = niceStep(highest, kValueSteps);
    const double top = std::floor((highest + highest / 8 + step) / step) * step;
    QList<double> ticks;
    for (double t = 0; t <= top; t += step)
        ticks << t;
    setGroupedTicks(axis, 0, top, ticks);
}

#endif

QString numberList(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

#ifdef KZ_HAVE_CHARTS
void NumberChartWindow::makeBarChart(BarChart &c, const QString &name)
{
    c.chart = new QChart;
    c.chart->setObjectName(name);
    c.chart->legend()->hide();
    c.chart->setMargins(QMargins(4, 2, 4, 2));
    c.chart->setTitleFont(pGothicFont(10.5, true));
    c.set = new QBarSet(QStringLiteral("出現"));
    c.set->setColor(kOtherColor);
    c.set->setBorderColor(kOtherColor.darker(120));
    c.set->setSelectedColor(kBestColor);
    c.series = new QBarSeries;
    c.series->append(c.set);
    c.series->setBarWidth(0.8);
    c.chart->addSeries(c.series);
    c.numbers = new QBarCategoryAxis;
    QStringList categories;
    for (int n = 1; n <= m_highestNumber; ++n)
        categories << QString::number(n);
    c.numbers->append(categories);
    c.numbers->setLabelsFont(gothicFont(8));
    c.numbers->setGridLineVisible(false);
    c.chart->addAxis(c.numbers, Qt::AlignBottom);
    c.series->attachAxis(c.numbers);
    c.values = groupedAxis();
    c.chart->addAxis(c.values, Qt::AlignLeft);
    c.series->attachAxis(c.values);
    fitValueAxis(c.values, 0);
    const QFont font = gothicFont(7.5);
    for (int n = 1; n <= m_highestNumber; ++n) {
        c.set->append(0);
        auto *label = new QGraphicsSimpleTextItem(c.chart);
        label->setFont(font);
        label->setZValue(10);
        c.labels << label;
    }
    connect(c.chart, &QChart::plotAreaChanged, this, [&c] { placeLabels(c); });
}

// Each text centred just above its bar; where the widest is wider than the
// bars stand apart (counts of thousands), the texts stand upright, inside the
// top of each bar tall enough to hold its text, else above it.
void NumberChartWindow::placeLabels(BarChart &c)
{
    const double apart = c.chart->mapToPosition(QPointF(1, 0), c.series).x() -
                         c.chart->mapToPosition(QPointF(0, 0), c.series).x();
    double widest = 0;
    for (const QGraphicsSimpleTextItem *label : std::as_const(c.labels))
        widest = std::max(widest, label->boundingRect().width());
    const bool upright = widest + 2 > apart;
    for (int i = 0; i < c.labels.size(); ++i) {
        QGraphicsSimpleTextItem *label = c.labels[i];
        const QPointF top = c.chart->mapToPosition(QPointF(i, c.set->at(i)), c.series);
        const QPointF base = c.chart->mapToPosition(QPointF(i, 0), c.series);
        const QRectF box = label->boundingRect();
        if (!upright) {
            label->setRotation(0);
            label->setPos(top.x() - box.width() / 2, top.y() - box.height() - 1);
            continue;
        }
        // Turned a quarter to the left, the text runs up from its position.
        label->setRotation(-90);
        const bool inside = base.y() - top.y() >= box.width() + 4;
        label->setPos(top.x() - box.height() / 2, inside ? top.y() + 2 + box.width() : top.y() - 1);
    }
}

QList<QRectF> NumberChartWindow::labelBoxes(const BarChart &c)
{
    QList<QRectF> boxes;
    for (const QGraphicsSimpleTextItem *label : c.labels)
        boxes << label->sceneBoundingRect();
    return boxes;
}

QStringList NumberChartWindow::labelTexts(const BarChart &c)
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem *label : c.labels)
        texts << label->text();
    return texts;
}

QChart *NumberChartWindow::countChart() const
{
    return m_counts.chart;
}

QChart *NumberChartWindow::sinceChart() const
{
    return m_since.chart;
}

QBarSet *NumberChartWindow::countSet() const
{
    return m_counts.set;
}

QBarSet *NumberChartWindow::sinceSet() const
{
    return m_since.set;
}

QBarCategoryAxis *NumberChartWindow::countAxis() const
{
    return m_counts.numbers;
}

QCategoryAxis *NumberChartWindow::countValueAxis() const
{
    return m_counts.values;
}

QStringList NumberChartWindow::countLabels() const
{
    return labelTexts(m_counts);
}

QStringList NumberChartWindow::sinceLabels() const
{
    return labelTexts(m_since);
}

QList<QRectF> NumberChartWindow::countLabelBoxes() const
{
    return labelBoxes(m_counts);
}
#else
QTableWidget *NumberChartWindow::table() const
{
    return m_table;
}
#endif

QString countWindowCaption(int window)
{
    switch (window) {
    case 1:
        return QStringLiteral("最近20回");
    case 2:
        return QStringLiteral("最近10回");
    default:
        return QStringLiteral("通 算 ");
    }
}

NumberChartWindow::NumberChartWindow(const NumberChartModel &model, int countWindow,
                                     const Game &game, QWidget *parent)
    : AnalysisWindow(QStringLiteral("NumberChartWindow"), QStringLiteral("出現ｸﾞﾗﾌ"), parent)
    , m_model(model)
    , m_highestNumber(game.highestNumber)
    , m_ticketNumbers(game.numbersPerTicket)
{
    m_window = std::max(countWindow, 0);

    auto *top = new QHBoxLayout;
    auto *choose = new QLabel(QStringLiteral("ﾍﾞｽﾄ25："), this);
    choose->setFont(pGothicFont(10.5));
    top->addWidget(choose);
    auto *group = new QButtonGroup(this);
    for (int w = 0; w < 3; ++w) {
        m_buttons[w] = new QRadioButton(countWindowCaption(w), this);
        m_buttons[w]->setObjectName(QStringLiteral("window%1").arg(w));
        m_buttons[w]->setFont(pGothicFont(10.5));
        m_buttons[w]->setChecked(w == m_window);
        group->addButton(m_buttons[w], w);
        top->addWidget(m_buttons[w]);
    }
    connect(group, &QButtonGroup::idClicked, this, &NumberChartWindow::setCountWindow);
    top->addStretch();
    m_refresh = new QPushButton(QStringLiteral("更新"), this);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setToolTip(QStringLiteral("履歴を読み直して、数え直します"));
    connect(m_refresh, &QPushButton::clicked, this, &NumberChartWindow::refreshRequested);
    top->addWidget(m_refresh);

    QVBoxLayout *layout = body();
    layout->addLayout(top);
#ifdef KZ_HAVE_CHARTS
    makeBarChart(m_counts, QStringLiteral("countChart"));
    makeBarChart(m_since, QStringLiteral("sinceChart"));
    m_counts.values->setTitleText(QStringLiteral("出現回数"));
    m_since.values->setTitleText(QStringLiteral("何回前"));
    for (const BarChart *c : {&m_counts, &m_since}) {
        c->numbers->setTitleText(QStringLiteral("数字"));
        for (QAbstractAxis *axis :
             {static_cast<QAbstractAxis *>(c->numbers), static_cast<QAbstractAxis *>(c->values)})
            axis->setTitleFont(pGothicFont(9));
        auto *view = new QChartView(c->chart, this);
        view->setObjectName(c->chart->objectName() + QStringLiteral("View"));
        view->setRenderHint(QPainter::Antialiasing);
        // Room for the 43 numbers below the bars; the charts share what the
        // window has above the test.
        view->setMinimumSize(900, 190);
        layout->addWidget(view, 1);
    }
    connect(m_counts.series, &QBarSeries::hovered, this, [this](bool status, int index) {
        if (status)
            QToolTip::showText(
                    QCursor::pos(),
                    QString::number(index + 1) + QStringLiteral("：") +
                            grouped(m_model.last.counts[size_t(m_window)][size_t(index + 1)]) +
                            QStringLiteral(" 回"));
    });
    connect(m_since.series, &QBarSeries::hovered, this, [this](bool status, int index) {
        if (!status)
            return;
        const int k = m_model.last.since[size_t(index + 1)];
        QToolTip::showText(QCursor::pos(),
                           QString::number(index + 1) + QStringLiteral("：") +
                                   (k == NumberChart::Never
                                            ? QStringLiteral("未出現")
                                            : grouped(k) + QStringLiteral(" 回前")));
    });
#else
    m_table = new QTableWidget(m_highestNumber, 3, this);
    m_table->setObjectName(QStringLiteral("chartTable"));
    m_table->setHorizontalHeaderLabels(
            {QStringLiteral("番号"), QStringLiteral("回数"), QStringLiteral("何回前")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every heading readable, and room for a good part of the rows.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->setMinimumSize(480, 300);
    layout->addWidget(m_table, 1);
#endif
    // Below the charts, side by side: the key and the test of the numbers,
    // then the detailed tests.
    auto *bottom = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    bottom->addLayout(left, 2);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(9));
    m_note->setTextFormat(Qt::RichText);
    m_note->setWordWrap(true);
    left->addWidget(m_note);
    m_fairness = new QLabel(this);
    m_fairness->setObjectName(QStringLiteral("fairness"));
    m_fairness->setFont(pGothicFont(10.5));
    m_fairness->setTextFormat(Qt::PlainText);
    m_fairness->setWordWrap(true);
    m_fairness->setToolTip(fairnessExplanation(game));
    // Room for the figures, the reading and the caution: the window does not
    // grow once shown, and a reading cut off would say less than it does.
    m_fairness->setMinimumHeight(m_fairness->fontMetrics().lineSpacing() * 4);
    m_fairness->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(m_fairness);
    left->addStretch();
    m_fairnessSection = new FairnessSection(this);
    bottom->addWidget(m_fairnessSection, 3, Qt::AlignTop);
    layout->addLayout(bottom);
    // Wide enough for every number under its bar (within the screen when shown).
    resize(1340, 900);
}

void NumberChartWindow::setCountWindow(int window)
{
    if (window < 0 || window > 2)
        return;
    m_window = window;
    m_buttons[window]->setChecked(true);
    refresh();
}

void NumberChartWindow::refresh()
{
    const NumberChart &chart = m_model.last;
    const int w = m_window;
    const FairnessTest &fair = chart.fairness[size_t(w)];
    QStringList fairness{fairnessFigures(fair)};
    if (fair.hasResult())
        fairness << fairnessReading(fair) << fairnessCaution(fair);
    fairness.removeAll(QString());
    m_fairness->setText(fairness.join(QLatin1Char('\n')));
    m_fairnessSection->showReport(chart.reports[size_t(w)]);
    const int maxn = chart.maxn;
    QList<int> never;
    QList<int> best;
    for (int n = 1; n <= m_highestNumber; ++n) {
        if (chart.since[size_t(n)] == NumberChart::Never)
            never << n;
        if (chart.inBest(w, n))
            best << n - 1;
    }
    const int first = w == 1 ? std::max(maxn - 19, 1) : w == 2 ? std::max(maxn - 9, 1) : 1;
    const QString range = maxn < 1 ? QStringLiteral("（当選番号なし）")
                                   : QStringLiteral("（第") + QString::number(first) +
                                             QStringLiteral("回～第") + QString::number(maxn) +
                                             QStringLiteral("回）");
#ifdef KZ_HAVE_CHARTS
    for (int n = 1; n <= m_highestNumber; ++n) {
        const int count = chart.counts[size_t(w)][size_t(n)];
        m_counts.set->replace(n - 1, count);
        m_counts.labels[n - 1]->setText(grouped(count));
        const int k = chart.since[size_t(n)];
        m_since.set->replace(n - 1, k == NumberChart::Never ? maxn : k);
        m_since.labels[n - 1]->setText(k == NumberChart::Never ? QStringLiteral("未") : grouped(k));
    }
    for (BarChart *c : {&m_counts, &m_since}) {
        c->set->deselectAllBars();
        c->set->selectBars(best);
    }
    fitValueAxis(m_counts.values, chart.maxCount(w));
    int highest = 0;
    for (int i = 0; i < m_highestNumber; ++i)
        highest = std::max(highest, int(m_since.set->at(i)));
    fitValueAxis(m_since.values, highest);
    m_counts.chart->setTitle(QStringLiteral("出現回数　") + countWindowCaption(w).trimmed() +
                             range);
    m_since.chart->setTitle(maxn < 1 ? QStringLiteral("前回の出現から何回前か")
                                     : QStringLiteral("前回の出現から何回前か（0 は最新の第") +
                                               QString::number(maxn) + QStringLiteral("回）"));
    placeLabels(m_counts);
    placeLabels(m_since);
#else
    for (int n = 1; n <= m_highestNumber; ++n) {
        const int k = chart.since[size_t(n)];
        const QString texts[3] = {QString::number(n), grouped(chart.counts[size_t(w)][size_t(n)]),
                                  k == NumberChart::Never ? QStringLiteral("未出現") : grouped(k)};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (chart.inBest(w, n))
                item->setBackground(kBestColor);
            m_table->setItem(n - 1, c, item);
        }
    }
    m_table->setHorizontalHeaderLabels({QStringLiteral("番号"),
                                        countWindowCaption(w).trimmed() + range,
                                        QStringLiteral("何回前")});
#endif
    m_note->setText(
            QStringLiteral("<span style=\"color:%1\">■</span> ﾍﾞｽﾄ25（%2）&nbsp;&nbsp;"
                           "<span style=\"color:%3\">■</span> その他&nbsp;&nbsp;&nbsp;&nbsp;"
                           "未出現（「未」、高さは全回数）：%4")
                    .arg(kBestColor.name(), countWindowCaption(w).trimmed().toHtmlEscaped(),
                         kOtherColor.name(),
                         never.isEmpty() ? QStringLiteral("なし")
                                         : numberList(never) +
                                                   QStringLiteral("（第1回から出ていません）")) +
            // The bars count as the best-25 panel does; the test below does not.
            QStringLiteral("<br>棒の回数はﾍﾞｽﾄ25と同じくボーナス数字も数えます。"
                           "下の検定は本数字%1個だけを数えます。")
                    .arg(m_ticketNumbers));
}

} // namespace kz
