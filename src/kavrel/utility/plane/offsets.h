#pragma once

#include "kavrel/utility/point.h"
#include "kavrel/utility/value_array.h"

// Parallels of segments, corners and polylines. An offset to the right is positive.

namespace kavrel {

/// Moves the segment sideways by dDist; one of length 0 stays.
void OffsetSegment(CDPoint& p1, CDPoint& p2, double dDist);

/// The vertex of the path xy1, xyVertex, xy2 after both legs are offset by dR: in a right turn, the
/// centre of the circle of radius dR inside the corner. With a leg of length 0 the other one alone
/// counts. A path that doubles back on itself has no such point and gives xyVertex.
CDPoint GetXyCenterOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR);

/// The distance from the vertex to where a circle of radius dR touches either leg, whichever way
/// the path turns; 0.0 when it runs straight on, doubles back or has a leg of length 0.
double GetTangentLengthOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR);

/// The centre as GetXyCenterOfFillet gives it, and the points where the circle touches the legs'
/// lines as GetXyTangentOfCircle gives them from the vertex, whose result is returned. A radius of
/// 0 or two equal points give 0 and the vertex in all three.
int GetXyTangentPointsOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR,
                               CDPoint& xyCenter, CDPoint& xyTan1, CDPoint& xyTan2);

/// The vertex after the legs are moved by |dDist1| and |dDist2| to the inside of the turn, or to
/// the right where there is none; xyVertex when the moved legs don't meet.
CDPoint GetXyInnerOffsetVertex(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dDist1,
                               double dDist2);

/// Moves the edges outward by dDist; a polygon without a direction stays. Returns TRUE when the
/// offset is too large, so that an edge has come out reversed.
BOOL OffsetPolygon(CDPointArray* pPolygon, double dDist);

/// The polyline offset by dDist, without repeated points and those where it runs exactly straight
/// on. The first point moves by dDist·vStart instead, and one where the line doubles back stays.
/// Empty for fewer than two points; points that all stand in one place give that point moved by
/// dDist·vStart and the point itself.
CDPointArray GetOffsetPolyline(const CDPointArray* pPolyline, double dDist, CDPoint vStart);

}  // namespace kavrel
