#pragma once

#include "kavrel/utility/point.h"

namespace kavrel {

/// xy turned counter-clockwise about xyCenter. An angle vector that is not of unit length also
/// scales the distance from the centre.
constexpr CDPoint GetXyRotate(CDPoint xyCenter, CDPoint xy, CDPoint vAngle) {
    return xyCenter + (xy - xyCenter).Rotate(vAngle);
}

inline CDPoint GetXyRotateRadian(CDPoint xyCenter, CDPoint xy, double dRadian) {
    return GetXyRotate(xyCenter, xy, GetAngVecByRadian(dRadian));
}

/// The image of p in the line through p1 and p2; in the point p1 when they are equal.
CDPoint GetXyMirror(CDPoint p1, CDPoint p2, CDPoint p);

/// The image of the direction dAngle (radians) in that line, in degrees in [0, 360).
double GetAngleMirror(CDPoint p1, CDPoint p2, double dAngle);

/// The point dExt before p1 (bStart) or beyond p2; that end itself for a segment of length 0.
CDPoint GetXyExtendOfSegment(CDPoint p1, CDPoint p2, BOOL bStart, double dExt);

/// That point, moved by dSide to the left or the right of the direction from p1 to p2.
CDPoint GetXyExtendOfSegmentSide(CDPoint p1, CDPoint p2, BOOL bStart, double dExt, BOOL bLeft,
                                 double dSide);

/// The same with an extension for each end.
CDPoint GetXyExtendOfSegmentBySide(CDPoint p1, CDPoint p2, double dExtStart, double dExtEnd,
                                   double dSide, BOOL bStart, BOOL bLeft);

}  // namespace kavrel
