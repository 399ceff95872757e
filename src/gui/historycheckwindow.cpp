#include "gui/historycheckwindow.h"

#include "base/grouping.h"
#include "gui/fonts.h"
#include "models/historycheckmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kz {

HistoryCheckWindow::HistoryCheckWindow(const HistoryCheckModel &model, QWidget *parent)
    : AnalysisWindow(QStringLiteral("HistoryCheckWindow"), QStringLiteral("履歴ﾁｪｯｸ"), parent)
    , m_model(model)
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setFont(pGothicFont(10.5, true));

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("findings"));
    m_table->setHorizontalHeaderLabels(
            {QStringLiteral("回"), QStringLiteral("問題"), QStringLiteral("行の内容")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setFont(pGothicFont(9, true));
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(0, 56);
    m_table->setColumnWidth(1, 520);

    m_recheck = new QPushButton(QStringLiteral("再ﾁｪｯｸ"), this);
    m_recheck->setObjectName(QStringLiteral("recheck"));
    m_recheck->setToolTip(QStringLiteral("履歴を読み直して、もう一度調べます"));
    connect(m_recheck, &QPushButton::clicked, this, &HistoryCheckWindow::recheckRequested);
    addButton(m_recheck);
    body()->addWidget(m_status);
    body()->addWidget(m_table, 1);
    resize(1000, 420);
}

void HistoryCheckWindow::refresh()
{
    const HistoryCheck &check = m_model.last;
    m_table->clearContents();
    if (!check.done) {
        m_status->setText(QStringLiteral("履歴を読めませんでした"));
        m_table->setRowCount(0);
        return;
    }
    if (check.noDraws())
        m_status->setText(noDrawsMessage(m_model.game()));
    else if (check.findings.isEmpty())
        m_status->setText(cleanHistoryMessage(check.maxn, Figures::Grouped));
    else
        m_status->setText(QStringLiteral("問題のある行：") + grouped(check.findings.size()) +
                          QStringLiteral(" 件 (全 ") + grouped(check.maxn) +
                          QStringLiteral(" 回)"));
    m_table->setRowCount(int(check.findings.size()));
    const QFont lineFont = gothicFont(10.5);
    for (int r = 0; r < check.findings.size(); ++r) {
        const LintFinding &f = check.findings[r];
        auto *draw = new QTableWidgetItem(QString::number(f.draw));
        draw->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *problem = new QTableWidgetItem(f.problem);
        problem->setToolTip(f.problem);
        auto *line = new QTableWidgetItem(shownLine(f.line));
        line->setFont(lineFont);
        line->setToolTip(shownLine(f.line));
        m_table->setItem(r, 0, draw);
        m_table->setItem(r, 1, problem);
        m_table->setItem(r, 2, line);
    }
}

} // namespace kz
