#pragma once

#include "kavrel/utility/extent.h"
#include "kavrel/utility/point.h"

// Measures of circular arcs. Angles are radians unless a function says degrees.

namespace kavrel {

/// The centre of the circle through three points. It is p1 when they lie on one line, except that
/// p1 equal to p3 gives the point midway to p2.
CDPoint GetXyCenterBy3Point(CDPoint p1, CDPoint p2, CDPoint p3);

/// The centre of the arc from p1 to p2 that bulges dHeight to the left of its chord. A height of 0
/// gives the middle of the chord.
CDPoint GetXyCenterByChordHeight(CDPoint p1, CDPoint p2, double dHeight);

/// The height of the shorter arc of radius dR over a chord; dR for a chord that is too long.
double GetArcHeightByChord(CDPoint p1, CDPoint p2, double dR);

/// The length of the shorter arc about pCenter from p1 to the ray through p2.
double GetArcLengthByCenter(CDPoint p1, CDPoint pCenter, CDPoint p2);

/// The length of the shorter arc from p1 to p3 on the circle through the three points, even when
/// p2 lies on the longer one; 0.0 when they lie on one line.
double GetArcLengthBy3Point(CDPoint p1, CDPoint p2, CDPoint p3);

/// The length of the shorter arc of radius dR between the rays through p1 and p2; negative when p2
/// lies clockwise of p1.
double GetArcLengthByCenterRadius(CDPoint p1, CDPoint pCenter, CDPoint p2, double dR);

/// The area between that arc and its chord.
double GetAreaOfCircularSegment(CDPoint p1, CDPoint pCenter, CDPoint p2, double dR);

/// The length of the upper half of the circle about the origin between two abscissae; 0.0 when
/// either lies outside the circle.
double GetArcLengthByAbscissa(double d1, double d2, double dR);

/// The rectangle round an arc, with top above bottom. A negative sweep runs clockwise.
CDRect GetRectOfArc(CDPoint xyCenter, double dR, double dAngStart, double dSweep);

/// (start, sweep) in degrees of the counter-clockwise arc that draws a curve with the tangent
/// directions dAng1 and dAng2 (degrees) at its ends. nDir is negative for a curve to the right.
CDPoint GetArcAngleByDirection(double dAng1, double dAng2, long nDir);

}  // namespace kavrel
