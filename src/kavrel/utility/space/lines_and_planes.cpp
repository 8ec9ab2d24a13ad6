/*
 * Rotates points, intersects lines and planes, and measures distances in space, all from dot and
 * cross products. The crossing of a plane and a line is the shared step: the segment, three-plane
 * and triangle functions call it and add conditions of their own. The distance between segments
 * builds on the distance from a point to a segment and on the nearest points of two lines.
 */
#include "kavrel/utility/space/lines_and_planes.h"

#include <algorithm>

#include "kavrel/utility/internal/facet.h"

namespace kavrel {
namespace {

/// Whether a point of the line through a and b lies between them.
bool IsBetween(const CVector& p, const CVector& a, const CVector& b) {
    // The vectors to the two ends then point opposite ways, or one is null, so the ends count as
    // between.
    return (a - p).Dot(b - p) <= 0.0;
}

}  // namespace

CVector GetXyzRotateByAxis(const CVector& p, const CVector& pBase, const CVector& vAxis,
                           const CDPoint& vAngle) {
    // Only the part square to the axis turns, with vAngle.x as cosine and vAngle.y as sine. About
    // +z through the origin, (1, 0, 5) with the angle (0, 1) becomes (0, 1, 5).
    const CVector along = vAxis * (p - pBase).Dot(vAxis);
    const CVector radius = p - pBase - along;
    return pBase + (along + radius * vAngle.x + vAxis.Cross(radius) * vAngle.y);
}

CVector CVector::Rotate(const CVector& pBase, const CVector& vAxis, const CDPoint& vAngle) const {
    // A null angle would wipe out the radius below and drop the point onto the axis.
    if (vAngle.IsNull() || vAxis.IsNull()) return *this;
    return GetXyzRotateByAxis(*this, pBase, vAxis, vAngle);
}

CVector GetXyzFootOnLine(const CVector& p, const CVector& pBase, const CVector& vDir) {
    return pBase + vDir * (p - pBase).Dot(vDir);
}

BOOL GetXyzMatchPlaneAndLine(CVector pPlane, CVector vNormal, CVector pLine, CVector vDir,
                             CVector& xyzMatch) {
    // The length of the normal cancels in gap / approach, and that of vDir in the product, so
    // neither must be a unit vector. For a gap of 12 and an approach of 6 the line is followed for
    // 2·vDir.
    const double gap = vNormal.Dot(pPlane - pLine);
    const double approach = vNormal.Dot(vDir);
    if (vNormal.IsNull() || (gap != 0.0 && approach == 0.0)) return FALSE;
    xyzMatch = gap == 0.0 ? pLine : pLine + vDir * (gap / approach);
    return TRUE;
}

BOOL GetXyzMatchPlaneAndSegment(CVector pPlane, CVector vNormal, CVector p1, CVector p2,
                                CVector& xyzMatch) {
    // The sides of the ends decide, since a computed crossing may be rounded past an end.
    return GetXyzMatchPlaneAndLine(pPlane, vNormal, p1, p2 - p1, xyzMatch) &&
           vNormal.Dot(p1 - pPlane) * vNormal.Dot(p2 - pPlane) <= 0.0;
}

BOOL GetXyzMatchThreePlanes(const CVector& p1, const CVector& vNormal1, const CVector& p2,
                            const CVector& vNormal2, const CVector& p3, const CVector& vNormal3,
                            CVector& xyzMatch) {
    // The direction vNormal1 × crease lies in the first plane, so the line from p1 along it
    // reaches the second plane at a point common to both.
    const CVector crease = vNormal1.Cross(vNormal2).Unit();
    CVector onCrease;
    return !crease.IsNull() &&
           GetXyzMatchPlaneAndLine(p2, vNormal2, p1, vNormal1.Cross(crease), onCrease) &&
           GetXyzMatchPlaneAndLine(p3, vNormal3, onCrease, crease, xyzMatch);
}

BOOL GetXyzNearestOfTwoLines(CVector p1, CVector vDir1, CVector p2, CVector vDir2, CVector& xyz1,
                             CVector& xyz2) {
    const CVector normal = vDir1.Cross(vDir2);
    const double square = normal.Dot(normal);
    // The negated test also refuses a square that is not a number.
    if (!(square > 0.0)) return FALSE;
    const CVector apart = p2 - p1;
    xyz1 = p1 + vDir1 * (apart.Cross(vDir2).Dot(normal) / square);
    xyz2 = p2 + vDir2 * (apart.Cross(vDir1).Dot(normal) / square);
    return TRUE;
}

double GetDistancePointToSegment3d(const CVector& p, const CVector& a, const CVector& b) {
    // Equal ends give a null direction, so the first test holds and the distance to a is returned.
    const CVector along = (b - a).Unit();
    if ((p - a).Dot(along) <= 0.0) return (p - a).GetLength();
    if ((p - b).Dot(along) >= 0.0) return (p - b).GetLength();
    return (p - a).Cross(along).GetLength();
}

double GetDistanceSegmentToSegment3d(const CVector& a1, const CVector& a2, const CVector& b1,
                                     const CVector& b2) {
    // The ends always take part: on nearly parallel lines the nearest points are anybody's guess.
    const double fromEnds = std::min(
        {GetDistancePointToSegment3d(a1, b1, b2), GetDistancePointToSegment3d(a2, b1, b2),
         GetDistancePointToSegment3d(b1, a1, a2), GetDistancePointToSegment3d(b2, a1, a2)});
    CVector onA;
    CVector onB;
    // For two segments of length 2 that cross at right angles in their middles, the ends are 1
    // away and only this step finds 0.
    const bool isWithinBoth = GetXyzNearestOfTwoLines(a1, a2 - a1, b1, b2 - b1, onA, onB) &&
                              IsBetween(onA, a1, a2) && IsBetween(onB, b1, b2);
    return isWithinBoth ? std::min(fromEnds, (onA - onB).GetLength()) : fromEnds;
}

BOOL GetXyzFootInTriangle(const CVector& p, const CVector& a, const CVector& b, const CVector& c,
                          CVector& foot) {
    const internal::Facet facet{a, b, c};
    const CVector normal = facet.AreaVector().Unit();
    const CVector ray = p.z == 0.0 ? CVector(0.0, 0.0, 1.0) : normal;
    // A null normal, from a triangle without area, fails the first test, as does an upright
    // triangle under a vertical ray.
    return ray.Dot(normal) != 0.0 && GetXyzMatchPlaneAndLine(a, normal, p, ray, foot) &&
           facet.Covers(foot);
}

}  // namespace kavrel
