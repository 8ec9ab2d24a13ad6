#pragma once

#include <array>
#include <climits>
#include <map>
#include <optional>

#include "kavrel/platform/core/exception.h"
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

/// Makes sure that the next ids lie above all that are in use.
void RaiseLastIds(SimCom& tin);

/// Raises CException unless `count` ids are left after the last one.
inline void ReserveIds(int lastId, int count) {
    if (lastId > INT_MAX - count) throw CException("the triangulation has run out of ids");
}

inline int NextId(int& lastId) {
    ReserveIds(lastId, 1);
    return ++lastId;
}

}  // namespace kavrel::internal
