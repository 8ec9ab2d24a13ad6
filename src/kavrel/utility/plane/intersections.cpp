#include "kavrel/utility/plane/intersections.h"

#include <cmath>
#include <limits>

#include "kavrel/utility/internal/triangle.h"
#include "kavrel/utility/plane/arcs.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

/// Lets a crossing lie a little beyond the ends of a segment. It bounds a product of two lengths,
/// so that it reaches less far beyond a longer segment.
constexpr double kSegmentSlack = 0.0001;

/// The rounding of a side test, relative to the sum of its two products: the known bound of
/// (b - a) × (c - a) evaluated in doubles from exact points.
constexpr double kSideRounding = (3.0 + 16.0 * std::numeric_limits<double>::epsilon() / 2.0) *
                                 std::numeric_limits<double>::epsilon() / 2.0;

/// A crossing nearer to an end than this is that end, to four decimals.
constexpr double kEndDistance = 0.00005;

/// Whether a point of the line through a and b lies between them.
bool IsBetween(CDPoint p, CDPoint a, CDPoint b, double slack = 0.0) {
    return (a - p).Dot(b - p) <= slack;
}

/// The side of the line through base along vDir on which p lies: +1 left, -1 right, and 0 where
/// rounding could hide the sign, that is where p lies on the line or within rounding of it.
int SideOf(CDPoint base, CDPoint vDir, CDPoint p) {
    const double left = vDir.x * (p.y - base.y);
    const double right = vDir.y * (p.x - base.x);
    const double area = left - right;
    if (!(std::fabs(area) > kSideRounding * (std::fabs(left) + std::fabs(right)))) return 0;
    return area > 0.0 ? 1 : -1;
}

/// Whether a and b lie on the two sides of the line or one of them on it, the line not running
/// along both.
bool Straddle(CDPoint base, CDPoint vDir, CDPoint a, CDPoint b) {
    const int sideA = SideOf(base, vDir, a);
    const int sideB = SideOf(base, vDir, b);
    return sideA * sideB <= 0 && (sideA != 0 || sideB != 0);
}

/// Whether the segments cross or touch, decided by sides rather than by their rounded crossing;
/// false for segments along one line.
bool Touch(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4) {
    return Straddle(p1, p2 - p1, p3, p4) && Straddle(p3, p4 - p3, p1, p2);
}

/// The end that the segments p1p2 and p3p4 share, if any.
const CDPoint* SharedEnd(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                         const CDPoint& p4) {
    if (p1 == p3 || p1 == p4) return &p1;
    if (p2 == p3 || p2 == p4) return &p2;
    return nullptr;
}

struct Arc {
    CDPoint centre;
    double start;
    double end;

    /// For a point of its circle.
    bool Holds(CDPoint p) const {
        return IsAngleBetween((p - centre).GetAngleRadian(), start, end);
    }
};

/// Counts those of the found points that pass the test, and brings a single one into the first.
int KeepIf(int found, CDPoint& first, const CDPoint& second, auto passes) {
    const bool keepsFirst = found >= 1 && passes(first);
    const bool keepsSecond = found == 2 && passes(second);
    if (keepsSecond && !keepsFirst) first = second;
    return int{keepsFirst} + int{keepsSecond};
}

int Found(CDPoint point, CDPoint& match) {
    if (!IsFinite(point)) return 0;
    match = point;
    return 1;
}

}  // namespace

int GetXyMatchLineAndLine(CDPoint p1, CDPoint vDir1, CDPoint p2, CDPoint vDir2, CDPoint& xyMatch) {
    if (p1 == p2) return Found(p1, xyMatch);
    const CDPoint apart = p2 - p1;
    if (vDir1.IsNull() && vDir2.IsNull()) return 0;
    if (vDir1.IsNull()) return vDir2.Cross(apart) == 0.0 ? Found(p1, xyMatch) : 0;
    if (vDir2.IsNull()) return vDir1.Cross(apart) == 0.0 ? Found(p2, xyMatch) : 0;

    const double sine = vDir1.Cross(vDir2);
    return sine != 0.0 ? Found(p1 + vDir1 * (apart.Cross(vDir2) / sine), xyMatch) : 0;
}

