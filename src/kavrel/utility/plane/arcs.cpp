#include "kavrel/utility/plane/arcs.h"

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
    GetXyMatchLineAndLine(b / 2.0, b.Rotate90(), (b + c) / 2.0, (c - b).Rotate90(), centre);
    return p1 + centre;
}

double GetArcLengthByCenter(CDPoint p1, CDPoint pCenter, CDPoint p2) {
    return (p1 - pCenter).GetLength() * std::fabs(GetAngleBy3Point(p1, pCenter, p2));
}

double GetArcLengthBy3Point(CDPoint p1, CDPoint p2, CDPoint p3) {
    return GetArcLengthByCenter(p1, GetXyCenterBy3Point(p1, p2, p3), p3);
}

CDPoint GetArcAngleByDirection(double dAng1, double dAng2, long nDir) {
    if (nDir >= 0) return {NormalizeDegree(dAng1 - 90.0), NormalizeDegree(dAng2 - dAng1)};
    return {NormalizeDegree(dAng2 + 90.0), NormalizeDegree(dAng1 - dAng2)};
}

}  // namespace kavrel
