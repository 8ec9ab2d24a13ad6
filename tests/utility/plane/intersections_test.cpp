#include "kavrel/utility/plane/intersections.h"

#include <cmath>
#include <optional>
#include <random>
#include <type_traits>

#include <gmock/gmock.h>

#include "support/geometry.h"

namespace kavrel {
namespace {

/// What an out-parameter holds until it is written.
constexpr CDPoint kUnset(-77, -77);

struct Met {
    int count;
    CDPoint first = kUnset;
    CDPoint second = kUnset;
};

template <class Function, class... Args>
Met Meet(Function function, Args... args) {
    Met met{0};
    if constexpr (std::is_invocable_v<Function, Args..., CDPoint&>) {
        met.count = function(args..., met.first);
    } else {
        met.count = function(args..., met.first, met.second);
    }
    return met;
}

auto Gives(int count, CDPoint first = kUnset, CDPoint second = kUnset) {
    return testing::FieldsAre(count, IsNear(first, 1e-12), IsNear(second, 1e-12));
}

using P = CDPoint;

TEST(Intersections, TwoLines) {
    const auto meet = [](P p1, P v1, P p2, P v2) {
        return Meet(GetXyMatchLineAndLine, p1, v1, p2, v2);
    };
    EXPECT_THAT(meet({1, 1}, {2, 1}, {5, 9}, {0, 7}), Gives(1, {5, 3}));
    EXPECT_THAT(meet({0, 0}, {1, 0}, {4, 0}, {2, 0}), Gives(0));
    EXPECT_THAT(meet({3, 3}, {1, 0}, {3, 3}, {1, 0}), Gives(1, {3, 3}));
    EXPECT_THAT(meet({2, 0}, {0, 0}, {0, 0}, {1, 0}), Gives(1, {2, 0}));
    EXPECT_THAT(meet({0, 0}, {1, 0}, {2, 0}, {0, 0}), Gives(1, {2, 0}));
    EXPECT_THAT(meet({2, 1}, {0, 0}, {0, 0}, {1, 0}), Gives(0));
    EXPECT_THAT(meet({2, 0}, {0, 0}, {0, 0}, {0, 0}), Gives(0));
    EXPECT_THAT(meet({NAN, 0}, {1, 0}, {0, 0}, {0, 1}), Gives(0));
}

TEST(Intersections, SegmentsReachALittleBeyondTheirEnds) {
    const auto bySegment = [](double x) {
        return Meet(GetXyMatchSegAndSeg, P(), P(10, 0), P(x, -5), P(x, 5));
    };
    EXPECT_THAT(bySegment(10.000009), Gives(1, {10.000009, 0}));
    EXPECT_THAT(bySegment(10.00002), Gives(0, {10.00002, 0}));
    EXPECT_THAT(Meet(GetXyMatchSegAndSeg, P(), P(10, 0), P(5, 1), P(5, 5)), Gives(0, {5, 0}));

    const auto byLine = [](double x) {
        return Meet(GetXyMatchSegAndLine, P(), P(10, 0), P(x, -3), P(0, 1));
    };
    EXPECT_THAT(byLine(10.00004), Gives(1, {10.00004, 0}));
    EXPECT_THAT(byLine(-0.00004), Gives(1, {-0.00004, 0}));
    EXPECT_THAT(byLine(10.0001), Gives(0, {10.0001, 0}));
}

/// Exact sides and crossings of segments whose coordinates are whole multiples of 1/1024.
struct ExactSegments {
    using Wide = __int128;
    static constexpr double kGrid = 1024.0;

