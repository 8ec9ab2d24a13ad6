#include "kavrel/utility/plane/orientation.h"

#include <algorithm>
#include <cmath>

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

// The angles are taken into one turn without rounding, and the sweeps from the start measured by
// their differences, which keep their order: an angle at an end, or a unit in the last place inside
// it, lies on the arc, and of two arcs that share an end every angle lies on one of them. Angle
// vectors would round either way.
BOOL IsAngleBetween(double dAngle, double dAngStart, double dAngEnd) {
    const auto inTurn = [](double angle) {
        const double rest = std::fmod(angle, kTwoPi);
        return rest < 0.0 ? rest + kTwoPi : rest;
    };
    const double start = inTurn(dAngStart);
    const auto fromStart = [&](double angle) {
        const double sweep = inTurn(angle) - start;
        return sweep < 0.0 ? sweep + kTwoPi : sweep;
    };
    double sweep = fromStart(dAngEnd);
    // Ends whole turns apart bound the whole circle.
    if (sweep == 0.0 && dAngEnd != dAngStart) sweep = kTwoPi;
    return fromStart(dAngle) <= sweep;
}

BOOL IsInsideQuad(const CVector* pCorner, CDPoint p) {
    // A point or a corner that is no number, or lies at no finite place, has no side.
    if (!IsFinite(p)) return FALSE;
    for (int i = 0; i < 4; ++i) {
        if (!IsFinite(CDPoint(pCorner[i].x, pCorner[i].y))) return FALSE;
    }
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
