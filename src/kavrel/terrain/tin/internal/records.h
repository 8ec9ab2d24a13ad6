#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

#include "kavrel/terrain/tin/sim_com.h"

// Reading and writing the records of a TIN.

namespace kavrel::internal {

inline CDPoint PlaceOf(const simplex0& point) {
    return {point.m_dX, point.m_dY};
}

inline CVector PositionOf(const simplex0& point) {
    return {point.m_dX, point.m_dY, point.m_dZ};
}

inline std::array<int, 3> PointIds(const simplex2& triangle) {
    return {triangle.m_nP1, triangle.m_nP2, triangle.m_nP3};
}

using Corners = std::array<CVector, 3>;

/// None when the TIN lacks one of the triangle's points, or its place is not finite.
std::optional<Corners> CornersOf(const SimCom& tin, const simplex2& triangle);

void SetCircumcircle(simplex2& triangle, const CDPoint& a, const CDPoint& b, const CDPoint& c);

inline double Bearing(const CDPoint& from, const CDPoint& to) {
    return SimCom::riwi(to.y - from.y, to.x - from.x);
}

/// A place's key in the border.
inline double BorderBearing(const SimCom& tin, const CDPoint& place) {
    return Bearing(place, {tin.m_dCenterX, tin.m_dCenterY});
}

/// Does nothing for a bearing that is taken or not a number.
void EnterByBearing(std::map<double, int>& ring, double bearing, int id);

void WidenBounds(SimCom& tin, const CDPoint& place);

[[noreturn]] void ThrowIdsExhausted();

/// Enters a record under the next id, which lies above every id in the map.
template <class Record, class... Fields>
auto Append(std::map<int, Record>& records, int& lastId, Fields... fields) {
    if (!records.empty()) lastId = std::max(lastId, records.rbegin()->first);
    if (lastId == std::numeric_limits<int>::max()) ThrowIdsExhausted();
    ++lastId;
    return records.emplace_hint(records.end(), lastId, Record(lastId, fields...));
}

}  // namespace kavrel::internal
