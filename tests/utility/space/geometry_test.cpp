/*
 * Checks the space functions for rotations, planes and lines, segments, arcs, developments, point
 * placement and directions. Most tests use figures with whole-number answers. Segment distances
 * are compared with dense sampling instead, and the placement of points far from the origin with
 * WideFrame and Turned, which work in long double, or with lengths that a rigid motion must keep.
 * Several tests pass one array as both source and target, or feed one result into the next call.
 */
#include "support/geometry.h"

#include <array>
#include <cmath>
#include <random>

#include <gmock/gmock.h>

#include "kavrel/utility/space/arcs.h"
#include "kavrel/utility/space/development.h"
#include "kavrel/utility/space/directions.h"
#include "kavrel/utility/space/lines_and_planes.h"
#include "kavrel/utility/space/point_sets.h"

namespace kavrel {
namespace {

const CVector kUp(0, 0, 1);

auto IsAt(double x, double y, double z) {
    return IsNear(CVector(x, y, z), 1e-9);
}

TEST(Space, TurnsCounterClockwiseSeenFromTheTipOfTheAxis) {
    const CVector base(5, 5, 5);
    const CVector p = base + CVector(1, 2, 3);
    const CDPoint third = GetAngVecByRadian(kTwoPi / 3);
    // A third of a turn about (1, 1, 1) moves x to y, y to z and z to x, so the offset (1, 2, 3)
    // becomes (3, 1, 2).
    EXPECT_THAT(p.Rotate(base, CVector(1, 1, 1).Unit(), third), IsAt(8, 6, 7));
    EXPECT_THAT(p.Rotate(base, {}, third), IsAt(6, 7, 8));
    // Rotate takes a null turn as no turn. GetXyzRotateByAxis uses it as a cosine and sine of 0,
    // which leaves only the part along the axis, (5, 5, 8).
    EXPECT_THAT(p.Rotate(base, kUp, {}), IsAt(6, 7, 8));
    EXPECT_THAT(GetXyzRotateByAxis(p, base, kUp, {}), IsAt(5, 5, 8));

    const double matrix[] = {0, 0, 1, 2, 0, 0, 0, 3, 0};
    // The matrix is stored by rows and multiplies a column: the rows give 3, 2 · 1 and 3 · 2.
    EXPECT_THAT(CVector(1, 2, 3).MultMatrix(matrix), IsAt(3, 2, 6));
}

TEST(Space, PlanesMeetLinesSegmentsAndEachOther) {
    CVector match;
    // The line has no ends, so a match behind its starting point counts: 5 + 2t = 1 gives t = -2
    // and x = -2. Neither the normal nor the direction needs unit length.
    ASSERT_TRUE(GetXyzMatchPlaneAndLine({0, 0, 1}, {0, 0, 2}, {0, 0, 5}, {1, 0, 2}, match));
    EXPECT_THAT(match, IsAt(-2, 0, 1));
    EXPECT_FALSE(GetXyzMatchPlaneAndLine({}, kUp, {0, 0, 5}, {1, 0, 0}, match));
    // A line lying in the plane does match, unlike the parallel one above it.
    EXPECT_TRUE(GetXyzMatchPlaneAndLine({}, kUp, {3, 0, 0}, {1, 0, 0}, match));
    EXPECT_FALSE(GetXyzMatchPlaneAndSegment({}, kUp, {0, 0, 1}, {0, 0, 3}, match));
    // A segment that only touches the plane with its end still matches.
    EXPECT_TRUE(GetXyzMatchPlaneAndSegment({}, kUp, {0.3, 0.1, 7}, {1.7, 5.3, 0}, match));

    const CVector slanted = CVector(1, 1, 0).Unit();
    ASSERT_TRUE(
        GetXyzMatchThreePlanes({0, 3, 9}, slanted, {1, 9, 9}, {1, 0, 0}, {9, 9, 4}, kUp, match));
    // The planes are x + y = 3, x = 1 and z = 4.
    EXPECT_THAT(match, IsAt(1, 2, 4));
    EXPECT_FALSE(GetXyzMatchThreePlanes({}, kUp, {}, kUp, {}, slanted, match));
}

TEST(Space, SkewLinesHaveNearestPoints) {
    CVector first;
    CVector second;
    ASSERT_TRUE(
        GetXyzNearestOfTwoLines({-4, 1, 0}, {2, 0, 0}, {5, 4, 3}, {1, 1, 0}, first, second));
    EXPECT_THAT(first, IsAt(2, 1, 0));
    EXPECT_THAT(second, IsAt(2, 1, 3));
    EXPECT_THAT(GetXyzFootOnLine(second, {-4, 1, 0}, {1, 0, 0}), IsAt(2, 1, 0));
    EXPECT_FALSE(GetXyzNearestOfTwoLines({}, kUp, {1, 0, 0}, -kUp, first, second));
}

TEST(Space, SegmentsAreAsFarApartAsTheirNearestSamples) {
    std::mt19937 random(1);
    // A small grid, so that parallel, touching and empty segments occur.
    const auto next = [&] {
        return CVector{1.0 * (random() % 3), 1.0 * (random() % 3), 1.0 * (random() % 3)};
    };
    for (int round = 0; round < 100; ++round) {
        const CVector ends[] = {next(), next(), next(), next()};
        double sampled = INFINITY;
        // Sixty steps per segment put samples exactly on halves, thirds, quarters and fifths of
        // its length.
        for (int i = 0; i <= 60; ++i) {
            for (int j = 0; j <= 60; ++j) {
                const CVector a = ends[0] + (ends[1] - ends[0]) * (i / 60.0);
                const CVector b = ends[2] + (ends[3] - ends[2]) * (j / 60.0);
                sampled = std::min(sampled, (a - b).GetLength());
            }
        }
        const double distance = GetDistanceSegmentToSegment3d(ends[0], ends[1], ends[2], ends[3]);
        // No sample can be nearer than the true distance, so this bound allows for rounding only.
        // The next one allows for the sampling: on the longest segment, √12, samples are 0.058
        // apart, so a nearest point is at most 0.029 from one of them.
        EXPECT_LE(distance, sampled + 1e-12);
        EXPECT_GT(distance, sampled - 0.03);
    }
}

TEST(Space, APointAtHeightZeroIsProjectedVertically) {
    CVector foot;
    const auto project = [&](const CVector& p) {
        return GetXyzFootInTriangle(p, {0, 0, 0}, {4, 0, 4}, {0, 4, 0}, foot);
    };
    // The triangle lies in the plane z = x. This point is projected square to it, from (1, 1, 3)
    // to (2, 1, 2).
    EXPECT_TRUE(project({1, 1, 3}));
    EXPECT_THAT(foot, IsAt(2, 1, 2));
    // At height 0 only z changes, giving (1, 1, 1); the perpendicular foot would be (0.5, 1, 0.5).
    EXPECT_TRUE(project({1, 1, 0}));
    EXPECT_THAT(foot, IsAt(1, 1, 1));
    EXPECT_FALSE(project({3, 3, 0}));
    // The triangle stands upright, so a vertical projection can't meet its plane at one point, and
    // the call fails although the point is on its edge.
    EXPECT_FALSE(GetXyzFootInTriangle({1, 0, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}, foot));
}

TEST(Space, CentresOfArcs) {
    // Half the chord is 5 and the rise 1, so the radius is (25 + 1) / 2 = 13 and the centre lies
    // 12 beyond the chord, on the side away from the bulge.
    EXPECT_THAT(GetXyzCenterByChordAndRise({-5, 0, 2}, {5, 0, 2}, kUp, 1), IsAt(0, -12, 2));
    // Both legs climb 3 for every 4 across, so the centre is straight above the vertex at 8 / 0.8
    // = 10.
    EXPECT_THAT(GetXyzCenterOfVerticalFillet({1, 1, 1}, {1, -3, 4}, {1, 9, 7}, 8), IsAt(1, 1, 11));
    // Legs along one ray enclose no angle; the centre is then put one radius above the vertex.
    EXPECT_THAT(GetXyzCenterOfVerticalFillet({1, 1, 1}, {5, 1, 1}, {9, 1, 1}, 8), IsAt(1, 1, 9));
}

TEST(Development, ALevelStripIsItsOwnPlan) {
    for (const double side : {-1.0, 1.0}) {
        // The third to fifth points are in line and the last one is repeated, so the strip
        // contains empty triangles that must not upset the unfolding. Both signs of side are tried
        // to catch a mirrored result.
        const CVectorArray strip{{0, 0, 5},        {0.1, side, 5},   {2, 0, 5},
                                 {3, 2 * side, 5}, {4, 4 * side, 5}, {4, 4 * side, 5}};
        CDPointArray flat{{9, 9}};
        DevelopStrip(strip, flat);
        ASSERT_EQ(flat.GetSize(), strip.GetSize());
        for (int i = 0; i < flat.GetSize(); ++i) EXPECT_THAT(flat[i], IsNear(strip[i], 1e-12));
    }
}

TEST(Development, AFoldedWallOpensOut) {
    const CVectorArray wall{{0, 0, 3}, {0, 0, 1}, {4, 0, 3}, {4, 0, 1}, {4, 5, 3}, {4, 5, 1}};
    CDPointArray flat;
    DevelopStrip(wall, flat);
    // The first vertex becomes the origin and the top edge the x axis: 4 + 5 along and 2 down.
    EXPECT_THAT(flat[5], IsNear(CDPoint(9, -2), 1e-12));
    // The point is 0.5 off the second panel. Its foot (4, 4, 1.5) is 4 + 4 = 8 along and 1.5 below
    // the top.
    EXPECT_THAT(GetXyOnDevelopment({4.5, 4, 1.5}, wall, flat), IsNear(CDPoint(8, -1.5), 1e-12));
    // A point whose feet miss all the panels gives a null point, and so does a development without
    // points.
    EXPECT_EQ(GetXyOnDevelopment({2, 2, 9}, wall, flat), CDPoint());
    EXPECT_EQ(GetXyOnDevelopment({4.5, 4, 1.5}, wall, {}), CDPoint());
}

TEST(Development, TheSmallestRectangleIsFoundInAnyPlane) {
    for (const CVector& normal : {kUp, -kUp, CVector(0, 3, 4).Unit(), CVector(0, -1, 0)}) {
        const CVector reference(2, 0, 0);
        const CVector along = reference.Unit().Rotate({}, normal, GetAngVecByRadian(0.3));
        CVectorArray points;
        for (const CDPoint p : {CDPoint(0, 0), {8, 0}, {3, 1}, {8, 2}, {0, 2}, {8, 2}}) {
            points.Add(along * p.x + normal.Cross(along) * p.y);
        }
        // The result keeps the length of reference, 2, and takes only its direction from the
        // rectangle. Without points reference comes back unchanged.
        EXPECT_THAT(GetMinAreaRectDirection(points, normal, reference), IsNear(along * 2.0, 1e-9));
        EXPECT_THAT(GetMinAreaRectDirection({}, normal, reference), IsAt(2, 0, 0));
    }
}

TEST(PointSets, AFrameLandsOnTheOther) {
    const CVector from(1, 2, 3);
    const CVector to(-7, 8, 9);
    const CVector direction(1, 3, 7);
    // This up is square to direction (3 - 3 + 0 = 0), so frame[2] should land exactly one unit
    // along the target's up.
    const CVector up(3, -1, 0);
    for (const CVector& target :
         {direction, direction * -0.3, CVector(0, 0, 5), CVector(2, -1, 0)}) {
        const CVector targetUp = target.Cross({1, 1, 1});
        CVectorArray frame{from, from + direction.Unit(), from + up.Unit()};
        // frame[0] is both the origin and one of the points to be moved, so the old origin must
        // still be used after that point has moved. The last argument leans towards target, and
        // only its part square to target may count.
        PlacePointsByFrame(frame, frame[0], to, direction, target, up, targetUp + target);
        EXPECT_THAT(frame[0], IsNear(to, 1e-12));
        EXPECT_THAT(frame[1], IsNear(to + target.Unit(), 1e-12));
        EXPECT_THAT(frame[2], IsNear(to + targetUp.Unit(), 1e-12));
    }
}

/// A direction and an up vector in long double, and the frame that they span.
struct WideFrame {
    using Wide = std::array<long double, 3>;
    std::array<Wide, 3> axes;

