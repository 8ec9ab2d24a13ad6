#pragma once

#include "kavrel/utility/point.h"
#include "kavrel/utility/vector.h"

// Turns and sides. Counter-clockwise is positive, and the right of a direction is its clockwise
// side. Directions need not have unit length, and no test has a tolerance.

namespace kavrel {

/// The angle at pVertex from the ray toward p1 to the ray toward p2, in (-π, π]; 0.0 when either
/// point is the vertex.
double GetAngleBy3Point(const CDPoint& p1, const CDPoint& pVertex, const CDPoint& p2);

/// +1 when the path turns left at p2; -1 when it turns right or not at all.
constexpr int GetDirectionBy3Point(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) {
    return (p2 - p1).Cross(p3 - p2) > 0.0 ? 1 : -1;
}

/// Whether p lies right of the line through pBase along vDir, or on it. TRUE for a null direction.
constexpr BOOL IsRightSide(CDPoint pBase, CDPoint vDir, CDPoint p) {
    return !(vDir.Cross(p - pBase) > 0.0);
}

/// Whether p lies left of the line from p1 to p2, or on it.
constexpr BOOL IsLeftSideOfLine(CDPoint p, CDPoint p1, CDPoint p2) {
    return (p2 - p1).Cross(p - p1) >= 0.0;
}

/// Whether p lies ahead of the perpendicular to vDir through pBase, or on it. TRUE for a null
/// direction; otherwise FALSE where p lies nowhere, as a point that is no number does.
constexpr BOOL IsFrontSide(CDPoint pBase, CDPoint vDir, CDPoint p) {
    return vDir.IsNull() || vDir.Dot(p - pBase) >= 0.0;
}

/// Whether dAngle lies in the counter-clockwise sweep from dAngStart to dAngEnd, both included.
/// The angles are radians of any turn.
BOOL IsAngleBetween(double dAngle, double dAngStart, double dAngEnd);

/// Whether p lies in the plan of the quadrilateral with these four corners, or on its boundary.
/// FALSE where p or a corner is not finite.
BOOL IsInsideQuad(const CVector* pCorner, CDPoint p);

/// (azimuth from +x in (-180, 180], elevation) of a unit vector, in degrees. An upright vector has
/// the azimuth 0.
CDPoint GetAngleOfVector(CVector vDir);

}  // namespace kavrel
