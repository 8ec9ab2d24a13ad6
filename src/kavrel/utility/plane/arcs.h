#pragma once

#include "kavrel/utility/point.h"

// Measures of circular arcs. Angles are radians unless a function says degrees.

namespace kavrel {

/// The centre of the circle through three points. It is p1 when they lie on one line, except that
/// p1 equal to p3 gives the point midway to p2.
CDPoint GetXyCenterBy3Point(CDPoint p1, CDPoint p2, CDPoint p3);

/// The length of the shorter arc about pCenter from p1 to the ray through p2.
double GetArcLengthByCenter(CDPoint p1, CDPoint pCenter, CDPoint p2);

/// The length of the shorter arc from p1 to p3 on the circle through the three points, even when
/// p2 lies on the longer one; 0.0 when they lie on one line.
double GetArcLengthBy3Point(CDPoint p1, CDPoint p2, CDPoint p3);

/// (start, sweep) in degrees of the counter-clockwise arc that draws a curve with the tangent
/// directions dAng1 and dAng2 (degrees) at its ends. nDir is negative for a curve to the right.
CDPoint GetArcAngleByDirection(double dAng1, double dAng2, long nDir);

}  // namespace kavrel
