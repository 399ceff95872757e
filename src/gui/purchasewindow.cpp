/*
 * Shows the player's recorded purchases, how they fared, and the running totals of money spent and
 * won. All figures come in one PurchaseView: setView() stores it and refresh() rebuilds the list,
 * the tables, the texts and the PurchaseChart from it. The window never changes the record itself;
 * its buttons emit recordRequested() and removeRequested(), and the result comes back through
 * setView() and setStatus(). PurchaseChart draws two lines where KZ_HAVE_CHARTS is set and fills a
 * table with the same sums otherwise.
 */
#include "gui/purchasewindow.h"

#include "backtest/backtesttexts.h"
#include "base/grouping.h"
#include "gui/chartscale.h"
#include "gui/fonts.h"
#include "gui/texttable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#ifdef KZ_HAVE_CHARTS
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#endif

#include <algorithm>
#include <cmath>

namespace kz {

// Sets up an empty chart or table; setDraws() gives it its contents and, for the chart, the ranges
// and ticks of both axes.
PurchaseChart::PurchaseChart(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
#ifdef KZ_HAVE_CHARTS
    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("購入額と当選金の累計"));
    m_chart->setTitleFont(gothicFont(10));
    m_chart->setMargins(QMargins(4, 2, 4, 2));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(gothicFont(8));
    m_spent = new QLineSeries;
    m_spent->setName(QStringLiteral("購入額の累計 (円)"));
    QPen spentPen(QColor(0x60, 0x60, 0x60));
    spentPen.setWidthF(2);
    m_spent->setPen(spentPen);
    m_won = new QLineSeries;
    m_won->setName(QStringLiteral("当選金の累計 (円)"));
    QPen wonPen(QColor(0x20, 0x6f, 0xcf));
    wonPen.setWidthF(2);
    m_won->setPen(wonPen);
    // Both series go into the chart before the axes are attached, which Qt requires. They share
    // the two axes, so the lines can be compared directly.
    m_chart->addSeries(m_spent);
    m_chart->addSeries(m_won);
    m_draws = new QValueAxis;
    m_draws->setTitleText(QStringLiteral("回"));
    m_draws->setLabelFormat(QStringLiteral("%d"));
    m_draws->setLabelsFont(gothicFont(8));
    // Ticks are counted from an anchor at a fixed interval, both set in setDraws(). Ticks spread
    // evenly over the range would fall on odd draw numbers.
    m_draws->setTickType(QValueAxis::TicksDynamic);
    m_yen = groupedAxis();
    m_yen->setTitleText(QStringLiteral("円"));
    m_yen->setLabelsFont(gothicFont(8));
    m_chart->addAxis(m_draws, Qt::AlignBottom);
    m_chart->addAxis(m_yen, Qt::AlignLeft);
    for (QLineSeries *s : {m_spent, m_won}) {
        s->attachAxis(m_draws);
        s->attachAxis(m_yen);
    }
    auto *view = new QChartView(m_chart, this);
    view->setObjectName(QStringLiteral("moneyChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 220);
    row->addWidget(view, 1);
#else
    m_table = textTable(QStringLiteral("moneyTable"), this);
    m_table->setMinimumSize(420, 220);
    row->addWidget(m_table, 1);
#endif
}

// Adds up the draws in the order given and shows the totals after each one. At 200 yen a ticket, 5
// tickets and then 3 give 1000 and 1600 yen spent. The draws must come in ascending order, since
// the first and last set the range of the axis. Without money the winnings are left out.
void PurchaseChart::setDraws(const QList<PurchasedDraw> &draws, bool money, int ticketYen)
{
    QList<std::array<qint64, 4>> sums; // draw, tickets, spent, won
    qint64 tickets = 0, won = 0;
    for (const PurchasedDraw &d : draws) {
        // A draw not yet held is left out altogether, its cost included, so that spending is not
        // set against winnings still unknown.
        if (!d.drawn)
            continue;
        tickets += d.tickets;
        won += d.won;
        sums.append({d.draw, d.tickets, tickets * ticketYen, won});
    }
#ifdef KZ_HAVE_CHARTS
    QList<QPointF> spentPoints, wonPoints;
    // Starts at 1 so that the yen axis has a height even with no draws or no winnings.
    double top = 1;
    for (const auto &s : sums) {
        spentPoints << QPointF(double(s[0]), double(s[2]));
        wonPoints << QPointF(double(s[0]), double(s[3]));
        top = std::max({top, double(s[2]), money ? double(s[3]) : 0.0});
    }
    m_spent->replace(spentPoints);
    // The points are removed as well as hidden, so no winnings of an earlier view remain in the
    // series.
    m_won->replace(money ? wonPoints : QList<QPointF>{});
    m_won->setVisible(money);
    const double first = sums.isEmpty() ? 0 : double(sums.first()[0]);
    // At least one draw wide: a single draw 500 gives 500 to 501, and no draws give 0 to 1. A
    // range of no width would leave nothing to divide into steps.
    const double last = sums.isEmpty() ? 1 : double(std::max(sums.last()[0], sums.first()[0] + 1));
    // Whole draws at round steps; the draw numbers stay plain, as the history writes them.
    const double step = niceStep(last - first, 8);
    m_draws->setRange(first, last);
    // The first multiple of the step at or after the first draw. From draw 1234 with a step of 50
    // the ticks begin at 1250.
    m_draws->setTickAnchor(std::ceil(first / step) * step);
    m_draws->setTickInterval(step);
    // A twentieth is added above the higher line, so it does not run along the chart's edge: 10000
    // yen gives an axis to 10500.
    setGroupedTicks(m_yen, 0, top * 1.05, niceTicks(0, top * 1.05, 6));
#else
    QList<QStringList> rows{{QStringLiteral("回"), QStringLiteral("口数"),
                             QStringLiteral("購入額の累計"), QStringLiteral("当選金の累計")}};
    for (const auto &s : sums)
        rows << QStringList{QStringLiteral("第") + QString::number(s[0]) + QStringLiteral("回"),
                            grouped(s[1]), grouped(s[2]) + QStringLiteral(" 円"),
                            money ? grouped(s[3]) + QStringLiteral(" 円") : QStringLiteral("—")};
    fillTable(m_table, rows, true, false);
#endif
}

// Builds the inputs, the list and the result widgets, and connects them. The figures stay empty
// until setView() is called.
PurchaseWindow::PurchaseWindow(QWidget *parent)
    : AnalysisWindow(QStringLiteral("purchaseWindow"), purchaseTitle(), parent)
{
    auto *inputs = new QHBoxLayout;
    m_draw = new QSpinBox(this);
    m_draw->setObjectName(QStringLiteral("draw"));
    m_draw->setRange(1, kMostPurchaseDraw);
    m_draw->setPrefix(QStringLiteral("第 "));
    m_draw->setSuffix(QStringLiteral(" 回"));
    m_units = new QSpinBox(this);
    m_units->setObjectName(QStringLiteral("units"));
    m_units->setRange(1, kMostPurchaseUnits);
    m_units->setSuffix(QStringLiteral(" 口ずつ"));
    m_record = new QPushButton(QStringLiteral("シートを購入として記録"), this);
    m_record->setObjectName(QStringLiteral("record"));
    // In a dialog, Enter pressed in a field such as the draw number would otherwise press this
    // button and record a purchase.
    m_record->setAutoDefault(false);
    inputs->addWidget(new QLabel(QStringLiteral("買った回"), this));
    inputs->addWidget(m_draw);
    inputs->addWidget(new QLabel(QStringLiteral("組合せ 1 つにつき"), this));
    inputs->addWidget(m_units);
    inputs->addWidget(m_record);
    inputs->addStretch();
    body()->addLayout(inputs);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body()->addWidget(m_status);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("回"), QStringLiteral("口数"),
                                       QStringLiteral("組合せ"), QStringLiteral("当選")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows, one at a time, so that selectedDraw() can take the row of any selected cell.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setFont(gothicFont(9));
    // One line of text a row, so that many lines show at once.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->setMinimumWidth(330);
    left->addWidget(m_list, 1);
    m_remove = new QPushButton(QStringLiteral("選んだ回の記録を消す"), this);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_remove->setAutoDefault(false);
    left->addWidget(m_remove);
    columns->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    right->addWidget(m_summary);
    auto *tables = new QHBoxLayout;
    m_tiers = textTable(QStringLiteral("tiers"), this);
    m_money = textTable(QStringLiteral("money"), this);
    tables->addWidget(m_tiers, 3, Qt::AlignTop);
    tables->addWidget(m_money, 2, Qt::AlignTop);
    right->addLayout(tables);
    m_gaps = new QLabel(this);
    m_gaps->setObjectName(QStringLiteral("gaps"));
    m_gaps->setWordWrap(true);
    m_gaps->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(m_gaps);
    m_chart = new PurchaseChart(this);
    right->addWidget(m_chart, 1);
    columns->addLayout(right, 5);
    body()->addLayout(columns, 1);

    m_note = new QLabel(purchaseNote(), this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(10));
    m_note->setWordWrap(true);
    body()->addWidget(m_note);

    connect(m_record, &QPushButton::clicked, this,
            [this] { emit recordRequested(m_draw->value(), m_units->value()); });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // Without a selection selectedDraw() gives 0 and nothing is asked for.
        if (const int draw = selectedDraw())
            emit removeRequested(draw);
    });
    connect(m_list, &QTableWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(selectedDraw() > 0); });
    m_remove->setEnabled(false);
    resize(1180, 700);
}

