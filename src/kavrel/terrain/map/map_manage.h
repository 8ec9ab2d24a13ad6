#pragma once

#include <map>
#include <span>
#include <vector>

#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/terrain/tin/sim_com.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {

class CSketra;

/// The three components of a colour, in the order of CSketraBase::Solid3D.
struct strCOLOR {
    double dC1 = 0.0;
    double dC2 = 0.0;
    double dC3 = 0.0;
};

/// A terrain: points taken from a drawing, their TIN, and a grid interpolated from them.
///
/// The terrain is in drawing units, taken as metres, and so are the elevations that queries return.
/// The places asked for and road outlines are in millimetres. Elevations are multiplied by the z
/// scale only where they enter the TIN or a drawing. With a null drawing, the members that would
/// read it or draw into it do nothing.
class CMapManage {
public:
    /// A face without node colours has the green m_dShadeA * z + m_dShadeB.
    double m_dShadeA = 0.0;
    double m_dShadeB = 0.0;
    double m_dZScale = 1.0;
    /// The filter: points are taken from a drawing between these elevations, both included.
    double m_dMaxElev = 1e9;
    double m_dMinElev = -1e9;
    /// The extremes of the latest pass over a drawing that met a point inside the filter.
    double m_dMaxZ = 0.0;
    double m_dMinZ = 0.0;
    /// The numbers of nodes along y and along x for the next MakeGridLine. A grid that exists keeps
    /// the shape that it was made with.
    long m_nGridRow = 5;
    long m_nGridCol = 5;
    /// Three components for each node, or null. Owned; a host may write them, but not put an array
    /// of its own here.
    double* m_pNodeColor = nullptr;
    /// Lent by the host; may be null.
    CStatusBar* m_pStatusBar = nullptr;
    CProgressCtrl m_ctrlProgress;
    /// The node in column i and row j is element i * rows + j; null without a grid. Owned likewise.
    CVector* m_pGrid = nullptr;
    /// Owned, and never null.
    SimCom* m_pSimCom = new SimCom;
    CVectorArray m_arrPoint;

    CMapManage() = default;
    CMapManage(const CMapManage&) = delete;
    CMapManage& operator=(const CMapManage&) = delete;
    virtual ~CMapManage();

    void SetMaxElev(double dElev) { m_dMaxElev = dElev; }
    void SetMinElev(double dElev) { m_dMinElev = dElev; }
    void SetZScale(double dScale) { m_dZScale = dScale; }
    void SetGridRow(long nRow) { m_nGridRow = nRow; }
    void SetGridCol(long nCol) { m_nGridCol = nCol; }
    void SetStatusBar(CStatusBar* p) { m_pStatusBar = p; }
    double GetMaxElev() const { return m_dMaxElev; }
    double GetMinElev() const { return m_dMinElev; }
    double GetZScale() const { return m_dZScale; }
    long GetGridRow() const { return m_nGridRow; }
    long GetGridCol() const { return m_nGridCol; }
    long GetMapPointSize() const { return m_arrPoint.GetSize(); }
    const std::map<int, simplex0>& GetPointMap() const { return m_pSimCom->GetPointMap(); }
    const std::map<int, simplex2>& GetTriangleMap() const { return m_pSimCom->GetTriangleMap(); }

    // Progress in the status bar, when there is one: points.cpp

    /// Shows the text and an empty bar of that many steps.
    void SetProgressInit(long range, const CString& text);
    void StepIt();
    /// Takes the bar away.
    void EndProgress();

    // Points and the TIN: points.cpp

    /// Appends the vertices of the polylines (ETT_POLYLINE) or the points (ETT_POINT) that pass the
    /// filter and lie on the layer, an empty name meaning any; with clear, in place of the earlier
    /// ones. The extremes are those of all layers. The shade runs from 0.3 to 0.7 between them; it
    /// is 0.5 when they are equal, and 0 when both are 0. A point that isn't finite in millimetres,
    /// or lies more than a million km from the origin, is skipped and widens no extreme. The bar
    /// stays until EndProgress.
    void MakePointArray(CSketra* pSkt, long kind, const CString& layer, int clear);
    /// Takes polyline vertices likewise, but of every layer, and nothing for another kind. Then
    /// triangulates all points inside a frame around the drawing, at the lowest elevation.
    void ReadTrianglePoint(CSketra* pSkt, long kind, const CString& layer, int clear, int nUnused);
    /// Replaces the points by the drawing's point entities, and triangulates them likewise.
    void ReadTrianglePointOfRectangle(CSketra* pSkt, int nUnused);
    /// Removes the points inside a closed outline. With fromGrid the points are first replaced by
    /// the grid's nodes, row by row; without a grid nothing happens then. The TIN stays as it is.
    void DeleteByDoro(const CVectorArray& road, int fromGrid);
    /// Appends the first, second and third corner of every triangle, in the order of their ids.
    void GetTriFace(std::vector<CVector>& a, std::vector<CVector>& b,
                    std::vector<CVector>& c) const;

