#pragma once

#include "kavrel/utility/vector.h"

// Lines, segments, planes and triangles in space. A line is a point and a direction, a plane a
// point and a normal.

namespace kavrel {

/// p turned by the angle vector about the line through pBase along the unit vector vAxis,
/// counter-clockwise as seen from its tip. CVector::Rotate also allows for null arguments.
CVector GetXyzRotateByAxis(const CVector& p, const CVector& pBase, const CVector& vAxis,
                           const CDPoint& vAngle);

/// The foot of the perpendicular from p; vDir is a unit vector.
CVector GetXyzFootOnLine(const CVector& p, const CVector& pBase, const CVector& vDir);

/// pLine when that lies in the plane. Otherwise FALSE for a parallel line, as for a null normal,
/// and xyzMatch stays.
BOOL GetXyzMatchPlaneAndLine(CVector pPlane, CVector vNormal, CVector pLine, CVector vDir,
                             CVector& xyzMatch);

/// The ends belong to the segment. Where only its line meets the plane, the result is FALSE and
/// xyzMatch is that point.
BOOL GetXyzMatchPlaneAndSegment(CVector pPlane, CVector vNormal, CVector p1, CVector p2,
                                CVector& xyzMatch);

/// FALSE when the first two planes are parallel, or the third misses the line in which they meet.
BOOL GetXyzMatchThreePlanes(const CVector& p1, const CVector& vNormal1, const CVector& p2,
                            const CVector& vNormal2, const CVector& p3, const CVector& vNormal3,
                            CVector& xyzMatch);

/// The point of each line that is nearest to the other; FALSE for parallel or null directions.
BOOL GetXyzNearestOfTwoLines(CVector p1, CVector vDir1, CVector p2, CVector vDir2, CVector& xyz1,
                             CVector& xyz2);

double GetDistancePointToSegment3d(const CVector& p, const CVector& a, const CVector& b);
double GetDistanceSegmentToSegment3d(const CVector& a1, const CVector& a2, const CVector& b1,
                                     const CVector& b2);

/// Projects p on the triangle's plane and tells whether the foot lies in the triangle or on its
/// boundary. A point whose height is exactly 0.0 counts as a plan position and is projected
/// vertically. Where there is no foot, the result is FALSE and foot stays.
BOOL GetXyzFootInTriangle(const CVector& p, const CVector& a, const CVector& b, const CVector& c,
                          CVector& foot);

}  // namespace kavrel
