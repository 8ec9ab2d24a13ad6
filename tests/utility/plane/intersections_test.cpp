#include "kavrel/utility/plane/intersections.h"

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
