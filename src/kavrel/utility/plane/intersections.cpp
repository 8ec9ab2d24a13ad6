#include "kavrel/utility/plane/intersections.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "kavrel/utility/internal/triangle.h"
#include "kavrel/utility/plane/arcs.h"
#include "kavrel/utility/plane/internal/predicates.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

/// Lets a crossing lie a little beyond the ends of a segment. It bounds a product of two lengths,
/// so that it reaches less far beyond a longer segment.
constexpr double kSegmentSlack = 0.0001;

/// A crossing nearer to an end than this is that end, to four decimals.
constexpr double kEndDistance = 0.00005;

using Real = long double;

/// Whether a point of the line through a and b lies between them.
bool IsBetween(CDPoint p, CDPoint a, CDPoint b, double slack = 0.0) {
    return (a - p).Dot(b - p) <= slack;
}

/// Whether a point of the line through a and b lies between them or nearer than kEndDistance to
/// one of them.
bool NearSegment(CDPoint p, CDPoint a, CDPoint b) {
    return IsBetween(p, a, b) || (p - a).GetLength() < kEndDistance ||
           (p - b).GetLength() < kEndDistance;
}

/// A line through base along the exact offset from `from` to `to`.
struct Line {
    CDPoint base;
    CDPoint from;
    CDPoint to;
};

Line ThroughSegment(CDPoint p1, CDPoint p2) {
    return {p1, p1, p2};
}

Line ThroughPoint(CDPoint base, CDPoint vDir) {
    return {base, {}, vDir};
}

/// Whether p lies on the line, exactly.
bool Holds(const Line& line, CDPoint p) {
    return internal::OffsetCross(line.from, line.to, line.base, p) == 0;
}

/// How a line meets the line of a segment p1p2. first and second are the areas that the line's
/// direction spans with p1 and with p2 from its base, positive on its left, and across is
/// (p2 - p1) × that direction, which is first - second. Their signs are exact, so an end lies on
/// the line only when it lies there exactly; their sizes are nearly so. The lines cross at
/// p1 + (p2 - p1) · first / across.
struct Sides {
    Sides(CDPoint p1, CDPoint p2, const Line& line)
        : first(internal::OffsetCross(line.from, line.to, line.base, p1)),
          second(internal::OffsetCross(line.from, line.to, line.base, p2)),
          across(internal::OffsetCross(p1, p2, line.from, line.to)),
          stepX(Real{p2.x} - p1.x),
          stepY(Real{p2.y} - p1.y) {}

    /// The line runs along the segment.
    bool Along() const { return first == 0 && second == 0; }
    /// It crosses or touches the segment without running along it.
    bool Meets() const {
        return !Along() && !(first > 0 && second > 0) && !(first < 0 && second < 0);
    }
    /// (p1 - X)·(p2 - X) for the crossing X: how far X lies beyond the nearer end, times its
    /// distance from the other one; not above 0 where X lies on the segment.
    Real Beyond() const {
        return first * second / (across * across) * (stepX * stepX + stepY * stepY);
    }
    /// How far the crossing lies beyond the nearer end, measured along the segment.
    Real BeyondEnd() const {
        return std::fmin(std::fabs(first), std::fabs(second)) / std::fabs(across) *
               std::sqrt(stepX * stepX + stepY * stepY);
    }

    /// The crossing, where one end lies on the line; a point of the input is exact.
    const CDPoint* EndOnLine(const CDPoint& p1, const CDPoint& p2) const {
        if (across == 0) return nullptr;
        return first == 0 ? &p1 : second == 0 ? &p2 : nullptr;
    }
    /// The crossing from the sides, on the segment where the line meets it. It stays near the
    /// segment where the rounded crossing of nearly parallel lines strays along them.
    CDPoint Crossing(CDPoint p1) const {
        Real part = first / across;
        if (Meets()) part = std::clamp(part, Real{0}, Real{1});
        return {static_cast<double>(p1.x + stepX * part), static_cast<double>(p1.y + stepY * part)};
    }

    Real first;
    Real second;
    Real across;
    Real stepX;  // p2 - p1
    Real stepY;
};

