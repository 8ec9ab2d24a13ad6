/*
 * Offers the stages of an insertion as separate calls that pass their results on through the TIN's
 * maps. For a point outside the border, CheckBorder runs the whole chain, from the new triangles
 * to the new border. For a cut, the caller notes the triangles and enters the polygon's points by
 * bearing, then AddNewTriangle fills it. Both ways end in AddTriangle, which needs the points to
 * be in m_mapPoint already.
 */
#include <algorithm>
#include <vector>

#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/terrain/tin/sim_com.h"
#include "kavrel/utility/plane/internal/predicates.h"

namespace kavrel {
namespace {

using internal::PlaceOf;

/// Stands in for a dx of 0, so that a bearing along the y axis needs no division by zero.
constexpr double kLeastDx = 1e-8;

auto FindId(const std::map<double, int>& ring, int id) {
    return std::ranges::find_if(ring, [&](const auto& entry) { return entry.second == id; });
}

std::vector<int> IdsOf(const std::map<double, int>& ring) {
    std::vector<int> ids;
    for (const auto& entry : ring) ids.push_back(entry.second);
    return ids;
}

/// Whether the place lies beyond the border edge between two points.
bool Sees(const SimCom& tin, const CDPoint& place, int from, int to) {
    const auto ends = internal::CornersOf(tin, simplex2(0, from, to, to));
    // The border runs counter-clockwise, so outside is to the right, where the orientation is
    // negative: the edge (0, 0) to (10, 0) is seen from (5, -1), but not from (5, 0) on its line.
    return ends && IsFinite(place) && internal::Orientation((*ends)[0], (*ends)[1], place) < 0;
}

}  // namespace

bool SimCom::CheckBorder(int id, double x, double y, bool /*inside*/) {
    m_mapBorderTouch.clear();
    const std::vector<int> border = IdsOf(m_mapBorder);
    for (std::size_t i = 0; i < border.size(); ++i) {
        const bool closes = i + 1 == border.size();
        const int from = border[i];
        const int to = border[closes ? 0 : i + 1];
        if (!Sees(*this, {x, y}, from, to)) continue;
        // The closing edge goes in reversed: with border 1, 2, 3 its triangle is (id, 1, 3).
        AddTriangle(id, closes ? to : from, closes ? from : to);
        AddToBorder(from);
        AddToBorder(to);
    }
    if (m_mapBorderTouch.empty()) return false;
    MakeNewBorder();
    AddPointPolygonBorder(id, x, y);
    return true;
}

void SimCom::AddToBorder(int id) {
    const auto [entry, isFirst] = m_mapBorderTouch.try_emplace(id, 1);
    if (!isFirst) entry->second = 2;
}

// When a point sees the edges 1-2 and 2-3, point 2 has two touches and is covered, while 1 and 3
// have one each and stay.
void SimCom::MakeNewBorder() {
    for (const auto& [id, touches] : m_mapBorderTouch) {
        if (touches != 2) continue;
        if (const auto entry = FindId(m_mapBorder, id); entry != m_mapBorder.end()) {
            m_mapBorder.erase(entry);
        }
    }
}

void SimCom::AddPointPolygonBorder(int id, double x, double y) {
    if (m_mapPoint.contains(id) && FindId(m_mapBorder, id) == m_mapBorder.end()) {
        internal::EnterByBearing(m_mapBorder, internal::BorderBearing(*this, {x, y}), id);
        m_index.Reset();  // after MakeNewBorder, the border's size may not show the change
    }
    // The bounds widen by the stored positions; x and y serve for the bearing alone.
    for (const auto& entry : m_mapBorder) {
        const auto point = m_mapPoint.find(entry.second);
        if (point != m_mapPoint.end()) internal::WidenBounds(*this, PlaceOf(point->second));
    }
    m_bChanged = true;
}

// Here (x, y) is the centre and id a point on the rim, while AddPointPolygonBorder takes the
// point's own place.
void SimCom::AddPointPolygon(int id, double x, double y) {
    const auto point = m_mapPoint.find(id);
    if (point != m_mapPoint.end() && FindId(m_mapPolygon, id) == m_mapPolygon.end()) {
        const double bearing = internal::Bearing({x, y}, PlaceOf(point->second));
        internal::EnterByBearing(m_mapPolygon, bearing, id);
    }
    m_bChanged = true;
}

void SimCom::AddNewTriangle(bool /*outside*/) {
    const std::vector<int> polygon = IdsOf(m_mapPolygon);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        AddTriangle(polygon[i], polygon[(i + 1) % polygon.size()], m_nPLastID);
    }
    m_bChanged = true;
}

void SimCom::AddTriangle(int p1, int p2, int p3) {
    if (!m_mapPoint.contains(p1) || !m_mapPoint.contains(p2) || !m_mapPoint.contains(p3)) return;
    // A host may have written triangles under higher ids; without this, try_emplace could meet a
    // taken id and add nothing.
    internal::RaiseLastIds(*this);
    const int id = internal::NextId(m_nTLastID);
    m_mapTriangle.try_emplace(id, id, p1, p2, p3);
    CalcMid(id);
    m_bChanged = true;
}

void SimCom::AddTriangleCut(int p1, int p2, int p3, int /*id*/) {
    const int number = static_cast<int>(m_mapTriangleCut.size()) + 1;
    m_mapTriangleCut.try_emplace(number, number, p1, p2, p3);
    for (const int id : {p1, p2, p3}) AddPointOfTriToClear(id);
    m_bChanged = true;
}

void SimCom::AddPointOfTriToClear(int id) {
    m_mapPointOfCut.try_emplace(id, 0);
}

void SimCom::CalcMid(int id) {
    const auto triangle = m_mapTriangle.find(id);
    if (triangle == m_mapTriangle.end()) return;
    if (const auto corners = internal::CornersOf(*this, triangle->second)) {
        const auto& [a, b, c] = *corners;
        internal::SetCircumcircle(triangle->second, a, b, c);
    }
}

double SimCom::riwi(double dy, double dx) {
    if (dx == 0.0 && dy != 0.0) dx = kLeastDx;
    // atan covers only the right half-plane: dx = -1, dy = 1 gives -π/4 + π = 3π/4, and dx = 1, dy
    // = -1 gives -π/4 + 2π = 7π/4.
    return std::atan(dy / dx) + (dx < 0.0 ? kPi : dy < 0.0 ? kTwoPi : 0.0);
}

}  // namespace kavrel
