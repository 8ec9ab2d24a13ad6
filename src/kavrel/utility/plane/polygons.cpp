#include "kavrel/utility/plane/polygons.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "kavrel/utility/internal/ring.h"
#include "kavrel/utility/internal/strip.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using internal::RingAt;
using internal::RingEdge;

/// The sine of a turn that is too slight to make a corner.
constexpr double kStraightSine = 1e-10;

/// The extremes of a point set along and across a unit direction, measured from its first point.
struct Bounds {
    CDPoint least;
    CDPoint most;

    CDPoint Size() const { return most - least; }
};

Bounds BoundsAlong(const CDPointArray& points, CDPoint direction) {
    Bounds bounds;
    for (const CDPoint& point : points) {
        const CDPoint p = (point - points[0]).RotateInv(direction);
        bounds.least = {std::min(bounds.least.x, p.x), std::min(bounds.least.y, p.y)};
        bounds.most = {std::max(bounds.most.x, p.x), std::max(bounds.most.y, p.y)};
    }
    return bounds;
}

/// wanted, or for (0, 0) the direction from the first point to another.
CDPoint DirectionOr(CDPoint wanted, const CDPointArray& points, int toward) {
    if (!wanted.IsNull()) return wanted;
    const CDPoint chord = (RingAt(points, toward) - points[0]).Unit();
    return chord.IsNull() ? CDPoint(1.0, 0.0) : chord;
}

/// The smallest rectangle has a side along an edge of the convex outline.
CDPoint SmallestRectDirection(const CDPointArray& outline, CDPoint preferred) {
    const auto likeness = [&](CDPoint direction) { return std::fabs(direction.Dot(preferred)); };
    CDPoint best = preferred;
    double leastArea = std::numeric_limits<double>::infinity();
    for (int i = 0; i < outline.GetSize(); ++i) {
        CDPoint side = RingEdge(outline, i).Unit();
        if (side.IsNull()) continue;
        if (likeness(side.Rotate90()) > likeness(side)) side = side.Rotate90();

        const CDPoint size = BoundsAlong(outline, side).Size();
        const double area = size.x * size.y;
        if (area < leastArea || (area == leastArea && likeness(side) > likeness(best))) {
            best = side;
            leastArea = area;
        }
    }
    return best;
}

/// Appends the corners on the right of a sorted run of points, all but the last.
void AppendHullSide(std::vector<CDPoint>& hull, auto first, auto last) {
    const std::size_t start = hull.size();
    for (; first != last; ++first) {
        while (hull.size() >= start + 2 &&
               GetDirectionBy3Point(hull[hull.size() - 2], hull.back(), *first) < 0) {
            hull.pop_back();
        }
        hull.push_back(*first);
    }
    hull.pop_back();
}

/// Counter-clockwise from the leftmost of the lowest points, by Andrew's monotone chain.
std::vector<CDPoint> HullCorners(std::vector<CDPoint> points) {
    std::sort(points.begin(), points.end(),
              [](CDPoint a, CDPoint b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;

    std::vector<CDPoint> hull;
    AppendHullSide(hull, points.begin(), points.end());
    AppendHullSide(hull, points.rbegin(), points.rend());
    return hull;
}

}  // namespace

int GetPolygonDirection(const CDPointArray* pPolygon) {
    double turned = 0.0;
    for (int i = 0; i < pPolygon->GetSize(); ++i) {
        turned += GetAngleBy3Point(RingEdge(*pPolygon, i - 1), {}, RingEdge(*pPolygon, i));
    }
    const int turns = Truncate(Round(turned / kTwoPi, 0));
    return turns == 1 || turns == -1 ? turns : 0;
}

void RemoveConcaveVertex(CDPointArray* pPolygon) {
    const int direction = GetPolygonDirection(pPolygon);
    if (direction == 0) return;

    // A removal changes the turn on both sides of it, so the walk steps back, and ends only after
    // a whole round without one.
    CDPointArray& ring = *pPolygon;
    for (int i = 0, kept = 0; kept < ring.GetSize() && ring.GetSize() > 3;) {
        const double sine = RingEdge(ring, i - 1).Unit().Cross(RingEdge(ring, i).Unit());
        if (sine * direction > kStraightSine) {
            ++kept;
            i = (i + 1) % ring.GetSize();
        } else {
            ring.RemoveAt(i);
            kept = 0;
            i = (i > 0 ? i : ring.GetSize()) - 1;
        }
    }
}

CDPoint GetRectOfPolygon(CDPointArray* pPoints, BOOL bPolygon, int nType, BOOL bMinArea,
                         CDPoint vDir) {
    CDPointArray& points = *pPoints;
    if (points.IsEmpty()) return {};
    if (bMinArea) {
        if (!bPolygon) internal::StripToOutline(points);
        RemoveConcaveVertex(pPoints);
        vDir = SmallestRectDirection(points, DirectionOr(vDir, points, 1));
    } else {
        vDir = DirectionOr(vDir, points, bPolygon ? 1 : points.GetSize() - 2);
    }

    const Bounds bounds = BoundsAlong(points, vDir.Unit());
    const auto corner = [&](CDPoint along, CDPoint across) {
        return points[0] + CDPoint(along.x, across.y).Rotate(vDir.Unit());
    };
    switch (nType) {
        case kRectRearRight:
            return corner(bounds.least, bounds.least);
        case kRectRearLeft:
            return corner(bounds.least, bounds.most);
        case kRectFrontRight:
            return corner(bounds.most, bounds.least);
        case kRectFrontLeft:
            return corner(bounds.most, bounds.most);
        case kRectSize:
            return bounds.Size();
        case kRectDirection:
            return vDir;
        default:
            return {};
    }
}

void GetConvexHull(const CDPointArray* pPoints, CDPointArray* pHull) {
    std::vector<CDPoint> points(pPoints->begin(), pPoints->end());
    std::erase_if(points, [](CDPoint p) { return !IsFinite(p); });
    if (points.empty()) return;
    const CDPoint lowest = *std::min_element(points.begin(), points.end(),
                                             [](CDPoint a, CDPoint b) { return a.y < b.y; });

    std::vector<CDPoint> hull = HullCorners(std::move(points));
    auto last = std::find(hull.begin(), hull.end(), lowest);
    if (last == hull.end()) last = hull.insert(hull.begin() + 1, lowest);  // in the bottom edge
    std::rotate(hull.begin(), last + 1, hull.end());
    for (const CDPoint& corner : hull) pHull->Add(corner);
}

}  // namespace kavrel