/// The end that the segments p1p2 and p3p4 share, if any.
const CDPoint* SharedEnd(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                         const CDPoint& p4) {
    if (p1 == p3 || p1 == p4) return &p1;
    if (p2 == p3 || p2 == p4) return &p2;
    return nullptr;
}

/// The result of a segment that meets or misses, with the crossing of the lines in xyMatch: an end
/// of the input where that is it, else where the segment meets the crossing from the sides, which
/// the rounded crossing of nearly parallel lines misses by millimetres, else the rounded crossing
/// that the lines gave, if any.
int Settle(bool meets, int found, const CDPoint* exact, CDPoint crossing, CDPoint& xyMatch) {
    if (exact && (found || meets)) {
        xyMatch = *exact;
    } else if (meets) {
        xyMatch = crossing;
    }
    return meets;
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
    if (vDir1.IsNull() && vDir2.IsNull()) return 0;
    if (vDir1.IsNull()) return Holds(ThroughPoint(p2, vDir2), p1) ? Found(p1, xyMatch) : 0;
    if (vDir2.IsNull()) return Holds(ThroughPoint(p1, vDir1), p2) ? Found(p2, xyMatch) : 0;

    // Both cross products are nearly exact, so lines that nearly run on cross where they do, and
    // only lines that are exactly parallel miss.
    const Real sine = internal::OffsetCross({}, vDir1, {}, vDir2);
    if (sine == 0) return 0;
    const Real along = internal::OffsetCross(p1, p2, {}, vDir2) / sine;
    return Found(
        {static_cast<double>(p1.x + vDir1.x * along), static_cast<double>(p1.y + vDir1.y * along)},
        xyMatch);
}

// The ends decide, by exact sides, whether the segments cross or touch. Only where they don't does
// the slack let the crossing of their lines lie a little beyond the ends, measured along each
// segment rather than by the rounded crossing, which can stray far where the segments run nearly
// on.
int GetXyMatchSegAndSeg(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, CDPoint& xyMatch) {
    if (!IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3) || !IsFinite(p4)) return 0;
    if (const CDPoint* shared = SharedEnd(p1, p2, p3, p4)) {
        xyMatch = *shared;
        return 1;
    }
    // A segment of length 0 is its point.
    if (p1 == p2 && p3 == p4) return 0;
    if (p1 == p2 || p3 == p4) {
        const bool firstIsPoint = p1 == p2;
        const CDPoint point = firstIsPoint ? p1 : p3;
        const CDPoint from = firstIsPoint ? p3 : p1;
        const CDPoint to = firstIsPoint ? p4 : p2;
        if (!Holds(ThroughSegment(from, to), point)) return 0;
        xyMatch = point;
        return IsBetween(point, from, to, kSegmentSlack);
    }

    const int found = GetXyMatchLineAndLine(p1, (p2 - p1).Unit(), p3, (p4 - p3).Unit(), xyMatch);
    const Sides firstEnds(p1, p2, ThroughSegment(p3, p4));
    const Sides secondEnds(p3, p4, ThroughSegment(p1, p2));
    if (firstEnds.Along()) return 0;
    const auto reaches = [](const Sides& ends) {
        return ends.Meets() || ends.Beyond() <= kSegmentSlack;
    };
    const CDPoint* exact = firstEnds.EndOnLine(p1, p2);
    if (!exact) exact = secondEnds.EndOnLine(p3, p4);
    return Settle(reaches(firstEnds) && reaches(secondEnds), found, exact, firstEnds.Crossing(p1),
                  xyMatch);
}

int GetXyMatchSegAndLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir, CDPoint& xyMatch) {
    if (!IsFinite(p1) || !IsFinite(p2) || !IsFinite(pLine) || !IsFinite(vDir)) return 0;
    if (p1 == pLine) {
        xyMatch = p1;
        return 1;
    }
    const Line line = ThroughPoint(pLine, vDir);
    const Line segment = ThroughSegment(p1, p2);
    // A segment of length 0 is its point, and a line of a null direction its point.
    if (p1 == p2) {
        if (vDir.IsNull() || !Holds(line, p1)) return 0;
        xyMatch = p1;
        return 1;
    }
    if (vDir.IsNull()) {
        if (!Holds(segment, pLine)) return 0;
        xyMatch = pLine;
        return NearSegment(pLine, p1, p2);
    }

    const int found = GetXyMatchLineAndLine(p1, (p2 - p1).Unit(), pLine, vDir, xyMatch);
    const Sides ends(p1, p2, line);
    if (ends.Along()) return 0;
    const CDPoint* exact = ends.EndOnLine(p1, p2);
    if (!exact && ends.across != 0 && Holds(segment, pLine)) exact = &pLine;
    return Settle(ends.Meets() || ends.BeyondEnd() < kEndDistance, found, exact, ends.Crossing(p1),
                  xyMatch);
}

// The crossing lies at pLine + s · vDir with s = ((p1 - pLine) × (p2 - p1)) / (vDir × (p2 - p1)),
// whose sign is exact where the rounded crossing of nearly parallel lines could stray to either
// side.
BOOL GetXyMatchSegAndHalfLine(CDPoint p1, CDPoint p2, CDPoint pLine, CDPoint vDir,
                              CDPoint& xyMatch) {
    if (!GetXyMatchSegAndLine(p1, p2, pLine, vDir, xyMatch)) return FALSE;
    if (p1 == p2) return vDir.Dot(xyMatch - pLine) <= 0.0;
    return !(internal::OffsetCross(pLine, p1, p1, p2) * internal::OffsetCross({}, vDir, p1, p2) >
             0);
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

namespace {

/// The crossings of a line and an arc. An end of the arc that lies on the line exactly takes the
/// place of the crossing nearest to it, so that a line through the end that two arcs share meets
/// one of them even where their circles, rounded, pass the end on either side.
int MatchLineAndArc(CDPoint p, CDPoint vDir, double radius, const Arc& arc,
                    std::initializer_list<CDPoint> ends, CDPoint& xy1, CDPoint& xy2) {
    int found = GetXyMatchLineAndCircle(p, vDir, arc.centre, radius, xy1, xy2);
    bool snapped[2] = {false, false};
    for (const CDPoint& end : ends) {
        if (vDir.IsNull() || !Holds(ThroughPoint(p, vDir), end)) continue;
        CDPoint* points[2] = {&xy1, &xy2};
        int nearest = -1;
        for (int i = 0; i < found; ++i) {
            if (snapped[i]) continue;
            if (nearest < 0 ||
                (*points[i] - end).GetLength() < (*points[nearest] - end).GetLength()) {
                nearest = i;
            }
        }
        if (nearest < 0 && found < 2) nearest = found++;
        if (nearest < 0) continue;
        *points[nearest] = end;
        snapped[nearest] = true;
    }
    if (found == 2 && (snapped[0] || snapped[1]) && vDir.Dot(xy2 - xy1) > 0.0) std::swap(xy1, xy2);
    const int count = KeepIf(found, xy1, xy2, [&](CDPoint point) { return arc.Holds(point); });
    if (count == 1) xy2 = CDPoint();
    return count;
}

}  // namespace

int GetXyMatchLineAndArc(CDPoint p, CDPoint vDir, CDPoint xyCenter, double dR, double dAngStart,
                         double dAngEnd, CDPoint& xy1, CDPoint& xy2) {
    return MatchLineAndArc(p, vDir, dR, Arc{xyCenter, dAngStart, dAngEnd}, {}, xy1, xy2);
}

int GetXyMatchLineAndArc3Point(CDPoint p, CDPoint vDir, CDPoint pArc1, CDPoint pArc2, CDPoint pArc3,
                               CDPoint& xy1, CDPoint& xy2) {
    const CDPoint centre = GetXyCenterBy3Point(pArc1, pArc2, pArc3);
    const CDPoint start = pArc1 - centre;
    const Arc arc{centre, start.GetAngleRadian(), (pArc3 - centre).GetAngleRadian()};
    return MatchLineAndArc(p, vDir, start.GetLength(), arc, {pArc1, pArc3}, xy1, xy2);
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
