#pragma once

#include "kavrel/utility/point.h"

// Parallels of segments and corners. An offset to the right is positive.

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

}  // namespace kavrel
