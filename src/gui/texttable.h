#pragma once

// The small tables of figures the analysis windows show: read-only, rows of
// texts, the first column left and the figures right.

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace kz {

// An empty table of that object name: no row headers, no editing, no
// selection, the columns sharing the width.
QTableWidget *textTable(const QString &name, QWidget *parent);

// Fills a table with rows of texts; with headings the first row heads the
// columns. With fitRows the table is made tall enough for every row: the
// short tables of figures never scroll.
void fillTable(QTableWidget *table, QList<QStringList> rows, bool headings, bool fitRows = true);

} // namespace kz
