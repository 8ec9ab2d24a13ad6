/*
 * Computes centres, lengths, areas and bounds of circular arcs from values alone, with no state
 * between calls. The arc lengths and the segment area rest on the signed angle that
 * GetAngleBy3Point gives at the centre; only GetArcLengthByCenterRadius passes its sign on.
 */
#include "kavrel/utility/plane/arcs.h"

#include <algorithm>

#include "kavrel/utility/internal/triangle.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {

CDPoint GetXyCenterBy3Point(CDPoint p1, CDPoint p2, CDPoint p3) {
    // The bisectors are met relative to p1, where their base points aren't rounded to the coarse
    // steps of a map coordinate, and aren't normalised, so that parallel ones stay parallel.
    const CDPoint b = p2 - p1;
    const CDPoint c = p3 - p1;
    CDPoint centre;
    // These are the bisectors of p1-p2 and p2-p3. For b = (2, 0) and c = (0, 2) they pass through
    // (1, 0) and (1, 1) and meet at (1, 1).
    GetXyMatchLineAndLine(b / 2.0, b.Rotate90(), (b + c) / 2.0, (c - b).Rotate90(), centre);
    return p1 + centre;
}

CDPoint GetXyCenterByChordHeight(CDPoint p1, CDPoint p2, double dHeight) {
    const CDPoint chord = p2 - p1;
    const double depth = internal::CentreBelowChord(chord.GetLength(), dHeight);
    // From (0, 0) to (10, 0) with height 2 the centre is (5, -5.25). A height above half the chord
    // makes depth negative, which puts the centre on the bulging side.
    return (p1 + p2) / 2.0 + chord.Unit().RotateInv90() * depth;
}

double GetArcHeightByChord(CDPoint p1, CDPoint p2, double dR) {
    return internal::Sagitta(dR, (p2 - p1).GetLength() / 2.0);
}

double GetArcLengthByCenter(CDPoint p1, CDPoint pCenter, CDPoint p2) {
    return (p1 - pCenter).GetLength() * std::fabs(GetAngleBy3Point(p1, pCenter, p2));
}

double GetArcLengthBy3Point(CDPoint p1, CDPoint p2, CDPoint p3) {
    return GetArcLengthByCenter(p1, GetXyCenterBy3Point(p1, p2, p3), p3);
}

double GetArcLengthByCenterRadius(CDPoint p1, CDPoint pCenter, CDPoint p2, double dR) {
    return dR * GetAngleBy3Point(p1, pCenter, p2);
}

double GetAreaOfCircularSegment(CDPoint p1, CDPoint pCenter, CDPoint p2, double dR) {
    const double angle = GetAngleBy3Point(p1, pCenter, p2);
    // The sector less its triangle. Both change sign with the angle, so the absolute value serves
    // either direction.
    return dR * dR * std::fabs(angle - std::sin(angle)) / 2.0;
}

double GetArcLengthByAbscissa(double d1, double d2, double dR) {
    if (std::fabs(d1) > dR || std::fabs(d2) > dR) return 0.0;
    const auto above = [&](double x) { return CDPoint(x, internal::OtherLeg(dR, x)); };
    return dR * std::fabs(GetAngleBy3Point(above(d1), {}, above(d2)));
}

CDRect GetRectOfArc(CDPoint xyCenter, double dR, double dAngStart, double dSweep) {
    // A clockwise arc is taken from its other end: start 30° with sweep -60° becomes 330° to 390°.
    const double start = NormalizeAngle(dAngStart + std::min(dSweep, 0.0), TRUE);
    const double end = start + std::fabs(dSweep);
    const CDPoint first = xyCenter + GetAngVecByRadian(start) * dR;
    CDRect rect(first, first);
    const auto include = [&](CDPoint direction) {
        const CDPoint p = xyCenter + direction * dR;
        rect = CDRect({std::min(rect.left, p.x), std::max(rect.top, p.y)},
                      {std::max(rect.right, p.x), std::min(rect.bottom, p.y)});
    };

    include(GetAngVecByRadian(end));
    CDPoint axis(1.0, 0.0);
    // The end may lie past a full turn, so the axes are tried over two turns; 330° to 390° takes
    // in the one at 360°.
    for (int quarter = 0; quarter < 8; ++quarter, axis = axis.Rotate90()) {
        const double angle = quarter * kPi / 2.0;
        if (start <= angle && angle <= end) include(axis);
    }
    return rect;
}

CDPoint GetArcAngleByDirection(double dAng1, double dAng2, long nDir) {
    if (nDir >= 0) return {NormalizeDegree(dAng1 - 90.0), NormalizeDegree(dAng2 - dAng1)};
    // A right curve is drawn backwards from its end: directions 90 and 0 give start 90 and sweep
    // 90.
    return {NormalizeDegree(dAng2 + 90.0), NormalizeDegree(dAng1 - dAng2)};
}

}  // namespace kavrel
