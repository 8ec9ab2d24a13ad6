/*
 * Checks plane offsets and polygon functions on small figures whose results can be worked out by
 * hand. Points and HullOf turn the library's arrays into vectors for the matchers, and ArePoints
 * compares them by position, so the starting vertex matters as well as the shape. Several
 * functions change the array they are given, and some tests call them again on the result, so the
 * order of those calls is part of the test.
 */
#include "kavrel/utility/plane/polygons.h"

#include <algorithm>
#include <random>

#include <gmock/gmock.h>

#include "kavrel/utility/plane/offsets.h"

#include "support/geometry.h"

namespace kavrel {
namespace {

auto ArePoints(std::initializer_list<CDPoint> expected) {
    std::vector<testing::Matcher<CDPoint>> matchers;
    for (const CDPoint& point : expected) matchers.push_back(IsNear(point, 1e-9));
    return testing::ElementsAreArray(matchers);
}

std::vector<CDPoint> Points(const CDPointArray& array) {
    return {array.begin(), array.end()};
}

std::vector<CDPoint> HullOf(const CDPointArray& points) {
    CDPointArray hull;
    GetConvexHull(&points, &hull);
    return Points(hull);
}

TEST(Offsets, TheFilletCentreIsAsFarFromBothLegs) {
    const CDPoint vertex(2.1e8, 9.7e8);
    const CDPoint entry = GetAngVecByRadian(0.4);
    // The path arrives along entry and leaves along exit, so turn is its change of heading. The
    // values run from a near reversal (-3.1) to no turn at all.
    for (const double turn : {-3.1, -1.0, -1e-9, 0.0, 1e-5, 2.0}) {
        const CDPoint exit = GetAngVecByRadian(0.4 + turn);
        const CDPoint from = vertex - entry * 1e7;
        const CDPoint to = vertex + exit * 2e7;
        const CDPoint mitre = GetXyCenterOfFillet(vertex, from, to, 5e5) - vertex;
        // A positive cross product with the heading means that the centre lies to the right of the
        // path, whichever way it turns.
        EXPECT_NEAR(mitre.Cross(entry), 5e5, 1e-4);
        EXPECT_NEAR(mitre.Cross(exit), 5e5, 1e-4);
        // The sign of the radius doesn't matter here. At -3.1 the length is 5e5 · tan(1.55), about
        // 2.4e7, longer than either leg and not cut to fit.
        EXPECT_NEAR(GetTangentLengthOfFillet(vertex, from, to, -5e5),
                    5e5 * std::fabs(std::tan(turn / 2)), 1e-5);
    }
}

TEST(Offsets, APathWithoutACorner) {
    // With one leg empty the other alone gives the heading: towards +x the right-hand side is -y,
    // hence (1, -1).
    EXPECT_EQ(GetXyCenterOfFillet({1, 1}, {1, 1}, {5, 1}, 2), CDPoint(1, -1));
    EXPECT_EQ(GetXyCenterOfFillet({1, 1}, {5, 1}, {1, 1}, 2), CDPoint(1, 3));
    // Both neighbours lie on one ray from the vertex, so the path turns straight back and the
    // vertex itself is returned.
    EXPECT_EQ(GetXyCenterOfFillet({1, 1}, {2, 4}, {8, 22}, 2), CDPoint(1, 1));
    EXPECT_EQ(GetTangentLengthOfFillet({1, 1}, {2, 4}, {8, 22}, 2), 0.0);
    EXPECT_EQ(GetTangentLengthOfFillet({1, 1}, {1, 1}, {5, 1}, 2), 0.0);
    EXPECT_EQ(GetXyInnerOffsetVertex({1, 1}, {0, 1}, {5, 1}, 2, 3), CDPoint(1, 1));
}

TEST(Offsets, CornersAndSegments) {
    CDPointArray found{{}, {}, {}};
    EXPECT_EQ(GetXyTangentPointsOfFillet({}, {10, 0}, {0, 10}, 1, found[0], found[1], found[2]), 2);
    EXPECT_THAT(Points(found), ArePoints({{1, 1}, {0, 1}, {1, 0}}));
    // The first distance, 1, is kept from the leg to (10, 0) and the second from the leg to (0,
    // 10); the sign of -2 has no effect.
    EXPECT_EQ(GetXyInnerOffsetVertex({}, {10, 0}, {0, 10}, 1, -2), CDPoint(2, 1));
    EXPECT_EQ(GetXyInnerOffsetVertex({}, {0, 10}, {10, 0}, 1, 2), CDPoint(1, 2));

    CDPointArray segment{{0, 0}, {3, 4}};
    OffsetSegment(segment[0], segment[1], 5);
    EXPECT_THAT(Points(segment), ArePoints({{4, -3}, {7, 1}}));
}

TEST(Offsets, APolygonGrowsInEitherOrderAndTellsWhenItFolds) {
    CDPointArray square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(OffsetPolygon(&square, 1));
    std::reverse(square.begin(), square.end());
    EXPECT_FALSE(OffsetPolygon(&square, 1));
    EXPECT_THAT(Points(square), ArePoints({{-2, 3}, {3, 3}, {3, -2}, {-2, -2}}));
    // Two steps of 1 have made the side 5. Moving both edges in by 3 would leave 5 - 6 = -1, so
    // the square folds.
    EXPECT_TRUE(OffsetPolygon(&square, -3));

    // The two loops have opposite signs and a total area of 0, so neither direction is outward and
    // the vertex stays where it was.
    CDPointArray eight{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_FALSE(OffsetPolygon(&eight, 1));
    EXPECT_EQ(eight[1], CDPoint(1, 1));
}

TEST(Offsets, APolylineKeepsItsCornersOnly) {
    const CDPointArray line{{0, 0}, {2, 0}, {4, 0}, {4, 0}, {4, 3}, {4, 3}};
    EXPECT_THAT(Points(GetOffsetPolyline(&line, 1, {-1, -1})),
                ArePoints({{-1, -1}, {5, -1}, {5, 3}}));
    const CDPointArray point{{1, 1}};
    EXPECT_TRUE(GetOffsetPolyline(&point, 1, {}).IsEmpty());
    // However many times one point is given, only its ends remain: the first moves by vStart, the
    // last has no direction to move along.
    for (const int count : {2, 3, 5}) {
        CDPointArray same;
        for (int i = 0; i < count; ++i) same.Add({1, 1});
        EXPECT_THAT(Points(GetOffsetPolyline(&same, 2, {0, 1})), ArePoints({{1, 3}, {1, 1}}))
            << count;
    }
}

TEST(Polygons, RemovingConcaveVerticesLeavesTheHullFromAnyStart) {
    const std::vector<CDPoint> outline{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {6, 5}, {4, 7}, {0, 10}};
    for (std::size_t start = 0; start < outline.size(); ++start) {
        CDPointArray polygon;
        for (std::size_t i = 0; i < outline.size(); ++i)
            polygon.Add(outline[(start + i) % outline.size()]);
        // (4, 7) is convex between (6, 5) and (0, 10) and becomes concave only once (6, 5) is
        // gone, so testing each vertex once against its first neighbours isn't enough.
        RemoveConcaveVertex(&polygon);
        EXPECT_THAT(Points(polygon),
                    testing::UnorderedElementsAre(CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10),
                                                  CDPoint(0, 10)));
        EXPECT_EQ(GetPolygonDirection(&polygon), 1);
    }
}

TEST(Polygons, TheHullEndsWithTheFirstLowestPoint) {
    EXPECT_THAT(HullOf({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}),
                ArePoints({{2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    // (1, 0) is the first of the lowest points, so it ends the hull even though it lies on the
    // straight edge from (0, 0) to (2, 0).
    EXPECT_THAT(HullOf({{1, 0}, {0, 0}, {2, 0}, {1, 1}}),
                ArePoints({{2, 0}, {1, 1}, {0, 0}, {1, 0}}));
    EXPECT_THAT(HullOf({{0, 0}, {-3, 1}, {-1, 2}}), ArePoints({{-1, 2}, {-3, 1}, {0, 0}}));
    EXPECT_THAT(HullOf({{1, 1}, {3, 3}, {0, 0}, {3, 3}, {NAN, 0}}), ArePoints({{3, 3}, {0, 0}}));
    EXPECT_THAT(HullOf({{1, 1}, {1, 1}}), ArePoints({{1, 1}}));
    EXPECT_THAT(HullOf({}), testing::IsEmpty());
}

TEST(Polygons, TheHullOfGridPointsWithRepeatsHoldsThemAll) {
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        CDPointArray points;
        for (int i = 0; i < 12; ++i) points.Add({2e8 + random() % 5, 9e8 + random() % 5});
        const std::vector<CDPoint> hull = HullOf(points);
        EXPECT_THAT(hull, testing::IsSubsetOf(Points(points)));
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const CDPoint edge = hull[(i + 1) % hull.size()] - hull[i];
            // The coordinates are whole numbers, so the differences and products are exact and
            // need no tolerance.
            for (const CDPoint& point : points) EXPECT_GE(edge.Cross(point - hull[i]), 0.0);
        }
    }
}

TEST(Polygons, TheRectangleAlongADirection) {
    CDPointArray box{{1, 0}, {5, 0}, {5, 2}, {1, 2}};
    std::vector<CDPoint> values;
    // Seen along (0, 1), types 0 to 3 give the corners, 4 the extent along (2) and across (4), and
    // 5 the direction; 6 gives a null point.
    for (int type = 0; type <= 6; ++type)
        values.push_back(GetRectOfPolygon(&box, TRUE, type, FALSE, {0, 1}));
    EXPECT_THAT(values, ArePoints({{5, 0}, {1, 0}, {5, 2}, {1, 2}, {2, 4}, {0, 1}, {0, 0}}));

    CDPointArray single{{3, 4}};
    EXPECT_EQ(GetRectOfPolygon(&single, FALSE, kRectFrontLeft, FALSE, {}), CDPoint(3, 4));
    EXPECT_EQ(GetRectOfPolygon(&single, FALSE, kRectFrontLeft, TRUE, {}), CDPoint(3, 4));
}

TEST(Polygons, TheSmallestRectangleOfAStripLiesAlongIt) {
    const CDPoint turn = GetAngVecByRadian(0.5);
    CDPointArray strip{{0, 0}, {0, 2}, {3, 0.5}, {3, 1.5}, {8, 0}, {8, 2}};
    for (CDPoint& point : strip) point = point.Rotate(turn);
    EXPECT_THAT(GetRectOfPolygon(&strip, FALSE, kRectDirection, FALSE, {}), IsNear(turn, 1e-12));
    EXPECT_THAT(GetRectOfPolygon(&strip, FALSE, kRectSize, TRUE, {1, 0}),
                IsNear(CDPoint(8, 2), 1e-12));
    // The calls above have cut the array itself to its four outer corners, dropping the two points
    // at the waist.
    EXPECT_EQ(strip.GetSize(), 4);
    // The direction given decides which side counts as along: near (1, 0) it is the long one, near
    // (0, 1) the short one.
    EXPECT_THAT(GetRectOfPolygon(&strip, TRUE, kRectSize, TRUE, {0, 1}),
                IsNear(CDPoint(2, 8), 1e-12));
}

}  // namespace
}  // namespace kavrel
