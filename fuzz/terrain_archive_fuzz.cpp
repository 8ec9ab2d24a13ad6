// The input is the archive of a terrain.

#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/terrain/contour/mesh_list_contour.h"
#include "kavrel/utility/units.h"

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {
namespace {

/// The corners of the grid's first cell.
std::array<CVector, 4> FirstCell(const CMapManage& terrain) {
    // The grid is stored column by column, so the neighbour in the next column lies one row count
    // further on. With 5 rows the corners are points 0, 5, 6 and 1, in order round the cell. This
    // needs at least two rows and two columns, which Run checks first.
    const CVector* left = terrain.m_pGrid;
    const CVector* right = left + terrain.GetGridRow();
    return {left[0], right[0], right[1], left[1]};
}

void TraceContours(const std::array<CVector, 4>& cell) {
    const double heights[] = {cell[0].z, cell[1].z, cell[2].z, cell[3].z};
    CDoubleArray levels;
    // One level passes exactly through a corner, the other lies halfway between two opposite
    // corners: heights 1, 2, 5 and 3 give the levels 2 and 3.
    levels.Add(heights[1]);
    levels.Add((heights[0] + heights[2]) / 2.0);
    CMeshListContour contour;
    contour.SetVectorEdge(cell.data(), heights, levels);
    contour.SetSecondaryGrid(16, 16);
    contour.Generate();
}

void CutOut(CMapManage& terrain, const std::array<CVector, 4>& cell) {
    CVectorArray outline;
    // The grid's points are in metres, the outline in millimetres.
    for (const CVector& corner : cell) outline.Add(corner * MToMm(1.0));
    terrain.DeleteByDoro(outline, FALSE);
    terrain.DeleteByDoro(outline, TRUE);
}

}  // namespace

void Run(std::string_view input) {
    ScriptedBackend ui;
    CMapManage terrain;
    if (!LoadArchive(terrain, input)) return;

    CSketra drawing;
    terrain.DrawMapPoint(&drawing);
    terrain.ReadTrianglePoint(&drawing, ETT_POLYLINE, "", FALSE, 0);
    Tour(terrain);
    if (terrain.m_pGrid != nullptr && terrain.GetGridRow() > 1 && terrain.GetGridCol() > 1) {
        TraceContours(FirstCell(terrain));
        CutOut(terrain, FirstCell(terrain));
    }

    constexpr strCOLOR kRamp[5] = {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    terrain.ReadTrianglePointOfRectangle(&drawing, 0);
    // The extent is that of what has been drawn so far, so the points must be in the drawing
    // before the grid is made.
    terrain.MakeGridLine(drawing.GetExtRect());
    terrain.DoInterpolation();
    terrain.SetColor(0, kRamp, nullptr);
    Tour(terrain);
}

}  // namespace kavrel::fuzz
