#include "kavrel/utility/plane/orientation.h"

#include <algorithm>

#include "kavrel/utility/plane/internal/predicates.h"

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

BOOL IsInsideQuad(const CVector* pCorner, CDPoint p) {
    bool inside = false;
    for (int i = 0; i < 4; ++i) {
        const CDPoint corner = pCorner[i];
        const CDPoint next = pCorner[(i + 1) % 4];
        const CDPoint from = corner - p;
        const CDPoint to = next - p;
        // The side is exact, so that p lies on an edge only where it lies there exactly.
        const int turn = internal::Orientation(corner, next, p);
        if (turn == 0 && from.Dot(to) <= 0.0) return TRUE;

        // Crossings of the ray toward +x. A corner on the ray counts as below it, so that only one
        // of its edges crosses.
        const bool rises = to.y > 0.0;
        if ((from.y > 0.0) != rises && (turn > 0) == rises) inside = !inside;
    }
    return inside;
}

CDPoint GetAngleOfVector(CVector vDir) {
    return {ToDegree(GetAngleBy3Point({1.0, 0.0}, {}, vDir)),
            ToDegree(std::asin(std::clamp(vDir.z, -1.0, 1.0)))};
}

}  // namespace kavrel
