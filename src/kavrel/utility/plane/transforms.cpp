#include "kavrel/utility/plane/transforms.h"

#include "kavrel/utility/rounding.h"

namespace kavrel {

CDPoint GetXyMirror(CDPoint p1, CDPoint p2, CDPoint p) {
    const CDPoint along = (p2 - p1).Unit();
    const CDPoint toFoot = along * (p - p1).Dot(along) - (p - p1);
    return p + toFoot * 2.0;
}

double GetAngleMirror(CDPoint p1, CDPoint p2, double dAngle) {
    const CDPoint along = (p2 - p1).Unit();
    return NormalizeDegree(
        along.Rotate(GetAngVecByRadian(dAngle).BetweenAngle(along)).GetAngleDegree());
}

CDPoint GetXyExtendOfSegment(CDPoint p1, CDPoint p2, BOOL bStart, double dExt) {
    return GetXyExtendOfSegmentSide(p1, p2, bStart, dExt, TRUE, 0.0);
}

CDPoint GetXyExtendOfSegmentSide(CDPoint p1, CDPoint p2, BOOL bStart, double dExt, BOOL bLeft,
                                 double dSide) {
    const CDPoint shift(bStart ? -dExt : dExt, bLeft ? dSide : -dSide);
    return (bStart ? p1 : p2) + shift.Rotate((p2 - p1).Unit());
}

CDPoint GetXyExtendOfSegmentBySide(CDPoint p1, CDPoint p2, double dExtStart, double dExtEnd,
                                   double dSide, BOOL bStart, BOOL bLeft) {
    return GetXyExtendOfSegmentSide(p1, p2, bStart, bStart ? dExtStart : dExtEnd, bLeft, dSide);
}

}  // namespace kavrel
