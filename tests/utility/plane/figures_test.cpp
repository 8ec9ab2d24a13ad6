/*
 * Checks the plane geometry helpers against hand-worked figures, sampled curves and two
 * independent references: exact arithmetic for points in a quad, and numerical integration for the
 * clothoid. Many cases sit where rounding decides, on edges, at arc ends, at large coordinates or
 * where a method changes. Random cases use fixed seeds, so a failure can be repeated. The looped
 * quad and arc tests count their misses and compare the total with zero once.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "kavrel/utility/plane/arcs.h"
#include "kavrel/utility/plane/curves.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/plane/tangents.h"
#include "kavrel/utility/plane/transforms.h"
#include "kavrel/utility/vector_array.h"

#include "support/exact.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

// Doubles near 9.7e8 lie about 1.2e-7 apart, far finer than the steps of 0.001 tried around this
// point.
constexpr CDPoint kSite(2.1e8, 9.7e8);

TEST(Orientation, TheAngleAtAVertexIsSigned) {
    EXPECT_DOUBLE_EQ(GetAngleBy3Point({0, 1}, {}, {1, 0}), -kPi / 2);
    // The cosine of so small an angle rounds to 1, so an angle taken from the cosine would come
    // out as 0.
    EXPECT_DOUBLE_EQ(GetAngleBy3Point({1, 0}, {}, {1, -1e-13}), -1e-13);
    EXPECT_EQ(GetAngleBy3Point({-1, 0}, {}, {1, 0}), kPi);
    // Opposite arms give +π even when the second lies a hair below the axis, where atan2 would say
    // -π.
    EXPECT_EQ(GetAngleBy3Point({1, 0}, {}, {-1, -1e-300}), kPi);
    EXPECT_EQ(GetAngleBy3Point({}, {}, {-1, -1}), 0.0);
    EXPECT_THAT(GetAngleOfVector(CVector(0, -1, 1).Unit()), IsNear(CDPoint(-90, 45), 1e-12));
}

TEST(Orientation, SidesTellAMicrometreAtMapCoordinates) {
    const CDPoint along = GetAngVecByRadian(0.7);
    for (const double step : {-0.001, 0.001}) {
        // Built in the frame of the direction, 1e7 ahead and one step aside, then turned into
        // place. A positive step lies to the left.
        const CDPoint beside = kSite + CDPoint(1e7, step).Rotate(along);
        EXPECT_EQ(IsRightSide(kSite, along, beside), step < 0);
        EXPECT_EQ(IsFrontSide(kSite, along, kSite + CDPoint(step, 1e7).Rotate(along)), step > 0);
        EXPECT_EQ(GetDirectionBy3Point(kSite, kSite + along * 1e7, beside), step > 0 ? 1 : -1);
        EXPECT_EQ(IsLeftSideOfLine(beside, kSite, kSite + along * 1e7), step > 0);
    }
}

TEST(Orientation, TheBoundaryBelongsToEachSide) {
    EXPECT_TRUE(IsRightSide({}, {1, 0}, {-5, 0}));
    EXPECT_TRUE(IsLeftSideOfLine({-5, 0}, {}, {1, 0}));
    EXPECT_TRUE(IsFrontSide({}, {1, 0}, {0, 7}));
    // A point on the line counts as right here, so the result has no third value for collinear
    // points.
    EXPECT_EQ(GetDirectionBy3Point({}, {1, 0}, {2, 0}), -1);
    EXPECT_TRUE(IsAngleBetween(2, 2, 2));
    EXPECT_FALSE(IsAngleBetween(1, 2, 2));
    // This arc runs from 6.2 through 0 to 0.2, so its end is numerically below its start.
    EXPECT_TRUE(IsAngleBetween(0.1, 6.2, 0.2));
    // From 0 to 2π is the full circle, not an empty arc, although both ends have the same
    // direction.
    EXPECT_TRUE(IsAngleBetween(5, 0, kTwoPi));
}

TEST(Orientation, AQuadHoldsPointsLevelWithItsCorners) {
    // The level of y = 0 passes through two corners, where a crossing count can easily go wrong by
    // one. The heights differ to show that z plays no part.
    const CVector diamond[] = {{0, -2, 5}, {2, 0, 6}, {0, 2, 7}, {-2, 0, 8}};
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            EXPECT_EQ(IsInsideQuad(diamond, CDPoint(x, y)), std::abs(x) + std::abs(y) <= 2)
                << x << ", " << y;
        }
    }
}

/// Whether p lies in the quad or on its boundary, in exact arithmetic.
bool ExactlyInsideQuad(const CVector* quad, CDPoint p) {
    const test::ExactPoint at(p);
    bool inside = false;
    for (int i = 0; i < 4; ++i) {
        const test::ExactPoint from = test::ExactPoint(CDPoint(quad[i])) - at;
        const test::ExactPoint to = test::ExactPoint(CDPoint(quad[(i + 1) % 4])) - at;
        const int turn = from.Cross(to).Sign();
        // No turn means that p is in line with the edge, and a dot product of at most zero puts it
        // between the ends or on one of them.
        if (turn == 0 && from.Dot(to).Sign() <= 0) return true;
        // Edges are counted where they cross the level of p to its right. Testing y > 0 against
        // the rest gives a corner on that level to one side, so it is not counted twice. An edge
        // from (1, -1) to (1, 1) relative to p rises with a positive turn and counts, while one at
        // x = -1 does not.
        const bool rises = to.y.Sign() > 0;
        if ((from.y.Sign() > 0) != rises && (turn > 0) == rises) inside = !inside;
    }
    return inside;
}

TEST(Orientation, APointLiesOnAQuadsEdgeOnlyWhereItExactlyDoes) {
    // Points on an edge, rounded to either side of it, at map coordinates.
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        const CDPoint centre(1e9 + any(random) * 1e6, 1e9 + any(random) * 1e6);
        const CVector quad[] = {centre + CDPoint(-1e6 + any(random) * 1e5, any(random) * 1e5),
                                centre + CDPoint(any(random) * 1e5, -1e6 + any(random) * 1e5),
                                centre + CDPoint(1e6 + any(random) * 1e5, any(random) * 1e5),
                                centre + CDPoint(any(random) * 1e5, 1e6 + any(random) * 1e5)};
        const int edge = i % 4;
        const CDPoint from = quad[edge];
        // The factor runs from 0 to 1, so p falls along the edge. Rounding then moves it off the
        // line in many cases, and the exact test decides where it ended up.
        const CDPoint p = from + (CDPoint(quad[(edge + 1) % 4]) - from) * (0.5 + 0.5 * any(random));
        wrong += IsInsideQuad(quad, p) != ExactlyInsideQuad(quad, p);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Orientation, AnArcHoldsItsEndsAndWhatLiesAUnitInsideThem) {
    // Arcs of every sweep, given in turns from -3 to 2, with ends near 0 and 2π among them.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int rejected = 0, outside = 0;
    for (int i = 0; i < 20000; ++i) {
        const double turns = std::floor(6 * unit(random)) - 3;
        // Each fifth start lies within about 4.5e-13 of a whole number of turns, where reducing
        // the angle to one turn can land on either side of 0.
        const double start = i % 5 == 0 ? std::ldexp(unit(random) - 0.5, -40) + turns * kTwoPi
                                        : (unit(random) + turns) * kTwoPi;
        // The sweep stays below 6.2, which leaves a gap of at least 0.08 to the full circle.
        // Without it the angles 1e-6 beyond the ends could fall back into the arc.
        const double end = start + (i % 7 == 0 ? 1e-9 : 6.2) * unit(random);
        // Both ends, their neighbouring doubles towards the inside, and the middle.
        for (const double angle : {start, std::nextafter(start, end), end,
                                   std::nextafter(end, start), (start + end) / 2}) {
            rejected += !IsAngleBetween(angle, start, end);
        }
        outside +=
            IsAngleBetween(start - 1e-6, start, end) + IsAngleBetween(end + 1e-6, start, end);
    }
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(IsAngleBetween(NAN, 0, 1));
    EXPECT_FALSE(IsAngleBetween(0.5, 0, INFINITY));
}

TEST(Orientation, APointThatIsNoNumberLiesInNothing) {
    const CVector square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    CVectorArray plate;
    for (const CVector& corner : square) plate.Add(corner);
    for (const double nowhere : {double{NAN}, double{INFINITY}, -double{INFINITY}}) {
        SCOPED_TRACE(nowhere);
        for (const CDPoint p : {CDPoint(nowhere, 0.5), CDPoint(0.5, nowhere)}) {
            EXPECT_FALSE(IsInsideQuad(square, p));
            CVector foot;
            EXPECT_FALSE(plate.IsInside(CVector(p.x, p.y, 0), foot, {}, FALSE));
            EXPECT_FALSE(plate.IsInside(CVector(0.5, 0.5, nowhere), foot, {}, FALSE));
        }
        // One corner without a finite x is enough for the quad to hold nothing, even a point that
        // the square would contain.
        CVector far[] = {square[0], square[1], {nowhere, 1, 0}, square[3]};
        EXPECT_FALSE(IsInsideQuad(far, {0.5, 0.5}));
    }
    EXPECT_FALSE(IsFrontSide({}, {1, 0}, {NAN, 7}));
    EXPECT_FALSE(IsFrontSide({}, {1, 0}, {-INFINITY, 7}));
    EXPECT_TRUE(IsFrontSide({}, {1, 0}, {INFINITY, 7}));
    // With a zero direction the answer is true even for a NaN point, unlike the same point with a
    // real direction above.
    EXPECT_TRUE(IsFrontSide({}, {}, {NAN, 7}));
    EXPECT_FALSE(IsLeftSideOfLine({NAN, 7}, {}, {0, 1}));
}

TEST(Transforms, TurnMirrorAndExtend) {
    EXPECT_THAT(GetXyRotateRadian({1, 1}, {3, 1}, kPi / 2), IsNear(CDPoint(1, 3), 1e-12));
    // The axis is y = x - 1, which takes (x, y) to (y + 1, x - 1).
    EXPECT_THAT(GetXyMirror({1, 0}, {3, 2}, {4, 0}), IsNear(CDPoint(1, 3), 1e-12));
    // The axis stands at 45°, so 100° becomes 90° - 100° = -10°, given as 350. The angle goes in
    // as radians and comes out in degrees.
    EXPECT_NEAR(GetAngleMirror({1, 0}, {3, 2}, ToRadian(100)), 350.0, 1e-12);
    EXPECT_EQ(GetXyExtendOfSegment({1, 0}, {1, 5}, FALSE, 2), CDPoint(1, 7));
    // The segment points up. The first flag picks the start, passed by 2 to y = -2, and the second
    // the left side, 4 away at x = -3. With both off, the end is passed by 3 to y = 8 and the
    // offset goes right to x = 5.
    EXPECT_EQ(GetXyExtendOfSegmentBySide({1, 0}, {1, 5}, 2, 3, 4, TRUE, TRUE), CDPoint(-3, -2));
    EXPECT_EQ(GetXyExtendOfSegmentBySide({1, 0}, {1, 5}, 2, 3, 4, FALSE, FALSE), CDPoint(5, 8));
}

TEST(Arcs, EveryMeasureAgreesOnOneArc) {
    const double radius = 600000.0;
    const auto at = [&](double angle) { return kSite + GetAngVecByRadian(angle) * radius; };
    const CDPoint from = at(2.0);
    const CDPoint to = at(1.2);
    const double height = radius * (1.0 - std::cos(0.4));

    EXPECT_THAT(GetXyCenterBy3Point(from, at(1.5), to), IsNear(kSite, 1e-5));
    EXPECT_THAT(GetXyCenterByChordHeight(from, to, height), IsNear(kSite, 1e-5));
    EXPECT_NEAR(GetArcHeightByChord(from, to, radius), height, 1e-6);
    // The middle point lies on the far side of the circle, yet the shorter arc of 0.8 radians is
    // expected, so it serves to fix the circle and not the way round.
    EXPECT_NEAR(GetArcLengthBy3Point(from, at(5.0), to), 0.8 * radius, 1e-5);
    // The length uses the radius passed in, 10, not the distance of the points. It is negative
    // because the arc runs clockwise.
    EXPECT_NEAR(GetArcLengthByCenterRadius(from, kSite, to, 10), -8.0, 1e-9);
    EXPECT_NEAR(GetArcLengthByAbscissa(10 * std::cos(2.0), 10 * std::cos(1.2), 10), 8.0, 1e-9);
    // Half of r² times the angle less its sine: 2 · (π/2 - 1). The points, at distance 1, give
    // directions while the radius is 2.
    EXPECT_NEAR(GetAreaOfCircularSegment({0, 1}, {}, {1, 0}, 2), kPi - 2.0, 1e-12);
}

TEST(Arcs, DegenerateArcsGiveTheNeutralResult) {
    // The three points lie on a line of slope 3, so no circle passes through them and the first
    // point comes back.
    EXPECT_EQ(GetXyCenterBy3Point({1, 2}, {2, 5}, {8, 23}), CDPoint(1, 2));
    EXPECT_EQ(GetXyCenterBy3Point({1, 2}, {3, 4}, {3, 4}), CDPoint(1, 2));
    // When the first and last point coincide, the middle between them and the second is returned
    // instead.
    EXPECT_EQ(GetXyCenterBy3Point({1, 2}, {3, 4}, {1, 2}), CDPoint(2, 3));
    EXPECT_EQ(GetXyCenterByChordHeight({1, 2}, {3, 4}, 0), CDPoint(2, 3));
    // A chord of 30 does not fit a circle of diameter 26, and the height is then the radius.
    EXPECT_EQ(GetArcHeightByChord({}, {30, 0}, 13), 13.0);
    EXPECT_EQ(GetArcLengthByAbscissa(11, 0, 10), 0.0);
}

TEST(Arcs, AreDrawnCounterClockwiseWhicheverWayTheyTurn) {
    // The inputs are tangent directions, and the result is the start angle and sweep of the
    // radius. Turning left from 0° to 90° has the radius at 270° to 360°. Turning right from 10°
    // to 340° takes it from 100° to 70°, drawn from 70° over 30°.
    EXPECT_EQ(GetArcAngleByDirection(0, 90, 0), CDPoint(270, 90));
    EXPECT_EQ(GetArcAngleByDirection(10, 340, -1), CDPoint(70, 30));
}

TEST(Arcs, TheRectangleIsThatOfTheSampledArc) {
    for (const double start : {-7.0, 0.3, 2.0, 6.0}) {
        // The sweep of 20 passes more than three times round. Its samples are 0.01 radians apart,
        // so an extreme is missed by less than 4e-5 at radius 3, within the tolerance of 1e-4.
        for (const double sweep : {-5.0, -0.2, 1.0, 3.0, 20.0}) {
            // The circle reaches from -2 to 4 and from -1 to 5, so the first sample replaces both
            // starting values.
            CDPoint least(9, 9);
            CDPoint most(-9, -9);
            for (int i = 0; i <= 2000; ++i) {
                const CDPoint p = CDPoint(1, 2) + GetAngVecByRadian(start + sweep * i / 2000) * 3.0;
                least = {std::min(least.x, p.x), std::min(least.y, p.y)};
                most = {std::max(most.x, p.x), std::max(most.y, p.y)};
            }
            const CDRect rect = GetRectOfArc({1, 2}, 3, start, sweep);
            EXPECT_THAT(rect.BottomLeft(), IsNear(least, 1e-4));
            EXPECT_THAT(rect.TopRight(), IsNear(most, 1e-4));
        }
    }
}

TEST(Tangents, FromAPoint) {
    CDPoint right;
    CDPoint left;
    // The point is 25 from the centre. With radius 15 the tangent points lie 15² / 25 = 9 towards
    // it and 15 · 20 / 25 = 12 to either side, right being as seen from the centre.
    ASSERT_EQ(GetXyTangentOfCircle({1, 25}, {1, 0}, 15, right, left), 2);
    EXPECT_THAT(right, IsNear(CDPoint(13, 9), 1e-12));
    EXPECT_THAT(left, IsNear(CDPoint(-11, 9), 1e-12));
    EXPECT_EQ(GetXyTangentOfCircle({3, 4}, {}, 5, right, left), 1);
    EXPECT_EQ(GetXyTangentOfCircle({3, 3}, {}, 5, right, left), 0);
}

TEST(Tangents, BetweenTwoCirclesAreSquareToBothRadii) {
    const CDPoint first(1, 2);
    const CDPoint second(20, 9);
    CDPoint onFirst[2];
    CDPoint onSecond[2];
    const auto touch = [&](double radius) {
        return GetXyInnerTangentOfCircles(first, radius, second, 7, onFirst[0], onFirst[1],
                                          onSecond[0], onSecond[1]);
    };
    ASSERT_TRUE(touch(3));
    for (int i = 0; i < 2; ++i) {
        // An inner tangent passes between the circles, so the two radii to it point in opposite
        // directions. The sign turns the normal from the first centre towards its tangent point
        // for both tangents.
        const CDPoint normal = (onSecond[i] - onFirst[i]).Unit().Rotate90() * (i == 0 ? -1.0 : 1.0);
        EXPECT_THAT(onFirst[i], IsNear(first + normal * 3.0, 1e-12));
        EXPECT_THAT(onSecond[i], IsNear(second - normal * 7.0, 1e-12));
    }
    // The centres are about 20.2 apart, less than 15 + 7, so the circles overlap and no inner
    // tangent exists.
    EXPECT_FALSE(touch(15));
    EXPECT_FALSE(touch(0));
}

/// ∫₀¹ exp(iτu²) du by Gauss-Legendre in long double, on pieces over which the tangent turns by a
/// quarter of a radian at most.
std::pair<long double, long double> FresnelOnTheUnit(long double tau) {
    constexpr int kNodes = 10;
    std::array<long double, kNodes> node{};
    std::array<long double, kNodes> weight{};
    for (int i = 0; i < kNodes; ++i) {
        // Newton on the Legendre polynomial, from Chebyshev's nodes.
        long double x = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (kNodes + 0.5L));
        long double slope = 0;
        for (int step = 0; step < 100; ++step) {
            long double p = 1;
            long double before = 0;
            // The three-term recurrence leaves the polynomial of degree kNodes in p and the one
            // before it in before, and the slope below needs both.
            for (int n = 1; n <= kNodes; ++n) {
                const long double next = ((2 * n - 1) * x * p - (n - 1) * before) / n;
                before = p;
                p = next;
            }
            slope = kNodes * (x * p - before) / (x * x - 1);
            const long double moved = x - p / slope;
            // Ends once a step no longer changes x. The limit of 100 covers the case that x keeps
            // switching between neighbouring values.
            if (moved == x) break;
            x = moved;
        }
        node[i] = x;
        // The usual Gauss-Legendre weight. It relies on the slope from the last Newton step, taken
        // at x or next to it.
        weight[i] = 2 / ((1 - x * x) * slope * slope);
    }
    // A turn of 500 radians gives 2000 pieces, and a turn of 0 still gets one.
    const long double pieces = std::max(1.0L, std::ceil(4 * tau));
    long double x = 0;
    long double y = 0;
    long double from = 0;
    for (long double k = 1; k <= pieces; ++k) {
        // The angle grows with u², so square roots of equal fractions split the turn evenly, where
        // equal steps in u would crowd it into the last pieces.
        const long double to = std::sqrt(k / pieces);
        for (int i = 0; i < kNodes; ++i) {
            const long double u = (from + to) / 2 + (to - from) / 2 * node[i];
            x += (to - from) / 2 * weight[i] * std::cos(tau * u * u);
            y += (to - from) / 2 * weight[i] * std::sin(tau * u * u);
        }
        from = to;
    }
    return {x, y};
}

TEST(Curves, TheClothoidIsTheIntegralOfItsTangentAtAnyTurn) {
    std::vector<double> turns = {0.0,   1e-6, 0.3,   0.999, 1.0,  1.001, 2.0,   2.999, 3.0,
                                 3.001, 7.0,  24.75, 25.75, 35.0, 40.0,  100.0, 256.3, 500.0};
    std::mt19937_64 random(7);
    for (int i = 0; i < 40; ++i)
        turns.push_back(std::uniform_real_distribution(0.0, 500.0)(random));
    for (const double parameter : {1.0, 300000.0, 3588347.4781245594}) {
        for (const double turn : turns) {
            SCOPED_TRACE(testing::Message() << "A " << parameter << ", turned " << turn);
            // A clothoid has turned by L² / 2A² at length L, solved here for L.
            const double length = parameter * std::sqrt(2.0 * turn);
            // The turn of the length as it is rounded.
            const long double ratio = static_cast<long double>(length) / parameter;
            const auto [x, y] = FresnelOnTheUnit(ratio * ratio / 2);
            const CDPoint end(static_cast<double>(length * x), static_cast<double>(length * y));
            EXPECT_THAT(GetXyClothoidLocal(parameter, length), IsNear(end, 4e-16 * length));
            // Reversing the length turns the point about the origin, and the sign of the parameter
            // makes no difference.
            EXPECT_THAT(GetXyClothoidLocal(-parameter, -length), IsNear(-end, 4e-16 * length));
        }
    }
    // Fifty radians.
    EXPECT_THAT(GetXyClothoidLocal(1, 10), IsNear(CDPoint(0.85903, 0.79002), 1e-5));
    EXPECT_EQ(GetXyClothoidLocal(0, 1000.0), CDPoint());
    EXPECT_EQ(GetXyClothoidLocal(1000.0, 0), CDPoint());
}

TEST(Curves, TheClothoidRunsOnWithoutAStepWhereItsSumChangesMethod) {
    const double parameter = 300000.0;
    for (const double turn : {1.0, 3.0}) {
        SCOPED_TRACE(turn);
        double length = parameter * std::sqrt(2.0 * turn);
        // Starts eight doubles below the turn of 1 or 3, so that the sixteen steps that follow run
        // across it.
        for (int i = 0; i < 8; ++i) length = std::nextafter(length, 0.0);
        CDPoint before = GetXyClothoidLocal(parameter, length);
        for (int i = 0; i < 16; ++i) {
            const double next = std::nextafter(length, 2 * length);
            const CDPoint point = GetXyClothoidLocal(parameter, next);
            // Two points of a curve are no further apart than the curve between them is long. The
            // added 1e-15 of the length allows for rounding, and a jump between two methods would
            // exceed it.
            EXPECT_LE((point - before).GetLength(), next - length + 1e-15 * length);
            before = point;
            length = next;
        }
    }
}

TEST(Curves, AClothoidThatTurnsWithoutEndNearsItsLimitPoint) {
    // √π / 2 · A along both axes, less about A² / L.
    const double limit = std::sqrt(kPi) / 2;
    // Squaring 1e200 overflows and squaring 1e-300 gives zero, so the extreme cases show that the
    // ratio of length and parameter is formed without doing either harmfully.
    const struct {
        double parameter, length;
    } cases[] = {{1.0, 1e8},      {1.0, 1e150},    {1.0, 1e200},   {1e-300, 1.0},
                 {1e-300, 1e300}, {2.0, INFINITY}, {1e300, 1e-300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parameter << " " << c.length);
        const CDPoint point = GetXyClothoidLocal(c.parameter, c.length);
        ASSERT_TRUE(IsFinite(point));
        const double rest = c.parameter * c.parameter / c.length;
        // With a parameter of 1e300 and a length of 1e-300 the curve has hardly turned, so its end
        // lies straight along the x axis.
        if (c.parameter > c.length) {
            EXPECT_THAT(point, IsNear(CDPoint(c.length, 0), 1e-15 * c.length));
        } else {
            EXPECT_THAT(point,
                        IsNear(CDPoint(limit, limit) * c.parameter, 1e-15 * c.parameter + rest));
        }
        EXPECT_THAT(GetXyClothoidLocal(c.parameter, -c.length), IsNear(-point, 0.0));
    }
    EXPECT_FALSE(IsFinite(GetXyClothoidLocal(NAN, 1.0)));
    EXPECT_FALSE(IsFinite(GetXyClothoidLocal(1.0, NAN)));
}

TEST(Curves, AnglesOnAnEllipseConvertBothWays) {
    for (const double parameter : {0.0, 1.0, 2.5, 4.0, 6.0}) {
        const double polar =
            CDPoint(5 * std::cos(parameter), 2 * std::sin(parameter)).GetAngleRadian();
        // A last argument of 1 goes from the parameter to the polar angle, 0 back again. On half
        // axes 5 and 2, parameter 1 lies at about 0.557 radians.
        EXPECT_NEAR(GetAngleOnEllipse(parameter, 5, 2, 1), polar, 1e-12);
        EXPECT_NEAR(GetAngleOnEllipse(polar, 5, 2, 0), parameter, 1e-12);
    }
}

TEST(Curves, RiseToTheirEndPoint) {
    // The circle through the origin and (4, 2) has radius (16 + 4) / 4 = 5, and 5 - √(25 - 9) = 1.
    EXPECT_DOUBLE_EQ(GetOrdinateOfCurve(4, 2, 3, kCurveCircle), 1.0);
    EXPECT_DOUBLE_EQ(GetOrdinateOfCurve(4, -2, 3, kCurveCircle), -1.0);
    // With no length the end is the top of the circle, so a rise of 10 gives the same radius of 5.
    EXPECT_DOUBLE_EQ(GetOrdinateOfCurve(0, 10, 3, kCurveCircle), 1.0);
    EXPECT_DOUBLE_EQ(GetOrdinateOfCurve(4, 2, 2, kCurveParabola), 0.5);
    // The cubic flattens out towards its end: 27 · (1 - (2/3)³) = 27 - 8 = 19.
    EXPECT_DOUBLE_EQ(GetOrdinateOfCurve(3, 27, 1, kCurvePower), 19.0);
    EXPECT_EQ(GetOrdinateOfCurve(4, 2, 3, 3), 0.0);
    EXPECT_EQ(GetCurveCoefficient(2, 8, kCurveParabola), 2.0);
    EXPECT_EQ(GetCurveCoefficient(0, 5, kCurveCircle), 0.0);
}

TEST(Curves, ACircleRisesOrFallsFromTheOriginToItsEndAndHasNoPointBeyondItsRadius) {
    // The circle touches the x axis at the origin, so its centre is (0, R) with R of the sign of
    // the rise; the curve is its branch through the origin.
    const struct {
        double length, rise;
    } cases[] = {{4, 2}, {4, -2}, {7, 3}, {10, -10}, {1e5, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rise);
        // Takes the sign of the rise: for 4 and -2 it is -5. The division by it below therefore
        // works for falling curves too.
        const double radius = (c.length * c.length + c.rise * c.rise) / (2 * c.rise);
        const auto at = [&](double x) {
            return GetOrdinateOfCurve(c.length, c.rise, x, kCurveCircle);
        };
        EXPECT_EQ(at(0), 0.0);
        EXPECT_NEAR(at(c.length), c.rise, 1e-12 * std::fabs(radius));
        for (const double x : {-c.length / 2, c.length / 3, std::fabs(radius)}) {
            const double y = at(x);
            EXPECT_NEAR(x * x + (y - radius) * (y - radius), radius * radius,
                        1e-12 * radius * radius);
            // Another point of the circle has the same x beyond the centre, and would satisfy the
            // equation above as well. This bound tells the two apart.
            EXPECT_LE(y / radius, 1.0);
        }
        EXPECT_TRUE(std::isnan(at(std::fabs(radius) * 1.5)));
        EXPECT_TRUE(std::isnan(at(-std::fabs(radius) * 1.5)));
    }
}

TEST(Curves, APowerCurveIsMeasuredInWholeSteps) {
    // Three steps of 3 fit between 10 and 0 and the last unit is left out, which gives 9√2 on the
    // line y = x. The bounds may come in falling order.
    EXPECT_DOUBLE_EQ(GetLengthOfPowerCurve(10, 0, 1, 1, 3), 9 * std::sqrt(2.0));
    // A step of 1e-15 would mean about 1e15 steps from 0 to 1, yet the call has to return, and
    // with the closed form of the parabola's length.
    EXPECT_NEAR(GetLengthOfPowerCurve(0, 1, 0.5, 2, 1e-15), (std::sqrt(2.0) + std::asinh(1.0)) / 2,
                1e-9);
    for (const double step : {0.0, -1.0, double{NAN}, double{INFINITY}}) {
        EXPECT_EQ(GetLengthOfPowerCurve(0, 10, 1, 1, step), 0.0);
    }
}

}  // namespace
}  // namespace kavrel
