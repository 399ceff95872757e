#include "gui/windistributionwindow.h"

#include "gui/chartscale.h"
#include "gui/fonts.h"
#include "gui/numberformat.h"
#include "history/drawhistory.h"
#include "models/windistributionmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef KZ_HAVE_CHARTS
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

#include <algorithm>

namespace kz {

namespace {

const QColor kAllColor(0x20, 0x9f, 0xdf);
const QColor kRecentColor(0x3c, 0xb3, 0x71);
const QColor kWithinColor(0xff, 0xa5, 0x00);

// Half widths of the bars, in win counts.
constexpr double kAllHalf = 0.45;
constexpr double kRecentHalf = 0.28;
// Beyond this many bars each is a few pixels wide at most, and they are drawn
// touching, as one outline: a bar of its own would cross every line of pixels
// below its top twice, and filling thousands of them holds up the window.
constexpr int kSeparateBars = 200;
// At most this many labels along each axis, so that each stays readable.
constexpr int kWinLabels = 14;
constexpr int kCountLabels = 8;
// The axis is broken where the band and the counts lie further apart than
// the wider of the two spans; then the gap takes this share of the axis, and
// each part at least the next share.
constexpr double kGapShare = 0.06;
constexpr double kLeastPartShare = 0.25;
// Space between two labels of the win axis, in pixels.
constexpr int kLabelSpace = 14;

QString percent(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? QStringLiteral("0")
                      : QString::number(100.0 * double(part) / double(whole), 'f', 1);
}

bool within(int w, const std::optional<std::pair<int, int>> &limits)
{
    return limits && limits->first <= w && w <= limits->second;
}

// Every count from the least to the greatest that occurs, so the bars stand
// at even steps (a count no combination has gets an empty bar).
std::vector<WinDistribution::Row> everyCount(const WinDistribution &d)
{
    std::vector<WinDistribution::Row> rows;
    if (d.rows.empty())
        return rows;
    size_t at = 0;
    for (std::uint32_t w = d.rows.front().wins; w <= d.rows.back().wins; ++w) {
        WinDistribution::Row r;
        r.wins = w;
        if (at < d.rows.size() && d.rows[at].wins == w)
            r = d.rows[at++];
        rows.push_back(r);
        if (rows.size() > 4000) // a damaged history's few far counts
            break;
    }
    return rows;
}

} // namespace

QString winDistributionNote(const WinDistribution &d,
                            const std::optional<std::pair<int, int>> &limits, const Game &game)
{
    if (!d.done)
        return QString();
    if (!d.reachable)
        return historyFileName(game) +
               QStringLiteral(" に形の崩れた行が多すぎるため、すべての組合せの"
                              "当選回数を数えられません。「履歴ﾁｪｯｸ」で行を確かめて下さい。");
    QStringList lines;
    lines << QStringLiteral("当選番号 ") + grouped(d.maxn) + QStringLiteral(" 回分で、全 ") +
                     grouped(game.combinations()) +
                     QStringLiteral(" 通りの組合せの当選回数を数えました。");
    const std::uint64_t all = d.total(d.rows, false), recent = d.total(d.rows, true);
    lines << QStringLiteral("最近3回の当選番号との一致数が合計3個以上の組合せ：強ランダムでは ") +
                     grouped(std::int64_t(recent)) + QStringLiteral(" 通り（") +
                     percent(recent, all) + QStringLiteral("%）");
    QStringList starts;
    for (int s : d.weakStarts)
        starts << QString::number(s);
    const std::uint64_t weakAll = d.total(d.weakRows, false),
                        weakRecent = d.total(d.weakRows, true);
    lines.last() += QStringLiteral("、弱ランダム（スタート番号 ") +
                    starts.join(QStringLiteral("、")) + QStringLiteral("）では ") +
                    grouped(std::int64_t(weakAll)) + QStringLiteral(" 通りのうち ") +
                    grouped(std::int64_t(weakRecent)) + QStringLiteral(" 通り（") +
                    percent(weakRecent, weakAll) + QStringLiteral("%）。");
    if (limits) {
        std::uint64_t in = 0, inRecent = 0;
        for (const WinDistribution::Row &r : d.rows) {
            if (within(int(r.wins), limits)) {
                in += r.combinations;
                inRecent += r.recent;
            }
        }
        lines << QStringLiteral("最後に入力した当選回数の制限 ") + grouped(limits->first) +
                         QStringLiteral("～") + grouped(limits->second) +
                         QStringLiteral(" 回の範囲（帯の部分）：") + grouped(std::int64_t(in)) +
                         QStringLiteral(" 通り、うち最近3回の条件に合うもの ") +
                         grouped(std::int64_t(inRecent)) + QStringLiteral(" 通り。");
    }
    return lines.join(QLatin1Char('\n'));
}

WinDistributionWindow::WinDistributionWindow(const WinDistributionModel &model,
                                             const std::optional<std::pair<int, int>> &limits,
                                             const Game &game, QWidget *parent)
    : AnalysisWindow(QStringLiteral("WinDistributionWindow"), QStringLiteral("当選回数分布"),
                     parent)
    , m_model(model)
    , m_limits(limits)
    , m_game(game)
{
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(10));
    m_note->setWordWrap(true);
    body()->addWidget(m_note);
#ifdef KZ_HAVE_CHARTS
    m_chart = new QChart;
    m_chart->setMargins(QMargins(4, 2, 12, 2));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(gothicFont(9));
    // Bars as filled steps over a value axis: thousands of counts draw at
    // once, and the axis labels are chosen, not one per bar.
    auto area = [this](QLineSeries *&line, const QString &name, const QColor &color) {
        line = new QLineSeries(this);
        auto *series = new QAreaSeries(line);
        series->setName(name);
        series->setColor(color);
        series->setBorderColor(color);
        m_chart->addSeries(series);
        return series;
    };
    QColor band = kWithinColor;
    band.setAlpha(80);
    // The band first, so that the bars stand in front of it.
    m_band = area(m_bandLine, QStringLiteral("制限の範囲"), band);
    m_band->setBorderColor(kWithinColor);
    m_all = area(m_allLine, QStringLiteral("組合せの数"), kAllColor);
    m_recent = area(m_recentLine, QStringLiteral("最近3回の条件に合う数"), kRecentColor);
    m_winAxis = groupedAxis();
    m_winAxis->setTitleText(QStringLiteral("当選回数"));
    m_winAxis->setTitleFont(pGothicFont(9));
    m_winAxis->setGridLineVisible(false);
    m_countAxis = groupedAxis();
    m_countAxis->setTitleText(QStringLiteral("組合せの数"));
    m_countAxis->setTitleFont(pGothicFont(9));
    m_chart->addAxis(m_winAxis, Qt::AlignBottom);
    m_chart->addAxis(m_countAxis, Qt::AlignLeft);
    for (QAreaSeries *s : {m_band, m_all, m_recent}) {
        s->attachAxis(m_winAxis);
        s->attachAxis(m_countAxis);
    }
    auto *view = new QChartView(m_chart, this);
    view->setObjectName(QStringLiteral("chart"));
    // Upright bars need no smoothing, and thousands of them draw faster without.
    view->setRenderHint(QPainter::Antialiasing, false);
    view->setMinimumSize(640, 300);
    body()->addWidget(view, 1);
    // The gap of a broken axis: a pale stripe over the plot with a mark on the axis.
    m_gap = new QGraphicsRectItem(m_chart);
    m_gap->setPen(Qt::NoPen);
    m_gap->setBrush(QColor(0xf0, 0xf0, 0xf0));
    m_gap->setZValue(1);
    m_gap->setToolTip(QStringLiteral("この間の当選回数は省略しています"));
    m_gapMark = new QGraphicsSimpleTextItem(QStringLiteral("≈"), m_chart);
    m_gapMark->setFont(gothicFont(14));
    m_gapMark->setZValue(10);
    m_gap->hide();
    m_gapMark->hide();
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeWinLabels(); });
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
    resize(1000, 640);
}

