/*
 * Turns a TIN's records into corner positions and writes back what follows from them:
 * circumcircles, rings keyed by bearing, bounds and last ids. The functions keep no state of their
 * own, and bounds and last ids only ever widen or rise here.
 */
#include "kavrel/terrain/tin/internal/records.h"

#include <algorithm>

namespace kavrel::internal {

std::optional<Corners> CornersOf(const SimCom& tin, const simplex2& triangle) {
    Corners corners;
    auto corner = corners.begin();
    for (const int id : PointIds(triangle)) {
        const auto point = tin.m_mapPoint.find(id);
        if (point == tin.m_mapPoint.end() || !IsFinite(PlaceOf(point->second))) return std::nullopt;
        *corner++ = PositionOf(point->second);
    }
    return corners;
}

// Points in line make the cross product zero, so m is not finite and the circle gets centre a and
// an infinite radius. For (0,0), (2,0), (0,2), m is (1,1).
void SetCircumcircle(simplex2& triangle, const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    // Seen from a, the centre m solves 2 m.u = u.u and 2 m.v = v.v.
    const CDPoint u = b - a;
    const CDPoint v = c - a;
    const CDPoint m = (v * u.Dot(u) - u * v.Dot(v)).RotateInv90() * (0.5 / u.Cross(v));
    const CDPoint centre = IsFinite(m) ? a + m : a;
    triangle.setM(centre.x, centre.y);
    triangle.setRadius(IsFinite(m) ? m.GetLength() : HUGE_VAL);
}

void EnterByBearing(std::map<double, int>& ring, double bearing, int id) {
    // A NaN key would break the map's order. The hint at the end pays off when bearings arrive
    // ascending.
    if (!std::isnan(bearing)) ring.emplace_hint(ring.end(), bearing, id);
}

void WidenBounds(SimCom& tin, const CDPoint& place) {
    tin.m_dMinX = std::min(tin.m_dMinX, place.x);
    tin.m_dMaxX = std::max(tin.m_dMaxX, place.x);
    tin.m_dMinY = std::min(tin.m_dMinY, place.y);
    tin.m_dMaxY = std::max(tin.m_dMaxY, place.y);
}

void RaiseLastIds(SimCom& tin) {
    const auto raise = [](int& lastId, const auto& records) {
        if (!records.empty()) lastId = std::max(lastId, records.rbegin()->first);
    };
    raise(tin.m_nPLastID, tin.m_mapPoint);
    raise(tin.m_nTLastID, tin.m_mapTriangle);
}

}  // namespace kavrel::internal
