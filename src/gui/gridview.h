#pragma once

#include "base/grid.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace kz {

// Shows a Grid: its fixed row and column as the view's headers, the other
// cells as the table. The grid stays the one store of the texts.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridTableModel(Grid &grid, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Tells the view that the grid changed (cells, shape or alignment).
    void reload();

private:
    Grid &m_grid;
};

// A QTableView kept in step with a Grid both ways: the current cell and the
// selected block follow the user's clicks and keys into the grid, and the
// grid's own current cell and selection show in the view after sync().
class GridView : public QTableView
{
    Q_OBJECT
public:
    GridView(Grid &grid, QWidget *parent = nullptr);
    Grid &grid() { return m_grid; }
    // Redraws from the grid when it changed since the last sync.
    void sync();
    // The header row and the rows share this many pixels of the view's
    // height, evenly, and the horizontal scroll bar takes the rest: a grid
    // beside another of this height shows its rows on the same lines. 0 (the
    // default) spreads them over the whole height.
    void setRowsHeightPx(int px);
    // The pixel heights of the header row (when there is one) and the rows,
    // spread evenly over `total`: no row is more than a pixel taller than
    // another, and together they fill it.
    static QList<int> spreadRows(int total, int count);
    // Whether a selection of the current cell alone is tinted. Off for grids
    // whose cells carry marks, where a tinted cell would look marked.
    // Such a grid is worked with the mouse alone and takes no keyboard focus, so
    // no focus frame lights its current cell either.
    void setTintsCurrentCell(bool tints);
    // The last column takes the room left over, so that the cells fill the
    // view without a strip of empty background (the rows always fill it).
    void fillView();

signals:
    void cellClicked();
    void mouseDown(int button);
    void keyPressed(QChar key);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QItemSelectionModel::SelectionFlags
    selectionCommand(const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    void applyShape();
    void applySelection();
    void takeCurrent(const QModelIndex &index, bool extend);

    Grid &m_grid;
    GridTableModel *m_model;
    quint64 m_revision = ~quint64(0);
    bool m_syncing = false;
    bool m_leftDown = false;
    int m_rowsHeight = 0;
    bool m_tintsCurrentCell = true;
};

} // namespace kz