// The rounded crossing of long segments can fall beyond an end that they share, or beyond the
// vertex that a segment passes through, by more than any fixed slack; the sides of the ends see it.
int GetXyMatchSegAndSeg(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, CDPoint& xyMatch) {
    if (!GetXyMatchLineAndLine(p1, (p2 - p1).Unit(), p3, (p4 - p3).Unit(), xyMatch)) return 0;
    if (const CDPoint* shared = SharedEnd(p1, p2, p3, p4)) {
        xyMatch = *shared;
        return 1;
    }
    return (IsBetween(xyMatch, p1, p2, kSegmentSlack) &&
            IsBetween(xyMatch, p3, p4, kSegmentSlack)) ||
           Touch(p1, p2, p3, p4);
}

int GetXyMatchSegAndLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir, CDPoint& xyMatch) {
    if (!GetXyMatchLineAndLine(p1, (p2 - p1).Unit(), pLine, vDir, xyMatch)) return 0;
    return IsBetween(xyMatch, p1, p2) || (xyMatch - p1).GetLength() < kEndDistance ||
           (xyMatch - p2).GetLength() < kEndDistance || Straddle(pLine, vDir, p1, p2);
}

BOOL GetXyMatchSegAndHalfLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir,
                              CDPoint& xyMatch) {
    return GetXyMatchSegAndLine(p1, p2, pLine, vDir, xyMatch) && vDir.Dot(xyMatch - pLine) <= 0.0;
}

BOOL GetXyMatchPolylineAndSeg(CDPoint p1, CDPoint p2, const CDPoint* pPoints, int nCount,
                              CDPoint& xyMatch) {
    bool found = false;
    for (int i = 1; i < nCount; ++i) {
        CDPoint crossing;
        if (!GetXyMatchSegAndSeg(p1, p2, pPoints[i - 1], pPoints[i], crossing)) continue;
        if (!found || (crossing - p2).GetLength() < (xyMatch - p2).GetLength()) xyMatch = crossing;
        found = true;
    }
    return found;
}

BOOL GetXyMatchSegAndPolyline(CDPoint p1, CDPoint p2, const CDPoint* pPoints, int nCount,
                              CDPoint& xyMatch) {
    return p1 != p2 && GetXyMatchPolylineAndSeg(p1, p2, pPoints, nCount, xyMatch);
}

BOOL GetXyByDistFromMatch(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, CDPoint& xy1,
                          CDPoint& xy2, double dDist1, double dDist2) {
    const CDPoint back1 = (p1 - p2).Unit();
    const CDPoint back2 = (p3 - p4).Unit();
    CDPoint crossing;
    if (!GetXyMatchLineAndLine(p1, back1, p3, back2, crossing)) return FALSE;
    xy1 = crossing + back1 * dDist1;
    xy2 = crossing + back2 * dDist2;
    return TRUE;
}

int GetXyMatchLineAndCircle(CDPoint p, CDPoint vDir, CDPoint xyCenter, double dR, CDPoint& xy1,
                            CDPoint& xy2) {
    const CDPoint along = vDir.Unit();
    const double toFoot = (xyCenter - p).Dot(along);
    // Measured to the foot, which for a tangent in round numbers is the touching point exactly. A
    // cross product with the rounded direction would often miss the circle or cut it.
    const double distance = (p + along * toFoot - xyCenter).GetLength();
    if (along.IsNull() || !(distance <= dR)) return 0;

    const double halfChord = internal::OtherLeg(dR, distance);
    xy1 = p + along * (toFoot + halfChord);
    xy2 = halfChord == 0.0 ? CDPoint() : p + along * (toFoot - halfChord);
    return halfChord == 0.0 ? 1 : 2;
}

