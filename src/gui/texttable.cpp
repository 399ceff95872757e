#include "gui/texttable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kz {

QTableWidget *textTable(const QString &name, QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

void fillTable(QTableWidget *table, QList<QStringList> rows, bool headings, bool fitRows)
{
    const qsizetype columns = rows.isEmpty() ? 0 : rows.first().size();
    table->setColumnCount(int(columns));
    if (headings && !rows.isEmpty())
        table->setHorizontalHeaderLabels(rows.takeFirst());
    table->horizontalHeader()->setVisible(headings);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    }
    table->resizeRowsToContents();
    if (fitRows) {
        const int header = headings ? table->horizontalHeader()->sizeHint().height() : 0;
        table->setFixedHeight(header + table->verticalHeader()->length() + 2 * table->frameWidth());
    }
}

} // namespace kz