    static Wide Scaled(double d) { return static_cast<Wide>(d * kGrid); }
    static int Side(P a, P b, P c) {
        const Wide area = (Scaled(b.x) - Scaled(a.x)) * (Scaled(c.y) - Scaled(a.y)) -
                          (Scaled(b.y) - Scaled(a.y)) * (Scaled(c.x) - Scaled(a.x));
        return (area > 0) - (area < 0);
    }
    /// Whether the segments cross or touch; nothing for segments along one line.
    static std::optional<bool> Meet(P p1, P p2, P p3, P p4) {
        const int s3 = Side(p1, p2, p3), s4 = Side(p1, p2, p4);
        const int s1 = Side(p3, p4, p1), s2 = Side(p3, p4, p2);
        if ((s3 == 0 && s4 == 0) || (s1 == 0 && s2 == 0)) return std::nullopt;
        return s3 * s4 <= 0 && s1 * s2 <= 0;
    }
    /// How far the crossing of the lines lies beyond the ends of p1p2, as (p1 - X)·(p2 - X),
    /// in long double.
    static long double Beyond(P p1, P p2, P p3, P p4) {
        using L = long double;
        const L dx1 = L(p2.x) - p1.x, dy1 = L(p2.y) - p1.y;
        const L dx2 = L(p4.x) - p3.x, dy2 = L(p4.y) - p3.y;
        const L t = ((L(p3.x) - p1.x) * dy2 - (L(p3.y) - p1.y) * dx2) / (dx1 * dy2 - dy1 * dx2);
        const L x = p1.x + t * dx1, y = p1.y + t * dy1;
        return (p1.x - x) * (p2.x - x) + (p1.y - y) * (p2.y - y);
    }
};

TEST(Intersections, LongSegmentsMeetWhereTheyExactlyDo) {
    // Sharing an end, the crossing of these rounds to a point beyond it.
    CDPoint match;
    const P end(500.25, 250.5);
    EXPECT_EQ(GetXyMatchSegAndSeg({-764341.93728448846, -643967.18723769102}, end,
                                  {-970457.91514959058, 239499.82921398242}, end, match),
              1);
    EXPECT_EQ(match, end);

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto onGrid = [](double d) {
        return std::round(d * ExactSegments::kGrid) / ExactSegments::kGrid;
    };
    for (const double origin : {0.0, 1e9}) {
        const auto anyPoint = [&](P near, double reach) {
            return P(onGrid(near.x + unit(random) * reach), onGrid(near.y + unit(random) * reach));
        };
        for (int i = 0; i < 20000; ++i) {
            // Segments of some 1 km; every fourth shares an end, the others cross, touch or just
            // miss near an end.
            const P centre = anyPoint({origin, origin}, 1e6);
            const P p1 = anyPoint(centre, 1e6);
            const P p2 = anyPoint(centre, 1e6);
            const long dx = std::lround(unit(random) * 1000), dy = std::lround(unit(random) * 1000);
            const P step(dx, dy);
            const double along = std::floor(1e6 / (step.GetLength() + 1.0));
            P p3, p4;
            switch (i % 4) {
                case 0:
                    p3 = anyPoint(centre, 1e6);
                    p4 = p2;
                    break;
                case 1:
                    p3 = p2 + step * along;
                    p4 = p2 - step * std::floor(unit(random) * along);
                    break;
                case 2:
                    p3 = anyPoint(p1 + (p2 - p1) * std::fabs(unit(random)), 0.0);
                    p4 = anyPoint(p3, 1e6);
                    break;
                default:
                    p3 = anyPoint(p2, 1e6);
                    p4 = anyPoint(p2, 0.01);
                    break;
            }
            // The line through p1 and p2 meets the segment p3p4 where these are on its two sides.
            const int side3 = ExactSegments::Side(p1, p2, p3);
            const int side4 = ExactSegments::Side(p1, p2, p4);
            if (side3 * side4 <= 0 && (side3 != 0 || side4 != 0)) {
                ASSERT_EQ(GetXyMatchSegAndLine(p3, p4, p1, p2 - p1, match), 1) << i;
            }
            const std::optional<bool> exact = ExactSegments::Meet(p1, p2, p3, p4);
            if (!exact) continue;
            const int found = GetXyMatchSegAndSeg(p1, p2, p3, p4, match);
            if (*exact) {
                ASSERT_EQ(found, 1) << i;
            } else if (ExactSegments::Beyond(p1, p2, p3, p4) > 2e-4 ||
                       ExactSegments::Beyond(p3, p4, p1, p2) > 2e-4) {
                ASSERT_EQ(found, 0) << i;
            }
        }

        // A line through an end at a shallow angle meets the segment there.
        for (int i = 0; i < 2000; ++i) {
            const P p1 = anyPoint({origin, origin}, 1e6);
            const P p2 = anyPoint(p1, 1e6);
            const P vDir = p2 - p1 + P(std::lround(unit(random) * 100), 1.0);
            ASSERT_EQ(GetXyMatchSegAndLine(p1, p2, p2 - vDir * 3.0, vDir, match), 1) << i;
        }

        // A segment through a vertex of a polyline crosses it there.
        for (int i = 0; i < 2000; ++i) {
            const P vertex = anyPoint({origin, origin}, 1e6);
            const P polyline[] = {anyPoint(vertex, 1e6), vertex, anyPoint(vertex, 1e6)};
            const P step(std::lround(unit(random) * 1000) | 1, std::lround(unit(random) * 1000));
            const double along = std::floor(1e6 / step.GetLength()) + 1.0;
            const P p1 = vertex - step * along;
            if (ExactSegments::Side(polyline[0], vertex, p1) == 0 ||
                ExactSegments::Side(vertex, polyline[2], p1) == 0) {
                continue;
            }
            ASSERT_TRUE(GetXyMatchSegAndPolyline(p1, vertex + step * along, polyline, 3, match));
            EXPECT_THAT(match, IsNear(vertex, 1e-6));
        }
    }
}

TEST(Intersections, AHalfLineLooksBackward) {
    EXPECT_EQ(Meet(GetXyMatchSegAndHalfLine, P(0, -1), P(0, 1), P(1, 0), P(1, 0)).count, TRUE);
    EXPECT_EQ(Meet(GetXyMatchSegAndHalfLine, P(0, -1), P(0, 1), P(1, 0), P(-1, 0)).count, FALSE);
}

TEST(Intersections, APolylineGivesTheCrossingNearestToTheEnd) {
    const P zigzag[] = {{0, -1}, {2, 1}, {4, -1}, {6, 1}};
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(), P(4, 0), zigzag, 4), Gives(1, {3, 0}));
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(9, 0), P(), zigzag, 4), Gives(1, {1, 0}));
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(1, 0), P(1, 0), zigzag, 4), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchPolylineAndSeg, P(1, 0), P(1, 0), zigzag, 4), Gives(1, {1, 0}));
}