void WinDistributionWindow::refresh()
{
    const WinDistribution &d = m_model.last;
    const std::optional<std::pair<int, int>> &limits = m_limits;
    m_note->setText(winDistributionNote(d, limits, m_game));
    const std::vector<WinDistribution::Row> rows = everyCount(d);
    m_wins.clear();
    for (const WinDistribution::Row &r : rows)
        m_wins << int(r.wins);
#ifdef KZ_HAVE_CHARTS
    // The parts of the win axis: the counts that occur and the band, one
    // part when they lie near each other, else two with a gap between.
    const double least = rows.empty() ? 0 : rows.front().wins;
    const double most = rows.empty() ? 1 : rows.back().wins;
    const bool band = limits && limits->first <= limits->second;
    Part counts{least - 0.5, most + 0.5, 0, 0, least, most, {}};
    m_parts.clear();
    if (band) {
        Part limitsPart{limits->first - 0.5,   limits->second + 0.5,   0, 0,
                        double(limits->first), double(limits->second), {}};
        const double apart = std::max(limitsPart.from - counts.to, counts.from - limitsPart.to);
        const double span = std::max(counts.to - counts.from, limitsPart.to - limitsPart.from);
        if (!rows.empty() && apart > span) {
            m_parts = {limitsPart, counts};
            if (limitsPart.from > counts.from)
                std::swap(m_parts[0], m_parts[1]);
        } else {
            counts = {std::min(counts.from, limitsPart.from),
                      std::max(counts.to, limitsPart.to),
                      0,
                      0,
                      std::min(counts.low, limitsPart.low),
                      std::max(counts.high, limitsPart.high),
                      {}};
        }
    }
    if (m_parts.empty()) {
        counts.at = counts.from;
        counts.width = counts.to - counts.from;
        m_parts = {counts};
    } else {
        // The axis from 0 to 1: each part by its span, none narrower than its least share.
        const double room = 1 - kGapShare;
        const double a = m_parts[0].to - m_parts[0].from, b = m_parts[1].to - m_parts[1].from;
        const double first = std::clamp(a / (a + b), kLeastPartShare, 1 - kLeastPartShare);
        m_parts[0].at = 0;
        m_parts[0].width = room * first;
        m_parts[1].at = m_parts[0].width + kGapShare;
        m_parts[1].width = room * (1 - first);
    }

    QList<QPointF> all, recent;
    m_touching = rows.size() > size_t(kSeparateBars);
    all.reserve(qsizetype(rows.size()) * 4);
    recent.reserve(qsizetype(rows.size()) * 4);
    // A bar from w - half to w + half: up from the axis and down again, or
    // only its top where the bars touch (the area closes down to the axis).
    auto bar = [this](QList<QPointF> &line, double w, double half, double height) {
        if (m_touching)
            half = 0.5;
        else
            line << QPointF(onAxis(w - half), 0);
        line << QPointF(onAxis(w - half), height) << QPointF(onAxis(w + half), height);
        if (!m_touching)
            line << QPointF(onAxis(w + half), 0);
    };
    std::uint32_t highest = 0;
    for (const WinDistribution::Row &r : rows) {
        bar(all, r.wins, kAllHalf, r.combinations);
        bar(recent, r.wins, kRecentHalf, r.recent);
        highest = std::max(highest, r.combinations);
    }
    m_allLine->replace(all);
    m_recentLine->replace(recent);

    // The band stands where the limits are, also beyond the counts that occur.
    const double top = std::max(1.0, highest * 1.08);
    QList<QPointF> bandPoints;
    if (band)
        bandPoints << QPointF(onAxis(limits->first - 0.5), top)
                   << QPointF(onAxis(limits->second + 0.5), top);
    m_bandLine->replace(bandPoints);
    m_band->setVisible(band);
    if (limits)
        m_band->setName(QStringLiteral("制限 ") + grouped(limits->first) + QStringLiteral("～") +
                        grouped(limits->second) + QStringLiteral(" 回"));
    setGroupedTicks(m_countAxis, 0, top, niceTicks(0, top, kCountLabels));
    m_labelRoom = -1;
    placeWinLabels();
#else
    m_table->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const WinDistribution::Row &r = rows[size_t(i)];
        const QString texts[3] = {grouped(r.wins), grouped(r.combinations), grouped(r.recent)};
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

QList<quint64> WinDistributionWindow::shownCounts(bool recent) const
{
    QList<quint64> counts;
#ifdef KZ_HAVE_CHARTS
    // Each bar is four points, its height that of the second; touching bars
    // are two, the height that of the first.
    const QList<QPointF> points = (recent ? m_recentLine : m_allLine)->points();
    const qsizetype step = m_touching ? 2 : 4;
    for (qsizetype i = m_touching ? 0 : 1; i < points.size(); i += step)
        counts << quint64(points[i].y());
#else
    for (int r = 0; r < m_table->rowCount(); ++r)
        counts << m_table->item(r, recent ? 2 : 1)->text().remove(QLatin1Char(',')).toULongLong();
#endif
    return counts;
}

std::optional<std::pair<int, int>> WinDistributionWindow::shownBand() const
{
#ifdef KZ_HAVE_CHARTS
    const QList<QPointF> points = m_bandLine->points();
    if (!m_band->isVisible() || points.size() != 2)
        return std::nullopt;
    return std::make_pair(int(std::lround(fromAxis(points[0].x()) + 0.5)),
                          int(std::lround(fromAxis(points[1].x()) - 0.5)));
#else
    std::optional<std::pair<int, int>> band;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->item(r, 0)->background().style() == Qt::NoBrush)
            continue;
        const int w = m_wins.value(r);
        band = band ? std::make_pair(band->first, w) : std::make_pair(w, w);
    }
    return band;
