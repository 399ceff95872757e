#include "gui/summarywindow.h"

#include "base/grouping.h"
#include "check/summary.h"
#include "gui/fonts.h"
#include "models/checksummarymodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kz {

namespace {

// The rows after the ten sheet rows: the sums, then the two expectations.
constexpr int kSheetRows = 10;
const QColor kSumColor(0xe8, 0xee, 0xf8);
const QColor kChanceColor(0xfb, 0xf3, 0xdc);
constexpr int kFigureColumn = 86;

// A cell's figure with its digits grouped; any other text as it is.
QString groupedFigure(const QString &cell)
{
    static const QRegularExpression figure(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return figure.match(cell).hasMatch() ? groupedDecimal(cell) : cell;
}

} // namespace

SummaryWindow::SummaryWindow(const CheckSummaryModel &summary, const Game &game, QWidget *parent)
    : AnalysisWindow(QStringLiteral("SummaryWindow"), summaryTitle(), parent)
    , m_summary(summary)
{
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(pGothicFont(10.5, true));

    const QStringList headings = summaryHeadings(game);
    m_table = new QTableWidget(0, int(headings.size()), this);
    m_table->setObjectName(QStringLiteral("summary"));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setFont(pGothicFont(9, true));
    m_table->setColumnWidth(0, 150);
    m_table->setColumnWidth(1, 170);
    for (int c = 2; c < headings.size(); ++c)
        m_table->setColumnWidth(c, kFigureColumn);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(pGothicFont(10.5));
    m_note->setWordWrap(true);

    body()->addWidget(m_heading);
    body()->addWidget(m_table, 1);
    body()->addWidget(m_note);
    // Sized for the table of 6 of 43; a game of more tiers widens the window
    // by their columns, so that 計 is in view as the window opens.
    const qsizetype moreColumns = headings.size() - summaryHeadings(kGame6of43).size();
    resize(880 + int(std::max<qsizetype>(0, moreColumns)) * kFigureColumn, 520);
}

void SummaryWindow::refresh()
{
    const CheckSummary &s = m_summary.last;
    const QList<QStringList> table = summaryTable(s);
    m_heading->setText(s.maxn < 1 ? QStringLiteral("回数ﾁｪｯｸの等級別当選回数（当選番号なし）")
                                  : QStringLiteral("回数ﾁｪｯｸの等級別当選回数（第1回～第") +
                                            QString::number(s.maxn) + QStringLiteral("回、") +
                                            grouped(s.maxn) + QStringLiteral("回の抽選）"));
    m_table->clearContents();
    m_table->setRowCount(int(table.size()) - 1);
    const QFont comboFont = gothicFont(10.5);
    for (int r = 1; r < table.size(); ++r) {
        const int row = r - 1;
        for (int c = 0; c < table[r].size(); ++c) {
            // The counts and expectations grouped by thousands (the command
            // line prints the same table with plain digits).
            auto *item = new QTableWidgetItem(c >= 2 ? groupedFigure(table[r][c]) : table[r][c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c == 0 && row < kSheetRows)
                item->setTextAlignment(Qt::AlignCenter);
            if (c == 1)
                item->setFont(comboFont);
            if (row == kSheetRows)
                item->setBackground(kSumColor);
            else if (row > kSheetRows)
                item->setBackground(kChanceColor);
            m_table->setItem(row, c, item);
        }
    }
    // Every figure whole: a column as wide as its widest, at least as first laid out.
    for (int c = 2; c < m_table->columnCount(); ++c) {
        m_table->resizeColumnToContents(c);
        m_table->setColumnWidth(c, std::max(kFigureColumn, m_table->columnWidth(c)));
    }
    m_note->setText(summaryNote(s.maxn));
}

} // namespace kz
