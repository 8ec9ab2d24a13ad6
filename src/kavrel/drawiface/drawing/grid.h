#pragma once

#include <vector>

#include "kavrel/drawiface/drawing/sketra.h"

namespace kavrel {

/// What a cell of a table says.
class CGridSktCell {
public:
    /// Line feeds part its lines.
    CString m_strText;
    long m_nAlignHorz = kAlignStart;
};

/// A drawing for a table that the host lays out itself, with a spacing that it keeps there.
class CGridSketra : public CSketra {
public:
    using CSketra::CSketra;

    long GetSpace() const { return m_space; }
    void SetSpace(long nSpace) { m_space = nSpace; }

private:
    long m_space = 0;
};

/// A drawing that lays out a table. Its rows run down from the base point and its columns to the
/// right; sizes are in drawing units. The cells are lent: the table deletes none.
class CGridSketraEx : public CSketra {
public:
    /// Far more than a sheet holds; it keeps a wrong count from using up the memory.
    static constexpr long kMostCells = 1 << 24;

    using CSketra::CSketra;

    long GetRowCount() const { return std::ssize(m_rows); }
    long GetColumnCount() const { return std::ssize(m_columnWidths); }
    /// The cells that remain keep their places, and new ones are null. New rows are two text
    /// heights high and new columns ten wide. FALSE, changing nothing, for a negative count or too
    /// many.
    BOOL SetRowCount(long nRows);
    BOOL SetColumnCount(long nColumns);
    void SetRows(long nRows) { SetRowCount(nRows); }
    void SetCols(long nColumns) { SetColumnCount(nColumns); }

    /// FALSE outside the table.
    BOOL SetRowHeight(long nRow, double dHeight);
    BOOL SetColumnWidth(long nColumn, double dWidth);
    void SetRowHeightAll(double dHeight);
    void SetColumnWidthAll(double dWidth);

    /// Null for an empty cell, and outside the table.
    CGridSktCell* GetCell(int nRow, int nColumn) const;
    /// FALSE outside the table.
    int SetCell(int nRow, int nColumn, CGridSktCell* pCell);

    BOOL GetGridLines() const { return m_gridLines; }
    void SetGridLines(BOOL b) { m_gridLines = b; }
    CDPoint GetBasePoint() const { return m_basePoint; }
    void SetBasePoint(const CDPoint& xy) { m_basePoint = xy; }
    /// From a cell's sides to its text, from its top to its text, and between the text's lines.
    double GetMargin() const { return m_margin; }
    void SetMargin(double d) { m_margin = d; }
    double GetVMargin() const { return m_topMargin; }
    void SetVMargin(double d) { m_topMargin = d; }
    double GetTextVerSpace() const { return m_lineGap; }
    void SetVerTextSpace(double d) { m_lineGap = d; }

    /// Draws the cells' texts, level and at the current height, and the grid lines when they are
    /// on.
    void DrawTable();

private:
    struct Row {
        double height;
        std::vector<CGridSktCell*> cells;
    };

    bool HasRow(long row) const { return row >= 0 && row < GetRowCount(); }
    bool HasColumn(long column) const { return column >= 0 && column < GetColumnCount(); }
    void DrawCell(const CGridSktCell& cell, double left, double right, double top);

    std::vector<Row> m_rows;
    std::vector<double> m_columnWidths;
    double m_margin = GetTextHeight(TRUE) / 2.0;
    double m_topMargin = m_margin;
    double m_lineGap = m_margin;
    BOOL m_gridLines = TRUE;
    CDPoint m_basePoint;
};

}  // namespace kavrel
