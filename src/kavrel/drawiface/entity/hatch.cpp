#include "kavrel/drawiface/entity/hatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kavrel/drawiface/entity/internal/exchange.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

// The x of the places where the polygon crosses a level line, from left to right.
std::vector<double> Crossings(const std::vector<CDPoint>& polygon, double y) {
    std::vector<double> crossings;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const CDPoint& a = polygon[i];
        const CDPoint& b = polygon[(i + 1) % polygon.size()];
        if ((a.y > y) == (b.y > y)) continue;
        const double x = std::lerp(a.x, b.x, (y - a.y) / (b.y - a.y));
        if (!std::isnan(x)) crossings.push_back(x);
    }
    std::ranges::sort(crossings);
    return crossings;
}

// False when they would be too many, or have no spacing.
bool TraceLines(ShapeSink& sink, const std::vector<CVector>& boundary, double spacing,
                const CDPoint& direction) {
    // In this frame the lines are level. It starts at a corner, so the pattern moves with the
    // hatch.
    const CVector& origin = boundary.front();
    std::vector<CDPoint> polygon;
    double low = 0.0;
    double high = 0.0;
    for (const CVector& corner : boundary) {
        const double y = polygon.emplace_back((corner - origin).RotateInv(direction)).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    if (!(spacing > 0.0) || !((high - low) / spacing <= CObHatch::kMostLines)) return false;

    const auto place = [&](double x, double y) {
        return origin + CVector(CDPoint(x, y).Rotate(direction));
    };
    // Half a spacing off the corner, so that no line falls on a side that starts there.
    for (int line = Truncate(low / spacing) - 1; line <= Truncate(high / spacing); ++line) {
        const double y = (line + 0.5) * spacing;
        const std::vector<double> x = Crossings(polygon, y);
        for (std::size_t i = 1; i < x.size(); i += 2) sink.Line(place(x[i - 1], y), place(x[i], y));
    }
    return true;
}

}  // namespace

void CObHatch::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_arrBoundary, m_strPattern, m_dSpacing, m_dAngle);
}

void CObHatch::Trace(ShapeSink& sink) const {
    if (m_arrBoundary.IsEmpty()) return;
    const std::vector boundary(m_arrBoundary.begin(), m_arrBoundary.end());
    const CDPoint direction = GetAngVecByRadian(ToRadian(m_dAngle));
    if (m_strPattern != "SOLID" && TraceLines(sink, boundary, m_dSpacing, direction)) {
        sink.Outline(boundary);
    } else {
        sink.Face(boundary, {});
    }
}

void CObHatch::Transform(const Motion& motion) {
    for (CVector& corner : m_arrBoundary) motion.Apply(corner);
    m_dAngle = motion.OfAngle(m_dAngle);
}

}  // namespace kavrel
