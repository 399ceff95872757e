#include "gui/fairnesssection.h"

#include "base/grouping.h"
#include "gui/fonts.h"
#include "stats/fairnessreport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kz {

namespace {

// The rows of the tests whose adjusted p-value is below the level.
const QColor kFoundColor(0xff, 0xd8, 0xd0);

QLabel *wrappedLabel(QWidget *parent, const QString &name, double points)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(pGothicFont(points));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

FairnessSection::FairnessSection(QWidget *parent)
    : QGroupBox(QStringLiteral("詳しい検定"), parent)
{
    setObjectName(QStringLiteral("fairnessSection"));
    setFont(pGothicFont(10.5, true));
    m_table = new QTableWidget(kFairnessChecks, 5, this);
    m_table->setObjectName(QStringLiteral("fairnessTable"));
    m_table->setFont(pGothicFont(9.5));
    m_table->setHorizontalHeaderLabels({QStringLiteral("検定"), QStringLiteral("統計量"),
                                        QStringLiteral("自由度"), QStringLiteral("p値"),
                                        QStringLiteral("補正後p値")});
    m_table->horizontalHeader()->setFont(pGothicFont(9.5));
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    for (int i = 0; i < kFairnessChecks; ++i) {
        auto *name = new QTableWidgetItem(fairnessCheckTitle(FairnessCheck(i)));
        m_table->setItem(i, 0, name);
    }
    m_table->resizeColumnToContents(0);
    const int figure = m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")) + 16;
    for (int c = 1; c < 5; ++c)
        m_table->setColumnWidth(c, figure);
    // Every row and column in view, never a scroll bar.
    int width = 2 * m_table->frameWidth();
    for (int c = 0; c < 5; ++c)
        width += m_table->columnWidth(c);
    m_table->setFixedSize(
            width, 2 * m_table->frameWidth() + m_table->horizontalHeader()->sizeHint().height() +
                           kFairnessChecks * m_table->verticalHeader()->defaultSectionSize());
    m_table->setToolTip(QStringLiteral(
            "p値は、公平な抽選でこれ以上の偏りが偶然に出る確率です。"
            "同じ回に出た2つの数字の組と次に出るまでの間隔のp値は、公平な抽選を2000通りまねた"
            "結果と比べて求めます（いつも同じ乱数の種なので、同じ履歴なら同じ結果です）。"
            "補正後p値は、6つの検定をまとめて行う分の補正（Benjamini-Hochberg）をしたもので、"
            "0.01 より小さい行が「偏りが見られる」検定です。"));

    m_verdict = wrappedLabel(this, QStringLiteral("fairnessVerdict"), 10.5);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_power = wrappedLabel(this, QStringLiteral("fairnessPower"), 10);
    m_power->setToolTip(QStringLiteral(
            "ある1つの数字だけが出やすく（ほかは均等に出にくく）なっていても、"
            "その違いがこれより小さいと、本数字の検定（有意水準 0.01）で 80 % の確率では"
            "見つけられません。"));
    m_caution = wrappedLabel(this, QStringLiteral("fairnessCaution"), 10);
    m_footnote = wrappedLabel(this, QStringLiteral("fairnessFootnote"), 9);
    m_footnote->setText(QStringLiteral("* 公平な抽選を2000通りまねた結果と比べて求めたp値。"
                                       "補正後p値は6つの検定をまとめて行う分の補正をしたもの。"));

    // The readings scroll beside the table: a biased history's findings run
    // longer than the table is high, and the section keeps one height so that
    // the charts above it never shrink when the report changes.
    auto *readings = new QWidget;
    auto *column = new QVBoxLayout(readings);
    column->setContentsMargins(0, 0, 4, 0);
    column->addWidget(m_verdict);
    column->addWidget(m_caution);
    column->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("fairnessReadings"));
    scroll->setWidget(readings);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(m_table->height());
    auto *row = new QHBoxLayout;
    row->addWidget(m_table, 0, Qt::AlignTop);
    row->addWidget(scroll, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_power);
    layout->addWidget(m_footnote);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FairnessSection::showReport(const FairnessReport &report)
{
    for (int i = 0; i < kFairnessChecks; ++i) {
        const FairnessCheckResult &c = report.checks[size_t(i)];
        const bool found = report.hasResult() && c.adjusted < kFairnessLevel;
        const QString texts[4] = {groupedDecimal(QString::number(c.statistic, 'f', 4)),
                                  c.df > 0 ? QString::number(c.df) : QStringLiteral("-"),
                                  QString::number(c.p, 'f', 4) +
                                          (c.simulated ? QStringLiteral("*") : QString()),
                                  QString::number(c.adjusted, 'f', 4)};
        for (int col = 0; col < 5; ++col) {
            QTableWidgetItem *item = m_table->item(i, col);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(i, col, item);
            }
            if (col > 0)
                item->setText(report.hasResult() ? texts[col - 1] : QString());
            item->setBackground(found ? QBrush(kFoundColor) : QBrush());
        }
    }
    m_verdict->setText(fairnessReportVerdict(report));
    m_power->setText(detectableBiasSentence(report));
    m_footnote->setVisible(report.hasResult());
    const QString caution = fairnessReportCaution(report);
    m_caution->setText(caution);
    m_caution->setVisible(!caution.isEmpty());
}

} // namespace kz