int GetXyMatchSegAndCircle(CDPoint p1, CDPoint p2, CDPoint xyCenter, double dR, CDPoint& xy1,
                           CDPoint& xy2) {
    const int found = GetXyMatchLineAndCircle(p1, p2 - p1, xyCenter, dR, xy1, xy2);
    return KeepIf(found, xy1, xy2, [&](CDPoint p) { return IsBetween(p, p1, p2); });
}

int GetXyMatchSegAndArc(CDPoint p1, CDPoint p2, CDPoint xyCenter, double dR, double dAngStart,
                        double dAngEnd, CDPoint& xy1, CDPoint& xy2) {
    const int found = GetXyMatchLineAndCircle(p1, p2 - p1, xyCenter, dR, xy1, xy2);
    if (found == 0) return 0;

    const Arc arc{xyCenter, dAngStart, dAngEnd};
    const int count =
        KeepIf(found, xy1, xy2, [&](CDPoint p) { return IsBetween(p, p1, p2) && arc.Holds(p); });
    if (!IsBetween(xy1, p1, p2)) xy1 = CDPoint();
    if (!IsBetween(xy2, p1, p2)) xy2 = CDPoint();
    return count;
}

int GetXyMatchLineAndArc(CDPoint p, CDPoint vDir, CDPoint xyCenter, double dR, double dAngStart,
                         double dAngEnd, CDPoint& xy1, CDPoint& xy2) {
    const int found = GetXyMatchLineAndCircle(p, vDir, xyCenter, dR, xy1, xy2);
    const Arc arc{xyCenter, dAngStart, dAngEnd};
    const int count = KeepIf(found, xy1, xy2, [&](CDPoint point) { return arc.Holds(point); });
    if (count == 1) xy2 = CDPoint();
    return count;
}

int GetXyMatchLineAndArc3Point(CDPoint p, CDPoint vDir, CDPoint pArc1, CDPoint pArc2, CDPoint pArc3,
                               CDPoint& xy1, CDPoint& xy2) {
    const CDPoint centre = GetXyCenterBy3Point(pArc1, pArc2, pArc3);
    const CDPoint start = pArc1 - centre;
    return GetXyMatchLineAndArc(p, vDir, centre, start.GetLength(), start.GetAngleRadian(),
                                (pArc3 - centre).GetAngleRadian(), xy1, xy2);
}

int GetXyMatchCircleAndCircle(CDPoint xyCenter1, double dR1, CDPoint xyCenter2, double dR2,
                              CDPoint& xy1, CDPoint& xy2) {
    const CDPoint apart = xyCenter2 - xyCenter1;
    const double distance = apart.GetLength();
    if (distance == 0.0) return 0;
    const double toChord = ((dR1 - dR2) * (dR1 + dR2) + distance * distance) / (2.0 * distance);
    if (!(std::fabs(toChord) <= dR1)) return 0;

    const double halfChord = internal::OtherLeg(dR1, toChord);
    xy1 = xyCenter1 + CDPoint(toChord, halfChord).Rotate(apart.Unit());
    xy2 = xyCenter1 + CDPoint(toChord, -halfChord).Rotate(apart.Unit());
    return halfChord == 0.0 ? 1 : 2;
}

int GetXyMatchArcAndArcByAngle(CDPoint xyCenter1, double dR1, double dAngStart1, double dAngEnd1,
                               CDPoint xyCenter2, double dR2, double dAngStart2, double dAngEnd2,
                               CDPoint& xy1, CDPoint& xy2) {
    const int found = GetXyMatchCircleAndCircle(xyCenter1, dR1, xyCenter2, dR2, xy1, xy2);
    const Arc arc1{xyCenter1, dAngStart1, dAngEnd1};
    const Arc arc2{xyCenter2, dAngStart2, dAngEnd2};
    const int count =
        KeepIf(found, xy1, xy2, [&](CDPoint p) { return arc1.Holds(p) && arc2.Holds(p); });
    if (count == 1) xy2 = CDPoint();
    return count;
}

}  // namespace kavrel
