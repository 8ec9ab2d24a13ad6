#include "host/terrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "host/picture.h"

namespace host {
namespace {

using namespace kavrel;

/// From the lowest ground to the highest. They are dark enough to carry white lines.
constexpr strCOLOR kRamp[] = {
    {0.1, 0.25, 0.45}, {0.15, 0.45, 0.35}, {0.35, 0.55, 0.25}, {0.65, 0.6, 0.25}, {0.6, 0.35, 0.2}};

constexpr double kMostContours = 25.0;
constexpr double kFinestInterval = 0.1;  // m

/// The contour tracer, with the map's grid as the surface to trace.
class GridContours : public CListContour {
public:
    GridContours(const CMapManage& map, const CDRect& area) : m_map(map), m_area(area) {
        // The nodes of the lines lie on the secondary grid, which is about as fine as the pixels.
        constexpr int kCoarseCells = 512;
        constexpr int kFineCells = 2048;
        const CDPoint limits[] = {area.TopLeft(), area.BottomRight()};
        SetLimits(limits);
        SetFirstGrid(kCoarseCells, kCoarseCells);
        SetSecondaryGrid(kFineCells, kFineCells);
    }

protected:
    double FieldFcn(double x, double y) override {
        const long rows = m_map.GetGridRow();
        const long columns = m_map.GetGridCol();
        const double u = (x - m_area.left) / m_area.Width() * (columns - 1);
        const double v = (y - m_area.top) / m_area.Height() * (rows - 1);
        const long i = std::clamp(Truncate<long>(u), 0L, columns - 2);
        const long j = std::clamp(Truncate<long>(v), 0L, rows - 2);
        const auto inColumn = [&](long column) {
            const CVector* node = m_map.m_pGrid + column * rows + j;
            return std::lerp(node[0].z, node[1].z, v - j);
        };
        return std::lerp(inColumn(i), inColumn(i + 1), u - i);
    }

private:
    const CMapManage& m_map;
    CDRect m_area;
};

CCube ExtentOfPoints(const CMapManage& map) {
    CSketra points;
    map.DrawMapPoint(&points);
    return points.GetExtCube();
}

/// Whether the points lie on one line, in any direction, but for rounding: then they make no
/// triangle. Measured from the line between the first point and the point farthest from it.
bool AreOnOneLine(const CVectorArray& points) {
    constexpr double kRelativeRounding = 1e-9;
    if (points.IsEmpty()) return true;
    const CDPoint first(points[0].x, points[0].y);
    CDPoint farthest = first;
    for (const CVector& point : points) {
        const CDPoint p(point.x, point.y);
        if ((p - first).GetLength() > (farthest - first).GetLength()) farthest = p;
    }
    const CDPoint along = farthest - first;
    const double length = along.GetLength();
    return std::ranges::all_of(points, [&](const CVector& point) {
        const CDPoint off = CDPoint(point.x, point.y) - first;
        return std::fabs(along.x * off.y - along.y * off.x) <= kRelativeRounding * length * length;
    });
}

/// With about one node for each point: a finer grid would show a terrace around every point.
void InterpolateGrid(CMapManage& map, const CDRect& area) {
    constexpr long kMostNodesAlongSide = 300;
    const double spacing = std::sqrt(area.Width() * area.Height() / map.GetMapPointSize());
    const auto nodesAlong = [&](double side) {
        return std::clamp(Truncate<long>(side / spacing + 1.0), 8L, kMostNodesAlongSide);
    };
    map.SetGridCol(nodesAlong(area.Width()));
    map.SetGridRow(nodesAlong(area.Height()));
    map.MakeGridLine(area);
    map.DoInterpolation();
}

/// Without the triangles that reach out to the frame around the points.
void DrawTin(const CMapManage& map, const CDRect& area, CSketra& drawing) {
    const auto isInside = [&](const CVector& p) { return area.left <= p.x && p.x <= area.right; };
    std::vector<CVector> a, b, c;
    map.GetTriFace(a, b, c);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!isInside(a[i]) || !isInside(b[i]) || !isInside(c[i])) continue;
        drawing.MoveTo3d(c[i]);
        for (const CVector& corner : {a[i], b[i], c[i]}) drawing.LineTo3d(corner);
    }
}

void DrawContours(const CMapManage& map, const CDRect& area, double interval, CSketra& drawing) {
    std::vector<double> levels;
    for (const double z : StationWalk::Chain(map.m_dMinZ, map.m_dMaxZ, interval)) {
        levels.push_back(z);
    }
    GridContours contours(map, area);
    contours.SetPlanes(levels);
    contours.Generate();

    for (unsigned level = 0; level < levels.size(); ++level) {
        const auto point = [&](int node) {
            return CVector(contours.GetXi(node), contours.GetYi(node), levels[level]);
        };
        for (const CListContour::Strip* strip : *contours.GetLines(level)) {
            drawing.PMoveTo3d(point(strip->front()), 0.0, FALSE, FALSE);
            for (const unsigned node : *strip) drawing.PLineTo3d(point(node), 0.0);
            drawing.PLineEnd();
        }
    }
}

/// Its height sets the size of a picture, which so grows with the number of triangles.
void DrawCaption(const CMapManage& map, const CDRect& area, double interval, CSketra& drawing) {
    const double count = std::fmax(160.0, 1.5 * std::sqrt(map.GetMapPointSize()));
    const double h = TextHeightFor(std::fmax(area.Width(), area.Height()), count);
    drawing.SetTextHeight(h);
    drawing.TextOut(
        area.left, area.top - 2.5 * h,
        Formatted("EL. %.1lf ~ %.1lf m, 등고선 간격 %g m"_kr, map.m_dMinZ, map.m_dMaxZ, interval));
}

}  // namespace

void DrawTerrain(CSketra& survey, CSketra& drawing, CStatusBar* statusBar) {
    CMapManage map;
    map.SetStatusBar(statusBar);
    map.MakePointArray(&survey, ETT_POINT, "", TRUE);
    map.ReadTrianglePoint(&survey, ETT_POLYLINE, "", FALSE, 0);

    const CCube extent = ExtentOfPoints(map);
    const CDRect area(extent.first, extent.second);
    if (!std::isnormal(area.Width() * area.Height()) || AreOnOneLine(map.m_arrPoint)) {
        throw std::runtime_error("the points of the terrain cover no area");
    }
    // The map has kept the extremes of one kind of entity only.
    map.m_dMinZ = extent.first.z;
    map.m_dMaxZ = extent.second.z;
    InterpolateGrid(map, area);
    map.SetColor(0, kRamp, nullptr);

    map.DrawMapFace(&drawing);
    drawing.SetRGB(40, 50, 40);
    DrawTin(map, area, drawing);
    drawing.SetLineColor(kColorForeground);
    const double interval =
        RoundStep(std::fmax((map.m_dMaxZ - map.m_dMinZ) / kMostContours, kFinestInterval));
    DrawContours(map, area, interval, drawing);
    DrawCaption(map, area, interval, drawing);
}

}  // namespace host
