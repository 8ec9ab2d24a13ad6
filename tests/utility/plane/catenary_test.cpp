/*
 * Compares the arch functions with the closed forms of a true catenary, then tries flat arches and
 * arguments that would keep a stepwise walk from ending. Positions along the arch are given as x
 * measured from the crown, negative on one side. The shared constants describe one arch, placed
 * far from the origin so that rounding of large coordinates takes part.
 */
#include "kavrel/utility/plane/catenary.h"

#include <gmock/gmock.h>

#include "support/geometry.h"

namespace kavrel {
namespace {

constexpr CDPoint kCrown(2.1e8, 5e4);

// With the rise a·(m - 1) and m = cosh(span / 2a), the arch is the true catenary of parameter a.
constexpr double kParameter = 8000.0;
constexpr double kSpan = 20000.0;
// cosh(1.25) is about 1.88842, which makes the rise about 7107.4.
const double kCoefficient = std::cosh(kSpan / 2 / kParameter);
const double kRise = kParameter * (kCoefficient - 1.0);

// Odd in x, so the difference of two values is the length between them even across the crown.
double LengthFromCrown(double x) {
    return kParameter * std::sinh(x / kParameter);
}

TEST(Catenary, FollowsTheClosedForms) {
    EXPECT_EQ(GetXyCatenary(kSpan, kRise, kCoefficient, kCrown, 0), kCrown);
    EXPECT_NEAR(GetCatenaryHeight(kSpan, kRise, kCoefficient, -kSpan / 2), -kRise, 1e-5);
    // The slope at x is -sinh(x / a), and 4000 / 8000 gives the 0.5.
    EXPECT_THAT(GetCatenaryDirection(kSpan, kRise, kCoefficient, kCrown, 4000),
                IsNear(CDPoint(1, -std::sinh(0.5)).Unit(), 1e-8));

    const double length = LengthFromCrown(9003) - LengthFromCrown(-2001);
    EXPECT_NEAR(GetCatenaryLength(kSpan, kRise, kCoefficient, kCrown, -2001, 9003), length, 0.001);
    EXPECT_NEAR(GetXByCatenaryLength(kSpan, kRise, kCoefficient, kCrown, -2001, length), 9003,
                0.001);
    EXPECT_NEAR(GetXByCatenaryLength(kSpan, kRise, kCoefficient, kCrown, 9003, -length), -2001,
                0.001);
    for (const double x : {-9003.0, 9003.0}) {
        EXPECT_NEAR(GetXByCatenaryLength(kSpan, kRise, kCoefficient, kCrown, x, 0), x, 1e-6);
    }
}

TEST(Catenary, ALineGetsItsNearestCrossing) {
    CDPoint match;
    const auto meet = [&](CDPoint fromCrown, CDPoint direction, double range) {
        return GetXyMatchCatenaryAndLine(kSpan, kRise, kCoefficient, kCrown, kCrown + fromCrown,
                                         direction, match, 300, range);
    };
    // The upright line meets the arch at the crown. The argument 300 lifts the arch, so the match
    // lies that far above kCrown.
    ASSERT_EQ(meet({0, -9}, {0, 1}, 1), 1);
    EXPECT_THAT(match, IsNear(kCrown + CDPoint(0, 300), 1e-6));

    // On a chord's end, so that one side is met twice.
    const double level = 300 + GetCatenaryHeight(kSpan, kRise, kCoefficient, 6000);
    // The level line crosses the arch at -6000 and 6000. Starting one unit to a side makes that
    // crossing the nearer one, 5999 away against 6001.
    for (const double side : {-1.0, 1.0}) {
        ASSERT_EQ(meet({side, level}, {1, 0}, 1), 1);
        EXPECT_THAT(match, IsNear(kCrown + CDPoint(6000 * side, level), 1e-6));
    }
    EXPECT_EQ(meet({0, level}, {1, 0}, 0.5), 0);
}

TEST(Catenary, IsFlatWithoutASpanOrACoefficientAboveOne) {
    for (const CDPoint arch :
         {CDPoint(kSpan, 1), CDPoint(kSpan, 0.5), CDPoint(0, 2), CDPoint(kSpan, NAN)}) {
        EXPECT_EQ(GetCatenaryHeight(arch.x, kRise, arch.y, 700), 0.0);
        // A flat arch is as long as its extent in x: 1005 + 1000.
        EXPECT_EQ(GetCatenaryLength(arch.x, kRise, arch.y, kCrown, -1000, 1005), 2005.0);
    }
}

TEST(Catenary, EveryWalkEnds) {
    EXPECT_NEAR(GetCatenaryLength(kSpan, kRise, 1, kCrown, 0, 1e18), 1e18, 1e9);
    EXPECT_EQ(GetCatenaryLength(kSpan, kRise, 2, kCrown, 0, INFINITY), 0.0);
    // Doubles near 1e30 lie about 1.4e14 apart, so adding 100 does not move x and a walk that
    // waits for progress would not end.
    EXPECT_EQ(GetXByCatenaryLength(kSpan, kRise, 1, kCrown, 1e30, 100), 1e30);
    EXPECT_EQ(GetXByCatenaryLength(kSpan, kRise, 2, kCrown, 5, NAN), 5.0);
    CDPoint match;
    EXPECT_EQ(GetXyMatchCatenaryAndLine(kSpan, kRise, 2, kCrown, {}, {0, 1}, match, 0, NAN), 0);
}

}  // namespace
}  // namespace kavrel