    static long double Dot(const Wide& a, const Wide& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }
    static Wide Unit(Wide a) {
        const long double length = std::sqrt(Dot(a, a));
        for (long double& c : a) c /= length;
        return a;
    }
    static Wide Of(const CVector& v) { return {v.x, v.y, v.z}; }

    WideFrame(const CVector& direction, const CVector& up) {
        const Wide along = Unit(Of(direction));
        Wide side = Of(up);
        // Taking away the part of up along the direction leaves the side axis. An up along the
        // direction would leave nothing to bring to unit length, so the frame needs the two to
        // differ.
        const long double over = Dot(side, along);
        for (int i = 0; i < 3; ++i) side[i] -= over * along[i];
        side = Unit(side);
        axes = {
            along, side,
            Wide{along[1] * side[2] - along[2] * side[1], along[2] * side[0] - along[0] * side[2],
                 along[0] * side[1] - along[1] * side[0]}};
    }

    /// p, given in the frame `from`, in this one.
    CVector Carry(const CVector& p, const WideFrame& from) const {
        Wide out{};
        for (int k = 0; k < 3; ++k) {
            // The amounts along the source axes are reused along this frame's axes. Both sets are
            // square, of unit length and of the same handedness, so this is a pure rotation.
            const long double along = Dot(Of(p), from.axes[k]);
            for (int i = 0; i < 3; ++i) out[i] += along * axes[k][i];
        }
        return {double(out[0]), double(out[1]), double(out[2])};
    }
};

/// d turned by angle about a unit axis square to it, in long double.
CVector Turned(const CVector& d, const CVector& axis, long double angle) {
    // Because the axis is square to d, the general rotation formula loses its term along the axis
    // and only the cosine and sine terms remain.
    const CVector side = axis.Cross(d);
    return {double(d.x * std::cos(angle) + side.x * std::sin(angle)),
            double(d.y * std::cos(angle) + side.y * std::sin(angle)),
            double(d.z * std::cos(angle) + side.z * std::sin(angle))};
}

TEST(PointSets, NearlyOppositeDirectionsTurnAboutAnAxisFromUp) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    const auto anyVector = [&] { return CVector(any(random), any(random), any(random)); };
    const CVector from(1e9, -2e8, 3e5);
    const CVector to(-4e8, 7e8, -1e4);
    // Near opposite directions the cross product of the two has a length close to angle, so for
    // the smallest values it is mostly rounding error and can't serve as the axis.
    for (const double angle : {0.0, 1e-12, 1e-10, 1e-8, 1e-6, 0.3}) {
        for (int i = 0; i < 50; ++i) {
            // The target direction: the source turned by π minus angle about an axis square to it.
            const CVector direction = anyVector().Unit();
            const CVector target =
                Turned(direction, direction.Cross(anyVector()).Unit(), std::acos(-1.0L) - angle);
            const CVector up = anyVector();
            const CVector targetUp = anyVector();
            const WideFrame source(direction, up);
            const WideFrame goal(target, targetUp);

            // 100 m along the direction, and points beside it, in millimetres.
            CVectorArray points{from + direction * 1e5, from + up * 3e4 - direction * 2e4,
                                from + anyVector() * 1e5};
            CVectorArray expected;
            for (const CVector& p : points) expected.Add(to + goal.Carry(p - from, source));
            PlacePointsByFrame(points, from, to, direction, target, up, targetUp);
            for (int k = 0; k < points.GetSize(); ++k) {
                // Doubles near 1e9 are about 1.2e-7 apart, so the tolerance is only some eight
                // steps of the coordinates.
                ASSERT_THAT(points[k], IsNear(expected[k], 1e-6)) << angle << " " << k;
            }
        }
    }
}

TEST(PointSets, UpAlongTheDirectionStillCarriesItOntoTheTarget) {
    std::mt19937 random(6);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    const auto anyVector = [&] { return CVector(any(random), any(random), any(random)); };
    const CVector from(1e9, -2e8, 3e5);
    const CVector to(-4e8, 7e8, -1e4);
    const std::array angles = {0.0, 1e-16, 1e-15, 1e-14, 1e-12, 1e-10, 1e-8, 1e-7, 1e-6};
    for (const double apart : angles) {
        for (const double offUp : angles) {
            for (const double upSense : {1.0, -1.0}) {
                for (int i = 0; i < 10; ++i) {
                    // Up off the direction, or off its opposite, by offUp; the target is the
                    // direction turned by π minus apart, or by apart alone.
                    const CVector direction = anyVector().Unit();
                    const CVector up =
                        Turned(direction, direction.Cross(anyVector()).Unit(), offUp) * upSense * 3;
                    const CVector axis = direction.Cross(anyVector()).Unit();
                    // Two rounds in ten use nearly equal directions, the others nearly opposite
                    // ones. Where long double is wider than double it keeps π - 1e-16 distinct; in
                    // double that rounds back to π.
                    const long double turn = i % 4 == 3 ? apart : std::acos(-1.0L) - apart;
                    const CVector target = Turned(direction, axis, turn) * 2;
                    const CVector beside = anyVector() * 1e5;

                    // 100 m along the direction, and a point beside it, in millimetres.
                    CVector ahead = from + direction * 1e5;
                    CVector other = from + beside;
                    // The two calls draw different target up vectors. That doesn't disturb the
                    // distance between the results, because ahead lies on the direction itself and
                    // its image doesn't depend on up.
                    PlacePointByFrame(ahead, from, to, direction, target, up, anyVector());
                    PlacePointByFrame(other, from, to, direction, target, up, anyVector());
                    ASSERT_THAT(ahead, IsNear(to + target.Unit() * 1e5, 1e-6))
                        << apart << " " << offUp << " " << upSense;
                    // With up almost along the direction the turn about the target isn't
                    // determined, so beyond the direction only lengths are checked.
                    ASSERT_NEAR((other - to).GetLength(), beside.GetLength(), 1e-6);
                    ASSERT_NEAR((other - ahead).GetLength(), (beside - direction * 1e5).GetLength(),
                                1e-6);
                }
            }
        }
    }
    // A null up is along every direction.
    CVector ahead(0, 0, 7);
    PlacePointByFrame(ahead, {}, {}, {0, 0, 1}, {1e-14, 0, -1}, {}, {1, 0, 0});
    EXPECT_THAT(ahead, IsNear(CVector(7e-14, 0, -7), 1e-12));
}

TEST(PointSets, AFigureIsTurnedInPlanOrStoodUp) {
    CVectorArray points{{2, 1, 5}};
    // In plan the point turns by 90 degrees, (2, 1) to (-1, 2), and the move takes its height from
    // 5 to 0.
    PlacePointsInPlan(points, {}, {0, 0, -5}, {0, 1});
    EXPECT_THAT(points[0], IsAt(-1, 2, 0));
    // This continues from the point above: x is laid along (-1, 0), so -1 becomes 1, and y = 2
    // becomes the height.
    PlacePointsUpright(points, {}, {}, {-1, 0});
    EXPECT_THAT(points[0], IsAt(1, 0, 2));
}

TEST(PointSets, ARingIsLaidIntoItsOwnPlane) {
    CVectorArray ring{{5, 1, 1}, {5, 1, 3}, {5, 4, 3}, {5, 4, 1}, {5, 2, 1}};
    CDPointArray flat{{9, 9}};
    FlattenRing(ring, flat);
    ASSERT_EQ(flat.GetSize(), 5);
    EXPECT_THAT(flat[1], IsNear(CDPoint(2, 0), 1e-12));
    // The ring itself is rewritten too: its first edge lies along x, and z becomes 0.
    EXPECT_THAT(ring[2], IsAt(2, 3, 0));
}

TEST(PointSets, ASetMayBeItsOwnSource) {
    CVectorArray points{{1, 0, 0}, {2, 0, 0}};
    OffsetPoints(points, points, kUp, 3);
    // The offset is an element of the array being moved. It has to keep its first value (1, 0, 3);
    // read again after the first move, it would send the second point to (4, 0, 9) instead of (3,
    // 0, 6).
    MovePoints(points, points[0]);
    // The source lies inside the target, so it must be read before the target is emptied or
    // resized.
    SetPoints(&points[1], 1, points);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_THAT(points[0], IsAt(3, 0, 6));
}

TEST(Directions, NormalsAndGrades) {
    EXPECT_THAT(GetNormalBy3Point({}, {2, 0, 0}, {0, 2, 0}, FALSE), IsAt(0, 0, -1));
    // The grades add up to 0.75, and (1, 0, 0.75) has length 1.25. Below, 4 and 3 give that same
    // grade and the pair 0 and 7 adds nothing.
    EXPECT_THAT(GetDirectionByGrades({1, 0}, 0.5, 0.25), IsAt(0.8, 0, 0.6));
    EXPECT_THAT(GetDirectionBySlopes({1, 0}, 4, 3, 0, 7), IsAt(0.8, 0, 0.6));
}

TEST(Directions, ASkewOffsetFallsInEveryQuadrant) {
    const auto offset = [](CDPoint skew) {
        return GetXyzBySkewOffset({1, 1, 1}, 2, 1, 10, 1, skew, {1, 0}, 6);
    };
    for (const CDPoint skew : {CDPoint(0.8, 0.6), {-0.8, 0.6}, {-0.8, -0.6}, {0.8, -0.6}}) {
        // The height 4 drops by 10 · 0.8 / 0.6 · 6 / 100 = 0.8. Only the size of the ratio counts,
        // so all four quadrants agree.
        EXPECT_THAT(offset(skew), IsAt(11, 1, 3.2));
    }
    // At 90.4 degrees that formula would give a drop of about 0.004, but a skew this close to
    // square counts as square.
    EXPECT_NEAR(offset(GetAngVecByRadian(ToRadian(90.4))).z, 4.0, 1e-12);
    // A skew along the direction has no finite ratio, and the point then keeps its place in plan.
    EXPECT_THAT(offset({1, 0}), IsAt(1, 1, 4));
}

}  // namespace
}  // namespace kavrel
