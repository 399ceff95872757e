#include "gui/windistributionwindow.h"

#include "gui/fonts.h"
#include "models/form1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef KZ_HAVE_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

namespace kz {

namespace {

const QColor kAllColor(0x20, 0x9f, 0xdf);
const QColor kRecentColor(0x3c, 0xb3, 0x71);
const QColor kWithinColor(0xff, 0xa5, 0x00);

QString percent(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? QStringLiteral("0")
                      : QString::number(100.0 * double(part) / double(whole), 'f', 1);
}

bool within(int w, const std::optional<std::pair<int, int>> &limits)
{
    return limits && limits->first <= w && w <= limits->second;
}

} // namespace

QString winDistributionNote(const WinDistribution &d,
                            const std::optional<std::pair<int, int>> &limits)
{
    if (!d.done)
        return QString();
    if (!d.reachable)
        return QStringLiteral("atarigrp.txt に形の崩れた行が多すぎるため、すべての組合せの"
                              "当選回数を数えられません。「履歴ﾁｪｯｸ」で行を確かめて下さい。");
    QStringList lines;
    lines << QStringLiteral("当選番号 ") + QString::number(d.maxn) +
                     QStringLiteral(" 回分で、全 6096454 通りの組合せの当選回数を数えました。");
    const std::uint64_t all = d.total(d.rows, false), recent = d.total(d.rows, true);
    lines << QStringLiteral("最近3回の当選番号との一致数が合計3個以上の組合せ：強ランダムでは ") +
                     QString::number(recent) + QStringLiteral(" 通り（") + percent(recent, all) +
                     QStringLiteral("%）");
    QStringList starts;
    for (int s : d.weakStarts)
        starts << QString::number(s);
    const std::uint64_t weakAll = d.total(d.weakRows, false),
                        weakRecent = d.total(d.weakRows, true);
    lines.last() += QStringLiteral("、弱ランダム（スタート番号 ") +
                    starts.join(QStringLiteral("、")) + QStringLiteral("）では ") +
                    QString::number(weakAll) + QStringLiteral(" 通りのうち ") +
                    QString::number(weakRecent) + QStringLiteral(" 通り（") +
                    percent(weakRecent, weakAll) + QStringLiteral("%）。");
    if (limits)
        lines << QStringLiteral("最後に入力した当選回数の制限 ") + QString::number(limits->first) +
                         QStringLiteral("～") + QString::number(limits->second) +
                         QStringLiteral(" 回の棒を色を変えて示します。");
    return lines.join(QLatin1Char('\n'));
}

WinDistributionWindow::WinDistributionWindow(const Form1 &form, QWidget *parent)
    : AnalysisWindow(form, QStringLiteral("WinDistributionWindow"), QStringLiteral("当選回数分布"),
                     parent)
{
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(10));
    m_note->setWordWrap(true);
    body()->addWidget(m_note);
#ifdef KZ_HAVE_CHARTS
    m_chart = new QChart;
    m_chart->setMargins(QMargins(4, 2, 4, 2));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(gothicFont(9));
    m_all = new QBarSet(QStringLiteral("組合せの数"));
    m_all->setColor(kAllColor);
    m_all->setSelectedColor(kWithinColor);
    m_recent = new QBarSet(QStringLiteral("最近3回の条件に合う数"));
    m_recent->setColor(kRecentColor);
    m_recent->setSelectedColor(kWithinColor.darker(130));
    auto *series = new QBarSeries;
    series->append(m_all);
    series->append(m_recent);
    series->setBarWidth(0.9);
    m_chart->addSeries(series);
    m_axis = new QBarCategoryAxis;
    m_axis->setTitleText(QStringLiteral("当選回数"));
    m_axis->setLabelsFont(gothicFont(7.5));
    m_axis->setGridLineVisible(false);
    m_chart->addAxis(m_axis, Qt::AlignBottom);
    series->attachAxis(m_axis);
    m_values = new QValueAxis;
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_values->setLabelsFont(gothicFont(8));
    m_chart->addAxis(m_values, Qt::AlignLeft);
    series->attachAxis(m_values);
    auto *view = new QChartView(m_chart, this);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(760, 380);
    body()->addWidget(view, 1);
#else
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("当選回数"), QStringLiteral("組合せの数"),
                                        QStringLiteral("最近3回の条件に合う数")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumSize(460, 380);
    body()->addWidget(m_table, 1);
#endif
    m_refresh = new QPushButton(QStringLiteral("更新"), this);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    connect(m_refresh, &QPushButton::clicked, this, &WinDistributionWindow::refreshRequested);
    addButton(m_refresh);
}

void WinDistributionWindow::refresh()
{
    const WinDistribution &d = form().winDistribution.last;
    const std::optional<std::pair<int, int>> &limits = form().winDistribution.lastLimits;
    m_note->setText(winDistributionNote(d, limits));
    // Every count from the least to the greatest that occurs, so the bars
    // stand at even steps (a count no combination has gets an empty bar).
    m_wins.clear();
    std::vector<WinDistribution::Row> rows;
    if (!d.rows.empty()) {
        size_t at = 0;
        for (std::uint32_t w = d.rows.front().wins; w <= d.rows.back().wins; ++w) {
            WinDistribution::Row r;
            r.wins = w;
            if (at < d.rows.size() && d.rows[at].wins == w)
                r = d.rows[at++];
            rows.push_back(r);
            m_wins << int(w);
            if (rows.size() > 4000) // a damaged history's few far counts
                break;
        }
    }
#ifdef KZ_HAVE_CHARTS
    m_all->remove(0, m_all->count());
    m_recent->remove(0, m_recent->count());
    m_axis->clear();
    QStringList categories;
    std::uint32_t highest = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        categories << QString::number(rows[i].wins);
        m_all->append(rows[i].combinations);
        m_recent->append(rows[i].recent);
        highest = std::max(highest, rows[i].combinations);
    }
    m_axis->append(categories);
    m_values->setRange(0, highest ? double(highest) * 1.08 : 1.0);
    for (int i = 0; i < int(rows.size()); ++i) {
        if (within(int(rows[size_t(i)].wins), limits)) {
            m_all->selectBar(i);
            m_recent->selectBar(i);
        }
    }
#else
    m_table->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const WinDistribution::Row &r = rows[size_t(i)];
        const QString texts[3] = {QString::number(r.wins), QString::number(r.combinations),
                                  QString::number(r.recent)};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (within(int(r.wins), limits))
                item->setBackground(kWithinColor);
            m_table->setItem(i, c, item);
        }
    }
#endif
}

} // namespace kz
