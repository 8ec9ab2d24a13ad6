#pragma once

#include <utility>
#include <vector>

#include "kavrel/utility/point.h"

namespace kavrel {

/// What the tracer knows of one grid node. A length counts secondary cells; it is 0 where the node
/// is no such corner of a leaf cell.
struct CFnStr {
    /// In upperRun: the value has not been computed yet.
    static constexpr int kNotComputed = -1;

    double value = 0.0;
    int leftRise = 0;             ///< the edge that goes up, in the leaf cell on its left
    int rightRise = 0;            ///< the same edge in the leaf cell on its right
    int upperRun = kNotComputed;  ///< the edge that goes right, in the leaf cell above it
    int lowerRun = 0;             ///< the same edge in the leaf cell below it
};

/// Traces the level lines of a function f(x, y) over a rectangle, in the caller's units.
///
/// The rectangle is cut into the coarse cells of the first grid. Where f is not monotone, a cell is
/// quartered, at most down to the cells of the secondary grid. The lines through the resulting leaf
/// cells go to ExportLine as segments between nodes of the secondary grid. Node (i, j) lies in
/// column i and row j, counted from the lower-left corner.
class CContour {
public:
    /// Levels -0.2, -0.1, 0 and 0.1 over (0, 0) to (5, 5), on grids of 32 x 32 and 256 x 256.
    CContour() = default;
    CContour(const CContour&) = default;
    CContour& operator=(const CContour&) = default;
    virtual ~CContour() = default;

    /// Calls CleanMemory, then replaces the levels.
    void SetPlanes(const std::vector<double>& planes);
    unsigned GetNPlanes() const { return static_cast<unsigned>(m_planes.size()); }
    /// Raises CInvalidArgException unless i is below GetNPlanes.
    double GetPlane(unsigned i) const;
    const std::vector<double>& GetPlanes() const { return m_planes; }

    /// Mind the names: nRow counts the coarse cells along x, and nCol those along y. Each count is
    /// at least 2.
    void SetFirstGrid(int nCol, int nRow);
    /// Calls CleanMemory, then sets nCol cells along x and nRow along y. Each count is at least 2.
    void SetSecondaryGrid(int nCol, int nRow);
    int GetColFir() const { return m_colFir; }
    int GetRowFir() const { return m_rowFir; }
    int GetColSec() const { return m_colSec; }
    int GetRowSec() const { return m_rowSec; }

    /// The lower-left and the upper-right corner.
    void SetLimits(const CDPoint pLimits[2]);
    void GetLimits(CDPoint& pMin, CDPoint& pMax) const;

    /// Coordinates of the node with the index row * (GetColSec() + 1) + column.
    double GetXi(int i) const;
    double GetYi(int i) const;

    /// Makes the table of node columns, when there is none.
    virtual void InitMemory();
    /// Frees the nodes and their table.
    virtual void CleanMemory();

    /// Traces all levels. Asks FieldFcn at most once for a node, and holds the nodes of two bands
    /// of coarse cells at a time. A value equal to a level counts as below it. A leaf cell with a
    /// corner that is not a number has no lines.
    virtual void Generate();

    /// Receives a segment of level iPlane from node (x1, y1) to node (x2, y2), which may be the
    /// same node.
    virtual void ExportLine(int iPlane, int x1, int y1, int x2, int y2) = 0;

protected:
    /// The function to trace; here a test surface of waves.
    virtual double FieldFcn(double x, double y);

    /// Raises CInvalidArgException for a node outside the columns that are held at present.
    CFnStr* FnctData(int i, int j);
    /// The value at such a node, computed on first use.
    double Field(int i, int j);

    /// Refines the cell [i1, i2] x [j1, j2] and records the edges of its leaf cells.
    void Cntr1(int i1, int i2, int j1, int j2);
    /// Exports the segments of a cell, once Cntr1 has run on it and on its neighbours.
    void Pass2(int i1, int i2, int j1, int j2);

    /// SetPlanes without CleanMemory.
    void ReplacePlanes(std::vector<double> planes) { m_planes = std::move(planes); }
    /// Width and height of a secondary cell in the latest Generate; (0, 0) before the first.
    CDPoint GetCellSize() const { return m_cellSize; }

private:
    struct Cell;
    struct Edge;
    struct Crossing;

    double FieldAt(double column, double row);
    bool NeedsSplit(const Cell& cell);
    void ForEachLeaf(const Cell& cell, auto visit);
    void PrepareColumns(long first, long last, long firstInUse);
    Crossing FindCrossing(const Edge& edge, double level);
    double SaddleValue(const Cell& cell, double left, double right, double bottom, double top);
    void TraceLeaf(const Cell& cell, int plane);

    std::vector<double> m_planes{-0.2, -0.1, 0.0, 0.1};
    CDPoint m_min{0.0, 0.0};
    CDPoint m_max{5.0, 5.0};
    int m_colFir = 32;
    int m_rowFir = 32;
    int m_colSec = 256;
    int m_rowSec = 256;
    CDPoint m_cellSize;
    /// The nodes, column by column. A column that is not held is empty.
    std::vector<std::vector<CFnStr>> m_columns;
};

}  // namespace kavrel
