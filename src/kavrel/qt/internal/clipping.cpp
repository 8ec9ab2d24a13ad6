/*
 * Cuts lines and polygons to a rectangle in doubles, one side of the frame after another. Each
 * side is a half-plane that can test a point and find where an edge crosses it; what one side
 * leaves is the input of the next. MayReach is a cheaper test on boxes that cuts nothing.
 */
#include "kavrel/qt/internal/clipping.h"

#include <algorithm>
#include <array>

namespace kavrel::internal {
namespace {

/// One side of a frame.
struct Side {
    double CDPoint::*axis;
    double limit;
    // 1 where larger coordinates lie inside, -1 where smaller ones do. For a right side at 100, x
    // = 120 gives (120 - 100) * -1 = -20 and fails; a point on the side holds.
    double inward;

    bool Holds(const CDPoint& p) const { return (p.*axis - limit) * inward >= 0.0; }

    // From the inner point, which is the more exact where the outer one is far away.
    CDPoint Crossing(const CDPoint& inner, const CDPoint& outer) const {
        // The inner point must hold and the outer one must not, which keeps the divisor from being
        // zero.
        CDPoint p = inner + (outer - inner) * ((limit - inner.*axis) / (outer.*axis - inner.*axis));
        // Set exactly, so that rounding can't leave the point just outside.
        p.*axis = limit;
        return p;
    }
};

std::array<Side, 4> SidesOf(const CDRect& frame) {
    return {{{&CDPoint::x, frame.left, 1.0},
             {&CDPoint::x, frame.right, -1.0},
             {&CDPoint::y, frame.top, 1.0},
             {&CDPoint::y, frame.bottom, -1.0}}};
}

bool AllFinite(const std::vector<CDPoint>& points) {
    return std::ranges::all_of(points, [](const CDPoint& p) { return IsFinite(p); });
}

}  // namespace

bool ClipLine(CDPoint& a, CDPoint& b, const CDRect& frame) {
    // The difference also catches finite ends so far apart that their distance overflows.
    if (!IsFinite(b - a)) return false;
    for (const Side& side : SidesOf(frame)) {
        // The ends may already have been moved by an earlier side, so a and b can be changed even
        // when the result is false.
        if (!side.Holds(a) && !side.Holds(b)) return false;
        if (!side.Holds(a)) a = side.Crossing(b, a);
        if (!side.Holds(b)) b = side.Crossing(a, b);
    }
    return true;
}

std::vector<CDPoint> ClipPolygon(std::vector<CDPoint> corners, const CDRect& frame) {
    if (!AllFinite(corners)) return {};
    for (const Side& side : SidesOf(frame)) {
        if (std::ranges::all_of(corners, [&](const CDPoint& p) { return side.Holds(p); })) continue;
        std::vector<CDPoint> kept;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const CDPoint& a = corners[i];
            const CDPoint& b = corners[(i + 1) % corners.size()];
            if (side.Holds(a)) kept.push_back(a);
            if (side.Holds(a) == side.Holds(b)) continue;
            // An edge that leaves adds its crossing after a; one that enters adds the crossing
            // alone, and b follows in the next round.
            kept.push_back(side.Holds(a) ? side.Crossing(a, b) : side.Crossing(b, a));
        }
        corners = std::move(kept);
    }
    // Checked again, since a difference of finite corners can overflow in Crossing.
    return AllFinite(corners) ? corners : std::vector<CDPoint>();
}

bool MayReach(const CDPoint& a, const CDPoint& b, double margin, const CDRect& frame) {
    return std::max(a.x, b.x) + margin >= frame.left &&
           std::min(a.x, b.x) - margin <= frame.right && std::max(a.y, b.y) + margin >= frame.top &&
           std::min(a.y, b.y) - margin <= frame.bottom;
}

}  // namespace kavrel::internal