TEST(Intersections, DistancesCountFromTheCrossing) {
    Met met{0};
    met.count = GetXyByDistFromMatch({0, 0}, {1, 0}, {5, 9}, {5, 8}, met.first, met.second, 2, 3);
    EXPECT_THAT(met, Gives(1, {3, 0}, {5, 3}));
}

TEST(Intersections, ALineAndACircle) {
    const auto meet = [](double y, P direction) {
        return Meet(GetXyMatchLineAndCircle, P(-20, y), direction, P(), 5.0);
    };
    EXPECT_THAT(meet(3, {2, 0}), Gives(2, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-3, {-2, 0}), Gives(2, {-4, -3}, {4, -3}));
    EXPECT_THAT(meet(5, {2, 0}), Gives(1, {0, 5}, {}));
    EXPECT_THAT(meet(-6, {2, 0}), Gives(0));
    EXPECT_THAT(meet(3, {}), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchLineAndCircle, P(1, -7), P(-4, 3), P(), 5.0),
                Gives(1, {-3, -4}, {}));
    EXPECT_THAT(Meet(GetXyMatchSegAndCircle, P(-20, 3), P(0, 3), P(), 5.0),
                Gives(1, {-4, 3}, {-4, 3}));
}

TEST(Intersections, ASegmentAndAnArc) {
    const auto meet = [](double from, double to, double start, double end) {
        return Meet(GetXyMatchSegAndArc, P(from, 3), P(to, 3), P(), 5.0, start, end);
    };
    EXPECT_THAT(meet(-20, 20, 0, 3), Gives(2, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-20, 20, 0, 1), Gives(1, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-20, 20, 1, 3), Gives(1, {-4, 3}, {-4, 3}));
    EXPECT_THAT(meet(0, 20, 0, 3), Gives(1, {4, 3}, {}));
    EXPECT_THAT(meet(-20, 0, 0, 1), Gives(0, {}, {-4, 3}));
    EXPECT_THAT(meet(4, 4, 0, 3), Gives(0));
}

TEST(Intersections, ALineAndAnArcThatAlwaysRunsCounterClockwise) {
    const auto meet = [](P from, P via, P to) {
        return Meet(GetXyMatchLineAndArc3Point, P(-20, 3), P(1, 0), from, via, to);
    };
    EXPECT_THAT(meet({5, 0}, {3, 4}, {0, 5}), Gives(1, {4, 3}, {}));
    EXPECT_THAT(meet({0, 5}, {3, 4}, {5, 0}), Gives(1, {-4, 3}, {}));
    EXPECT_THAT(meet({-5, 0}, {0, -5}, {5, 0}), Gives(0, {4, 3}, {-4, 3}));
}

TEST(Intersections, TwoCircles) {
    const auto meet = [](P centre, double radius) {
        return Meet(GetXyMatchCircleAndCircle, P(), 15.0, centre, radius);
    };
    EXPECT_THAT(meet({0, 25}, 20), Gives(2, {-12, 9}, {12, 9}));
    EXPECT_THAT(meet({20, 0}, 5), Gives(1, {15, 0}, {15, 0}));
    EXPECT_THAT(meet({5, 0}, 20), Gives(1, {-15, 0}, {-15, 0}));
    EXPECT_THAT(meet({21, 0}, 5), Gives(0));
    EXPECT_THAT(meet({2, 0}, 1), Gives(0));
    EXPECT_THAT(meet({}, 15), Gives(0));
}

TEST(Intersections, TwoArcs) {
    const auto meet = [](double end1, double start2) {
        return Meet(GetXyMatchArcAndArcByAngle, P(), 5.0, -1.0, end1, P(8, 0), 5.0, start2, 4.0);
    };
    EXPECT_THAT(meet(1, 2), Gives(2, {4, 3}, {4, -3}));
    EXPECT_THAT(meet(0, 2), Gives(1, {4, -3}, {}));
    EXPECT_THAT(meet(1, 3), Gives(1, {4, -3}, {}));
}

}  // namespace
}  // namespace kavrel