// The draw of the selected line, or 0 for none. Rows stand in the order of m_view.record.lines, so
// the row is the index. The bound matters between setView() storing a shorter record and refresh()
// rebuilding the rows.
int PurchaseWindow::selectedDraw() const
{
    const QList<QTableWidgetItem *> items = m_list->selectedItems();
    if (items.isEmpty())
        return 0;
    const int row = items.first()->row();
    return row < m_view.record.lines.size() ? m_view.record.lines[row].draw : 0;
}

void PurchaseWindow::setView(const PurchaseView &view)
{
    m_view = view;
    // A history that has grown moves the draw to record to its new next draw;
    // a draw the player set stays otherwise.
    if (m_nextDraw != view.nextDraw) {
        // With next draw 101 stored and 95 set by the player, another view with 101 leaves 95,
        // while one with 102 moves the field to 102.
        m_nextDraw = view.nextDraw;
        m_draw->setValue(view.nextDraw);
    }
    refresh();
}

// refresh() does not touch this text, so a message stays while the view is replaced.
void PurchaseWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void PurchaseWindow::refresh()
{
    const PurchaseView &v = m_view;
    // A selection belongs to the row and not to the draw. Kept over a new record, it could point
    // at another draw, and the remove button would then delete the wrong one.
    m_list->clearSelection();
    m_list->setRowCount(int(v.record.lines.size()));
    for (int r = 0; r < int(v.record.lines.size()); ++r) {
        const PurchaseLine &l = v.record.lines[r];
        // The results are a list apart from the lines; value() gives an empty cell where a line
        // has none.
        const QStringList cells{QString::number(l.draw), grouped(l.units), l.combination,
                                v.lineResults.value(r)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }
    }
    m_remove->setEnabled(false);
    const bool shown = v.ok();
    // A record that cannot be read is named, line by line, and left as it is.
    m_record->setEnabled(shown);
    m_summary->setText(
            shown ? purchaseCheckedText(v.report)
                  : v.problems.join(QLatin1Char('\n')) +
                            QStringLiteral("\n直すまで、記録の変更と集計はできません。"));
    // With a record that cannot be read, the tables, gaps and chart are given empty contents, so
    // no figures of the view before stay beside the problems.
    fillTable(m_tiers, shown ? backtestTierTable(v.report.tiers) : QList<QStringList>{}, true,
              true);
    // The money part is optional even in a good report. It is read only under this flag, which
    // also hides the table and the chart's line of winnings.
    const bool money = shown && v.report.money.has_value();
    fillTable(m_money, money ? purchaseMoneyTable(*v.report.money) : QList<QStringList>{}, false,
              true);
    m_money->setVisible(money);
    m_gaps->setText(shown ? v.gaps.join(QLatin1Char('\n')) : QString());
    // The ticket price is read even when nothing is shown, so report.game has to be set in every
    // view, also in one with problems.
    m_chart->setDraws(shown ? v.report.draws : QList<PurchasedDraw>{}, money,
                      v.report.game->ticketYen);
}

} // namespace kz
