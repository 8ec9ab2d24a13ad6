/*
 * Checks a triangulated net against geometry worked out from its points alone, so a test needs no
 * expected net. IsDelaunay builds the hull, compares the triangle count with it, then walks the
 * triangles and returns at the first failure with a message naming it. The other helpers reduce
 * maps to plain ids or values in key order.
 */
#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/utility/plane/internal/predicates.h"

namespace kavrel::test {

using Triangles = std::map<int, std::array<int, 3>>;

inline Triangles TrianglesOf(const std::map<int, simplex2>& records) {
    Triangles triangles;
    for (const auto& [id, triangle] : records) triangles[id] = internal::PointIds(triangle);
    return triangles;
}

template <class Key>
std::vector<int> Values(const std::map<Key, int>& map) {
    std::vector<int> values;
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

/// The convex hull, counter-clockwise, with the points on its edges.
inline std::vector<CDPoint> Hull(std::vector<CDPoint> places) {
    std::ranges::sort(places, internal::Precedes);
    std::vector<CDPoint> hull;
    for (int half = 0; half < 2; ++half) {
        const std::size_t start = hull.size();
        for (const CDPoint& p : places) {
            // Only a clockwise turn drops the middle point, so points along a straight edge stay,
            // as the triangle count needs. The bound start + 2 keeps the second pass from removing
            // points of the first.
            while (hull.size() >= start + 2 &&
                   internal::Orientation(hull.end()[-2], hull.back(), p) < 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // The last point of a pass is also the first of the next, or of the whole hull, and must
        // appear once.
        hull.pop_back();
        std::ranges::reverse(places);
    }
    return hull;
}

/// By brute force: the number of triangles, their total area, no overlap, and empty circles.
inline testing::AssertionResult IsDelaunay(const SimCom& tin) {
    std::vector<CDPoint> places;
    for (const auto& [id, point] : tin.GetPointMap()) places.push_back(internal::PlaceOf(point));
    const std::vector<CDPoint> hull = Hull(places);
    // Euler's formula: a square with one more point on an edge has 5 places, all on the hull, and
    // 3 triangles: 3 + 5 + 2 = 2 * 5.
    if (tin.GetTriangleMap().size() + hull.size() + 2 != 2 * places.size()) {
        return testing::AssertionFailure()
               << tin.GetTriangleMap().size() << " triangles for " << places.size() << " points, "
               << hull.size() << " on the hull";
    }
    double hullArea = 0.0;
    for (std::size_t i = 2; i < hull.size(); ++i) {
        hullArea += (hull[i - 1] - hull[0]).Cross(hull[i] - hull[0]);
    }

    double area = 0.0;
    std::set<std::pair<int, int>> edges;
    for (auto [id, ids] : TrianglesOf(tin.GetTriangleMap())) {
        const auto at = [&tin](int point) {
            return internal::PlaceOf(tin.GetPointMap().at(point));
        };
        const int turn = internal::Orientation(at(ids[0]), at(ids[1]), at(ids[2]));
        // Swaps in a copy, so the net keeps its corner order. From here on the corners run
        // counter-clockwise.
        if (turn < 0) std::swap(ids[0], ids[1]);
        const CDPoint a = at(ids[0]), b = at(ids[1]), c = at(ids[2]);
        area += (b - a).Cross(c - a);
        for (int i = 0; i < 3; ++i) {
            // Neighbours run along a shared edge in opposite directions, so the same directed edge
            // twice means two triangles on one side of it.
            if (turn != 0 && edges.emplace(ids[i], ids[(i + 1) % 3]).second) continue;
            return testing::AssertionFailure() << "triangle " << id << " is flat or overlaps";
        }
        for (const CDPoint& p : places) {
            if (p == a || p == b || p == c || !internal::InCircle(a, b, c, p)) continue;
            return testing::AssertionFailure()
                   << "the circle of triangle " << id << " holds a point";
        }
    }
    // Both sums are twice the area, so the factor cancels. The tolerance grows with the hull, as
    // rounding does.
    if (std::fabs(area - hullArea) > 1e-9 * hullArea) {
        return testing::AssertionFailure() << "the area is " << area / hullArea << " of the hull's";
    }
    return testing::AssertionSuccess();
}

}  // namespace kavrel::test