#endif
}

#ifdef KZ_HAVE_CHARTS
double WinDistributionWindow::onAxis(double wins) const
{
    for (const Part &p : m_parts)
        if (wins <= p.to || &p == &m_parts.back())
            return p.at + (wins - p.from) / (p.to - p.from) * p.width;
    return wins;
}

double WinDistributionWindow::fromAxis(double at) const
{
    for (const Part &p : m_parts)
        if (at <= p.at + p.width || &p == &m_parts.back())
            return p.from + (at - p.at) / p.width * (p.to - p.from);
    return at;
}

// The labels of each part at round steps, as many as its width holds apart,
// and the mark of the gap.
void WinDistributionWindow::placeWinLabels()
{
    if (m_parts.empty())
        return;
    const QRectF plot = m_chart->plotArea();
    const int room = plot.width() > 0 ? int(plot.width()) : 600;
    const Part &whole = m_parts.back();
    const double left = m_parts.front().at, right = whole.at + whole.width;
    if (room != m_labelRoom) {
        m_labelRoom = room;
        const QFontMetrics metrics(m_winAxis->labelsFont());
        for (const QString &label : m_winAxis->categoriesLabels())
            m_winAxis->remove(label);
        m_winAxis->setStartValue(left);
        for (Part &p : m_parts) {
            const int widest =
                    metrics.horizontalAdvance(grouped(std::int64_t(std::max(p.high, 0.0))));
            const double pixels = room * p.width / (right - left);
            const int fit = std::max(1, int(pixels / (widest + kLabelSpace)) - 1);
            p.labels.clear();
            double last = -1e300;
            for (double t : niceTicks(std::max(0.0, p.low), std::max(0.0, p.high),
                                      std::min(fit, kWinLabels))) {
                const double at = onAxis(t);
                // Never a label nearer the last one than its width.
                if ((at - last) * room / (right - left) < widest + kLabelSpace)
                    continue;
                last = at;
                p.labels << grouped(std::int64_t(t));
                m_winAxis->append(p.labels.last(), at);
            }
        }
        m_winAxis->setRange(left, right);
    }
    const bool broken = m_parts.size() > 1;
    m_gap->setVisible(broken);
    m_gapMark->setVisible(broken);
    if (broken && plot.width() > 0) {
        const double x0 =
                m_chart->mapToPosition(QPointF(m_parts[0].at + m_parts[0].width, 0), m_all).x();
        const double x1 = m_chart->mapToPosition(QPointF(m_parts[1].at, 0), m_all).x();
        m_gap->setRect(QRectF(x0, plot.top(), x1 - x0, plot.height()));
        const QRectF mark = m_gapMark->boundingRect();
        m_gapMark->setPos((x0 + x1 - mark.width()) / 2, plot.bottom() - mark.height() / 2);
    }
}

QList<QStringList> WinDistributionWindow::winLabelParts() const
{
    QList<QStringList> parts;
    for (const Part &p : m_parts)
        parts << p.labels;
    return parts;
}

QList<QRectF> WinDistributionWindow::winLabelBoxes() const
{
    QList<QRectF> boxes;
    const QFontMetrics metrics(m_winAxis->labelsFont());
    const QStringList labels = m_winAxis->categoriesLabels();
    for (const QString &label : labels) {
        const double x = m_chart->mapToPosition(QPointF(m_winAxis->endValue(label), 0), m_all).x();
        const int width = metrics.horizontalAdvance(label);
        boxes << QRectF(x - width / 2.0, m_chart->plotArea().bottom(), width, metrics.height());
    }
    return boxes;
}

QStringList WinDistributionWindow::winLabels() const
{
    return m_winAxis->categoriesLabels();
}

QStringList WinDistributionWindow::countLabels() const
{
    return m_countAxis->categoriesLabels();
}
#endif

} // namespace kz
