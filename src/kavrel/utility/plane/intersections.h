#pragma once

#include "kavrel/utility/point.h"

// Where lines, segments, circles and arcs meet. A line is a point and a direction of any length.
// An arc runs counter-clockwise from its start angle to its end angle (radians), both included.
// Each function returns the number of points found, and a single point is always in the first
// out-parameter.

namespace kavrel {

/// xyMatch is written only when the result is 1. Parallel lines give 0, even the same line twice,
/// unless p1 equals p2. A line with a null direction is its point, which lies on the other line
/// only when it lies there exactly.
int GetXyMatchLineAndLine(CDPoint p1, CDPoint vDir1, CDPoint p2, CDPoint vDir2, CDPoint& xyMatch);

/// The segments p1p2 and p3p4. Segments that share an end meet there, with xyMatch that end.
/// Otherwise exact sides decide: segments that cross or touch meet, an end touching only where it
/// lies on the other segment exactly, and segments along one line don't meet. Each segment also
/// reaches 0.0001 divided by its length beyond its ends, measured along it. Where they meet,
/// xyMatch is their crossing and lies on both; where only their lines meet, the result is 0 and
/// xyMatch is that point. An end that lies on the other line is that point exactly. A segment of
/// length 0 is its point, and non-finite points meet nothing.
int GetXyMatchSegAndSeg(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, CDPoint& xyMatch);

/// The segment meets a line that runs between its ends or through one, by exact sides, or that
/// crosses its line less than 0.00005 beyond an end, measured along it. A line along the segment
/// meets it only where pLine is p1. Where they meet, xyMatch is their crossing and lies on the
/// segment; where the line passes it by, the result is 0 and xyMatch is the crossing with the
/// segment's line. An end or pLine that lies on the other line is that crossing exactly.
int GetXyMatchSegAndLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir, CDPoint& xyMatch);

/// TRUE only when the crossing lies at pLine or behind it, against vDir, by exact sides.
BOOL GetXyMatchSegAndHalfLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir,
                              CDPoint& xyMatch);

/// Of the crossings of the segment with a polyline of nCount points, the one nearest to p2.
/// Without one, xyMatch stays.
BOOL GetXyMatchPolylineAndSeg(CDPoint p1, CDPoint p2, const CDPoint* pPoints, int nCount,
                              CDPoint& xyMatch);
/// The same, except that a segment of length 0 meets nothing.
BOOL GetXyMatchSegAndPolyline(CDPoint p1, CDPoint p2, const CDPoint* pPoints, int nCount,
                              CDPoint& xyMatch);

/// From the crossing of the lines p1p2 and p3p4, xy1 lies dDist1 in the direction from p2 to p1,
/// and xy2 lies dDist2 in that from p4 to p3. FALSE for parallel lines.
BOOL GetXyByDistFromMatch(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, CDPoint& xy1,
                          CDPoint& xy2, double dDist1, double dDist2);

/// xy1 is the point further along vDir. A tangent gives 1 and (0, 0) in xy2. With the result 0,
/// which a null direction gives too, nothing is written.
int GetXyMatchLineAndCircle(CDPoint p, CDPoint vDir, CDPoint xyCenter, double dR, CDPoint& xy1,
                            CDPoint& xy2);

/// Of two points xy1 is the one nearer to p2.
int GetXyMatchSegAndCircle(CDPoint p1, CDPoint p2, CDPoint xyCenter, double dR, CDPoint& xy1,
                           CDPoint& xy2);

/// Of two points xy1 is the one nearer to p2. Beside a single point, xy2 holds (0, 0) or a point
/// where the segment meets the full circle. A segment of length 0 gives 0.
int GetXyMatchSegAndArc(CDPoint p1, CDPoint p2, CDPoint xyCenter, double dR, double dAngStart,
                        double dAngEnd, CDPoint& xy1, CDPoint& xy2);

/// Of two points xy1 is the one further along vDir. Beside a single point, xy2 is (0, 0). When the
/// line meets only the rest of the circle, the result is 0 and both hold those points.
int GetXyMatchLineAndArc(CDPoint p, CDPoint vDir, CDPoint xyCenter, double dR, double dAngStart,
                         double dAngEnd, CDPoint& xy1, CDPoint& xy2);

/// The same for the arc that runs counter-clockwise from pArc1 to pArc3. pArc2 only fixes the
/// circle, so three points in clockwise order stand for the other part of it. An end that lies on
/// the line exactly is a crossing, exactly.
int GetXyMatchLineAndArc3Point(CDPoint p, CDPoint vDir, CDPoint pArc1, CDPoint pArc2, CDPoint pArc3,
                               CDPoint& xy1, CDPoint& xy2);

/// Seen from the first centre toward the second, xy1 lies on the left and xy2 on the right.
/// Circles that touch give 1 and that point in both. With the result 0, which circles about one
/// centre always give, nothing is written.
int GetXyMatchCircleAndCircle(CDPoint xyCenter1, double dR1, CDPoint xyCenter2, double dR2,
                              CDPoint& xy1, CDPoint& xy2);

/// Those of these points that lie on both arcs. Beside a single point, xy2 is (0, 0).
int GetXyMatchArcAndArcByAngle(CDPoint xyCenter1, double dR1, double dAngStart1, double dAngEnd1,
                               CDPoint xyCenter2, double dR2, double dAngStart2, double dAngEnd2,
                               CDPoint& xy1, CDPoint& xy2);

}  // namespace kavrel
