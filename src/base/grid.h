#pragma once

// The grid contract: the state of one grid control as the commands read and
// write it.

#include <QString>
#include <QVector>

namespace kz {

// The alignments of a grid column, as the grid control numbers them.
enum GridAlignment : int {
    AlignLeftTop = 0,
    AlignLeftCenter = 1,
    AlignLeftBottom = 2,
    AlignCenterTop = 3,
    AlignCenterCenter = 4,
    AlignCenterBottom = 5,
    AlignRightTop = 6,
    AlignRightCenter = 7,
    AlignRightBottom = 8,
};

// A table of text cells with a current cell and a selected block, as the five
// grids of the main window use it. Row 0 .. FixedRows-1 and column 0 ..
// FixedCols-1 are header cells; they are ordinary text cells to the program.
class Grid
{
public:
    Grid(int rows, int cols, int fixedRows, int fixedCols, double fontSize);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    // Widening keeps the cells; narrowing drops the cells beyond the new width.
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The current cell. Setting either collapses the selection to the current cell.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    // The far corner of the selected block.
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setRowSel(int row);
    void setColSel(int col);

    // The current cell's text (the grid writes only the current cell).
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // The selected block: cells joined by a tab, rows by a CR, no CR at the end.
    QString clip() const;
    // Empties every cell, fixed cells included; shape and widths stay.
    void clear();
    // Generic ascending sort of whole rows on column col(), in character order
    // with empty texts first; with row() == rowSel() every non-fixed row takes
    // part, otherwise the selected rows. Equal keys keep their order.
    void sort();

    int colWidth(int col) const; // twips
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Bumped on every change, so a view can tell cheaply whether to redraw.
    quint64 revision() const { return m_revision; }

private:
    bool inRange(int row, int col) const;
    void touch() { ++m_revision; }

    int m_rows;
    int m_cols;
    int m_fixedRows;
    int m_fixedCols;
    QVector<QVector<QString>> m_cells; // [row][col]
    QVector<int> m_colWidths;
    QVector<int> m_colAlignments;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    double m_fontSize;
    bool m_visible = true;
    quint64 m_revision = 0;
};

} // namespace kz
