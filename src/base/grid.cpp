#include "base/grid.h"

#include <algorithm>

namespace kz {

namespace {
constexpr int kDefaultColWidth = 960; // twips
constexpr int kCentred = 4;
} // namespace

Grid::Grid(int rows, int cols, int fixedRows, int fixedCols, double fontSize)
    : m_rows(rows)
    , m_cols(cols)
    , m_fixedRows(fixedRows)
    , m_fixedCols(fixedCols)
    , m_cells(rows, QVector<QString>(cols))
    , m_colWidths(cols, kDefaultColWidth)
    , m_colAlignments(cols, kCentred)
    , m_row(fixedRows)
    , m_col(fixedCols)
    , m_rowSel(fixedRows)
    , m_colSel(fixedCols)
    , m_fontSize(fontSize)
{}

void Grid::setCols(int cols)
{
    cols = std::max(cols, 1);
    for (auto &row : m_cells)
        row.resize(cols);
    m_colWidths.resize(cols, kDefaultColWidth);
    m_colAlignments.resize(cols, kCentred);
    m_cols = cols;
    m_col = std::min(m_col, cols - 1);
    m_colSel = std::min(m_colSel, cols - 1);
    touch();
}

bool Grid::inRange(int row, int col) const
{
    return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
}

QString Grid::textMatrix(int row, int col) const
{
    // Reading outside the grid gives an empty text rather than undefined data.
    return inRange(row, col) ? m_cells[row][col] : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (!inRange(row, col) || m_cells[row][col] == text)
        return;
    m_cells[row][col] = text;
    touch();
}

void Grid::setRow(int row)
{
    m_row = std::clamp(row, 0, m_rows - 1);
    m_rowSel = m_row;
    m_colSel = m_col;
    touch();
}

void Grid::setCol(int col)
{
    m_col = std::clamp(col, 0, m_cols - 1);
    m_rowSel = m_row;
    m_colSel = m_col;
    touch();
}

void Grid::setRowSel(int row)
{
    m_rowSel = std::clamp(row, 0, m_rows - 1);
    touch();
}

void Grid::setColSel(int col)
{
    m_colSel = std::clamp(col, 0, m_cols - 1);
    touch();
}

QString Grid::clip() const
{
    const int r0 = std::min(m_row, m_rowSel), r1 = std::max(m_row, m_rowSel);
    const int c0 = std::min(m_col, m_colSel), c1 = std::max(m_col, m_colSel);
    QString out;
    for (int r = r0; r <= r1; ++r) {
        if (r > r0)
            out += QLatin1Char('\r');
        for (int c = c0; c <= c1; ++c) {
            if (c > c0)
                out += QLatin1Char('\t');
            out += m_cells[r][c];
        }
    }
    return out;
}

void Grid::clear()
{
    for (auto &row : m_cells)
        std::fill(row.begin(), row.end(), QString());
    touch();
}

void Grid::sort()
{
    int first = m_fixedRows, last = m_rows - 1;
    if (m_row != m_rowSel) {
        first = std::max(std::min(m_row, m_rowSel), m_fixedRows);
        last = std::max(m_row, m_rowSel);
    }
    if (first >= last)
        return;
    const int key = m_col;
    // QString's operator< compares UTF-16 code units: plain character order, in
    // which the empty text comes first.
    std::stable_sort(m_cells.begin() + first, m_cells.begin() + last + 1,
                     [key](const QVector<QString> &a, const QVector<QString> &b) {
                         return a[key] < b[key];
                     });
    touch();
}

int Grid::colWidth(int col) const
{
    return (col >= 0 && col < m_cols) ? m_colWidths[col] : 0;
}

void Grid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_cols && m_colWidths[col] != twips) {
        m_colWidths[col] = twips;
        touch();
    }
}

int Grid::colAlignment(int col) const
{
    return (col >= 0 && col < m_cols) ? m_colAlignments[col] : kCentred;
}

void Grid::setColAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols) {
        m_colAlignments[col] = alignment;
        touch();
    }
}

} // namespace kz