    // The grid: grid.cpp

    /// Deletes the grid.
    void ClearMap();
    /// Replaces the grid by one over the rectangle, at elevation 0; by none when a count is below
    /// 2. More than INT_MAX nodes raise CMemoryException.
    void MakeGridLine(CDRect rect);
    /// Colours the nodes along a ramp of five colours, which stand at 0, 31, 52, 76.3 and 100 % of
    /// the way between the extremes. A node beyond them has the colour of the nearer, and when they
    /// are equal all stand at 50 %. The colours serve every later grid of the same shape.
    void SetColor(long nUnused, const strCOLOR* ramp, const double* pUnused);

    /// The z scale, the points, the grid and its colours; not the TIN. Missing colours are stored
    /// as the shade. A missing grid is stored with counts of 0, and loading that leaves m_nGridRow
    /// and m_nGridCol alone. A failed load raises CArchiveException and changes nothing.
    void Serialize(CArchive& ar);

    // Elevations: interpolation.cpp
    //
    // An elevation is a weighted mean over the candidates that are nearer, in plan, than the
    // sixteenth nearest: over all when there are fewer, and over the nearest when ties leave none.
    // Candidates at the very place decide alone. Without a candidate, z stays as it was.

    /// Gives each node its elevation from the points, weighted by 1 / distance².
    void DoInterpolation();
    /// From the points, weighted by 1 / distance; 0.0 without any.
    double GetElevationOnPoint(CSketra* pSkt, const CVector& q) const;
    /// Fills out[0] to out[n] with evenly spaced places from p1 to p2 and their elevations from the
    /// TIN's points, weighted by 1 / distance. n = 0 gives p1 alone, and a negative n nothing.
    void IntpSectionForTri(const CDPoint& p1, const CDPoint& p2, long n, CVector* out) const;
    /// The same from the grid's nodes.
    void IntpSectionForGrid(const CDPoint& p1, const CDPoint& p2, long n, CVector* out) const;
    /// The same from the corners of the triangle that holds each place; of two, the one of higher
    /// id. Outside the TIN z stays as it was.
    void IntpSectionForTriExt(const CDPoint& p1, const CDPoint& p2, long n, CVector* out,
                              CSketra* pSkt) const;

    // Drawing: draw.cpp

    void DrawMapPoint(CSketra* pSkt) const;
    /// Three lines for every triangle.
    void DrawTriangle(CSketra* pSkt, long nUnused) const;
    void DrawMapTriangleFace(CSketra* pSkt) const { DrawTriangle(pSkt, 0); }
    /// A face for every cell of the grid, in the node colours or else shaded.
    void DrawMapFace(CSketra* pSkt) const;
    /// The cell edges along x, then those along y.
    void DrawMapGrid(CSketra* pSkt) const;

protected:
    /// Solves one or two equations, whose right sides are in column n, without pivoting. Changes m.
    static void Gauss(int n, double m[][3], double* x);
    /// Sorts ascending; what is not a number goes last.
    static void QuickSort(double* v, int n);
    /// The same from v[lo] to v[hi].
    static void _qs(double* v, int lo, int hi);
    static void _swap(double* v, int i, int j);

private:
    struct Shape {
        bool operator==(const Shape&) const = default;
        std::size_t Count() const { return rows * columns; }
        std::size_t Index(std::size_t column, std::size_t row) const { return column * rows + row; }

        std::size_t rows = 0;
        std::size_t columns = 0;
    };

    void TakePoints(const CSketra& drawing, long kind, const CString& layer);
    void FitShade();
    void Triangulate(CSketra& drawing);

    Shape GridShape() const { return m_pGrid != nullptr ? m_gridShape : Shape(); }
    std::span<CVector> Nodes() const { return {m_pGrid, GridShape().Count()}; }
    /// The node's own colour when the colours fit the grid, else its shade.
    strCOLOR NodeColour(std::size_t node) const;
    void Store(CArchive& ar);
    void Load(CArchive& ar);

    // What the two arrays were made for.
    Shape m_gridShape;
    Shape m_colourShape;
};

}  // namespace kavrel
