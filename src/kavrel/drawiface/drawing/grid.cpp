/*
 * Keeps a table as rows of lent cell pointers beside a list of column widths, and draws it as
 * texts and lines. The setters keep every row exactly as long as the width list, and the layout
 * relies on that. DrawTable adds up the sizes into edge coordinates, passes them to DrawCell, and
 * reuses them for the grid lines.
 */
#include "kavrel/drawiface/drawing/grid.h"

#include <algorithm>

namespace kavrel {
namespace {

// Dividing instead of multiplying keeps the check itself from overflowing. A zero counts as 1, so
// rows set before any columns are bounded too. With 4096 columns, at most 4096 rows pass.
bool IsTableSize(long rows, long columns) {
    return rows >= 0 && columns >= 0 &&
           std::max(rows, 1L) <= CGridSketraEx::kMostCells / std::max(columns, 1L);
}

}  // namespace

BOOL CGridSketraEx::SetRowCount(long nRows) {
    if (!IsTableSize(nRows, GetColumnCount())) return FALSE;
    // The default height is taken from the text height at this moment; a later change of text
    // height doesn't alter existing rows.
    m_rows.resize(nRows, {2.0 * GetTextHeight(TRUE), std::vector<CGridSktCell*>(GetColumnCount())});
    return TRUE;
}

BOOL CGridSketraEx::SetColumnCount(long nColumns) {
    if (!IsTableSize(GetRowCount(), nColumns)) return FALSE;
    for (Row& row : m_rows) row.cells.resize(nColumns);
    m_columnWidths.resize(nColumns, 10.0 * GetTextHeight(TRUE));
    return TRUE;
}

BOOL CGridSketraEx::SetRowHeight(long nRow, double dHeight) {
    if (!HasRow(nRow)) return FALSE;
    m_rows[nRow].height = dHeight;
    return TRUE;
}

BOOL CGridSketraEx::SetColumnWidth(long nColumn, double dWidth) {
    if (!HasColumn(nColumn)) return FALSE;
    m_columnWidths[nColumn] = dWidth;
    return TRUE;
}

void CGridSketraEx::SetRowHeightAll(double dHeight) {
    for (long row = 0; row < GetRowCount(); ++row) SetRowHeight(row, dHeight);
}

void CGridSketraEx::SetColumnWidthAll(double dWidth) {
    for (long column = 0; column < GetColumnCount(); ++column) SetColumnWidth(column, dWidth);
}

CGridSktCell* CGridSketraEx::GetCell(int nRow, int nColumn) const {
    return HasRow(nRow) && HasColumn(nColumn) ? m_rows[nRow].cells[nColumn] : nullptr;
}

int CGridSketraEx::SetCell(int nRow, int nColumn, CGridSktCell* pCell) {
    if (!HasRow(nRow) || !HasColumn(nColumn)) return FALSE;
    m_rows[nRow].cells[nColumn] = pCell;
    return TRUE;
}

void CGridSketraEx::DrawCell(const CGridSktCell& cell, double left, double right, double top) {
    const TEXTSTYLE style{GetTextHeight(TRUE), 0.0, cell.m_nAlignHorz};
    // The point lies on the base line of the first text line, hence the extra text height. With
    // top 100, top margin 1, height 2 and line gap 1, the base lines lie at 97 and 94. Rows don't
    // grow to fit their text.
    CDPoint at(left + m_margin, top - m_topMargin - style.height);
    if (style.alignHorz == kAlignEnd) at.x = right - m_margin;
    if (style.alignHorz == kAlignMiddle) at.x = (left + right) / 2.0;
    for (const CString& line : cell.m_strText.Tokenize("\r\n")) {
        Draw(std::make_unique<CObText>(at, line, style));
        at.y -= style.height + m_lineGap;
    }
}

void CGridSketraEx::DrawTable() {
    if (m_rows.empty() || m_columnWidths.empty()) return;
    // Widths 10 and 20 from x = 0 give the edges 0, 10 and 30: one more edge than columns, so xs[i
    // + 1] exists for the last cell.
    std::vector xs{m_basePoint.x};
    for (const double width : m_columnWidths) xs.push_back(xs.back() + width);
    std::vector ys{m_basePoint.y};
    for (const Row& row : m_rows) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (row.cells[i] != nullptr) DrawCell(*row.cells[i], xs[i], xs[i + 1], ys.back());
        }
        ys.push_back(ys.back() - row.height);
    }
    if (!m_gridLines) return;
    for (const double y : ys) LineTo(xs.front(), y, xs.back(), y, kCurrentGroup);
    for (const double x : xs) LineTo(x, ys.front(), x, ys.back(), kCurrentGroup);
}

}  // namespace kavrel
