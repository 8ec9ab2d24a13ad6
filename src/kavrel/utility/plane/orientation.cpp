#include "kavrel/utility/plane/orientation.h"

namespace kavrel {

double GetAngleBy3Point(const CDPoint& p1, const CDPoint& pVertex, const CDPoint& p2) {
    CDPoint turn = (p1 - pVertex).BetweenAngle(p2 - pVertex);
    if (!(turn.y < 0.0)) return turn.GetAngleRadian();

    // Taking 2π off the counter-clockwise angle would cost a small angle most of its digits.
    turn.Conjugate();
    const double clockwise = turn.GetAngleRadian();
    return clockwise < kPi ? -clockwise : kPi;
}

BOOL IsAngleBetween(double dAngle, double dAngStart, double dAngEnd) {
    const CDPoint start = GetAngVecByRadian(dAngStart);
    const auto fromStart = [&](double angle) {
        return start.BetweenAngle(GetAngVecByRadian(angle)).GetAngleRadian();
    };
    return fromStart(dAngle) <= fromStart(dAngEnd);
}

}  // namespace kavrel
