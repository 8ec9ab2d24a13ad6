#include "kavrel/utility/plane/tangents.h"

#include "kavrel/utility/internal/triangle.h"

namespace kavrel {

int GetXyTangentOfCircle(CDPoint p, CDPoint xyCenter, double dR, CDPoint& xy1, CDPoint& xy2) {
    const CDPoint toPoint = p - xyCenter;
    const double distance = toPoint.GetLength();
    const double radius = std::fabs(dR);
    if (!(distance >= radius)) return 0;

    // The angle at the centre between p and a touching point.
    const CDPoint spread = CDPoint(radius, internal::OtherLeg(distance, radius)) / distance;
    xy1 = xyCenter + toPoint.Unit().RotateInv(spread) * radius;
    xy2 = xyCenter + toPoint.Unit().Rotate(spread) * radius;
    return radius * spread.y == 0.0 ? 1 : 2;
}

BOOL GetXyInnerTangentOfCircles(CDPoint xyCenter1, double dR1, CDPoint xyCenter2, double dR2,
                                CDPoint& xy1a, CDPoint& xy1b, CDPoint& xy2a, CDPoint& xy2b) {
    const CDPoint crossing = xyCenter1 + (xyCenter2 - xyCenter1) * dR1 / (dR1 + dR2);
    const int onFirst = GetXyTangentOfCircle(crossing, xyCenter1, dR1, xy1a, xy1b);
    const int onSecond = GetXyTangentOfCircle(crossing, xyCenter2, dR2, xy2a, xy2b);
    return onFirst == 2 && onSecond == 2;
}

}  // namespace kavrel
