/*
 * Checks where a circular arc crosses the line or a parallel of it, and where two arcs cross. The
 * line tests lay an arc over a known place and compare the returned count and the stations written
 * through the reference arguments. An arc runs counter-clockwise from its start direction to its
 * end direction, and lengths are in millimetres.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

constexpr CDPoint kEast{1, 0};
constexpr CDPoint kNorth{0, 1};
// Lies just clockwise of east, so an arc from kEast to here leaves out only about 0.001 rad of the
// circle.
constexpr CDPoint kAlmostRound{1, -0.001};

/// A short arc of radius 15 m through a point of the parallel, or ending there.
void ExpectArcFound(const CLineInfo& line, double station, double offset, double sweepBeyond) {
    SCOPED_TRACE(testing::Message() << station << " " << offset);
    // Turns the radius about 37° from the line's direction, so that the arc cuts the parallel;
    // with a radius square to it, the arc would only touch.
    const CDPoint outward = line.GetAngleAzimuth(station).Rotate({0.8, 0.6});
    const CDPoint centre = line.GetXyLineDis(station, offset) - 15000 * outward;
    const CDPoint start = outward.Rotate(GetAngVecByRadian(-0.3));
    const CDPoint end = outward.Rotate(GetAngVecByRadian(sweepBeyond));
    double found = 0;
    ASSERT_EQ(line.GetStationMatchArc(centre, 15000, start, end, found, offset), 1);
    EXPECT_NEAR(found, station, 0.002);
}

TEST(ArcMatching, FindsCrossingsOnEveryPieceAndAtItsEnds) {
    const CLineInfo line = EveryKind();
    for (const double fraction : {0.0, 0.4, 0.999, 1.0}) {
        for (const double station : StationOnEachPiece(line, fraction)) {
            for (const double offset : {0.0, -9000.0, 9000.0}) {
                // The parallel of a railway curve may cover a few mm twice at PC and CP.
                const bool atKeyPoint = fraction == 0.0 || fraction == 1.0;
                if (atKeyPoint && offset != 0 && line.IsPabolaType(line.GetNumberIp(station))) {
                    continue;
                }
                ExpectArcFound(line, station, offset, 0.3);
                // Without a sweep beyond it, the crossing is the arc's own end and must still
                // count.
                ExpectArcFound(line, station, offset, 0.0);
            }
        }
    }
}

TEST(ArcMatching, OfTwoCrossingsEachPieceHasItsChoice) {
    const CLineInfo line = WithStraights({Ordinary(0.8, 400000, 200000, 200000)}, 100000);
    const std::vector<double> centres = StationOnEachPiece(line);
    // 1 expects the crossing 50 mm after the centre of the piece, -1 the one 50 mm before it.
    const double sides[] = {1, -1, 1, -1, 1};
    for (int i = 0; i < 5; ++i) {
        // A circle that is small beside the stretches in which a transition is searched.
        double first = 0;
        double second = 7;
        EXPECT_EQ(line.GetStationMatchArcFull(line.GetXyLine(centres[i]), 50, kEast, kAlmostRound,
                                              first, second, 0),
                  i == 0 ? 2 : 1);
        EXPECT_NEAR(first, centres[i] + sides[i] * 50, 0.001) << i;
        EXPECT_NEAR(second, i == 0 ? centres[i] - 50 : 7, 0.001);
    }
}

TEST(ArcMatching, StraightWithoutIp) {
    const CLineInfo line = Route({-3000, 0}, 0, 1000).Leg(20000).Build();
    double first = 0;
    double second = 0;
    // One of the crossings is the origin.
    EXPECT_EQ(line.GetStationMatchArcFull({4000, -3000}, 5000, kEast, -kEast, first, second, 0), 2);
    // The circle cuts y = 0 at x = 4000 ± 4000. The line starts at x = -3000 with station 1000,
    // which gives 12000 and 4000, the farther one first.
    EXPECT_DOUBLE_EQ(first, 12000);
    EXPECT_DOUBLE_EQ(second, 4000);
    // This quarter holds only the crossing at x = 0, which now comes back in first.
    EXPECT_EQ(line.GetStationMatchArc({4000, -3000}, 5000, kNorth, -kEast, first, 0), 1);
    EXPECT_DOUBLE_EQ(first, 4000);
    EXPECT_EQ(line.GetStationMatchArc({4000, -3000}, 5000, -kEast, kEast, first, 0), 0);
    EXPECT_EQ(line.GetStationMatchArc({30000, -3000}, 5000, kEast, -kEast, first, 0), 0);
}

TEST(ArcMatching, EggHasNoCircleAboutTheOrigin) {
    const CLineInfo line = WithStraights({Egg(1, 800000, 400000, 300000)}, 100000);
    const CLineSplit& egg = *line.GetLineSplitStt();
    // A point at distance R from the origin, in the direction between BC and EC. Treating the egg
    // as a circle about the origin would give a crossing here.
    const CDPoint onPhantom = 800000 * (egg.m_xyBc + egg.m_xyEc).Unit();
    double station = 7;
    EXPECT_EQ(line.GetStationMatchArc(onPhantom, 2000, kEast, kAlmostRound, station, 0), 0);
    EXPECT_EQ(station, 7);
}

TEST(ArcMatching, StationIsThatOfTheCrossedParallelThoughAnotherPieceIsNearer) {
    const Curve turn = Ordinary(kPi / 2, 10000);
    const CLineInfo hairpin = Route().Leg(100000).At(turn).Leg(30000).At(turn).Leg(100000).Build();
    double station = 0;
    // The first leg's parallel runs at y = 25000 and is cut at x = 41000. The returning leg at y =
    // 30000 is only 5 m away, so taking the nearest piece would give another station.
    ASSERT_EQ(hairpin.GetStationMatchArc({40000, 25000}, 1000, -kNorth, kNorth, station, -25000),
              1);
    EXPECT_NEAR(station, 41000, 1e-6);
}

TEST(ArcMatching, KeepsToTheSearchRange) {
    CLineInfo line = EveryKind();
    const double btc = line.GetStationLinePointByIp(2, LINE_BTC);
    // Both ends of the range are the BTC of IP 2, so only the pieces of that IP may answer.
    line.SetSearchIpBySta(btc, btc, FALSE);
    for (const double at : StationOnEachPiece(line)) {
        double station = 0;
        EXPECT_EQ(line.GetStationMatchArc(line.GetXyLine(at), 900, kEast, kAlmostRound, station, 0),
                  line.GetNumberIp(at) == 2);
    }
}

TEST(ArcMatching, TwoArcsKeepEachPointInItsPlace) {
    const CLineInfo line;
    CDPoint upper;
    CDPoint lower;
    const auto match = [&](CDPoint start, CDPoint end, double radius2) {
        return line.GetXyMatchArcAndArc({}, 5, start, end, {8, 0}, radius2, kNorth, -kNorth, upper,
                                        lower);
    };
    EXPECT_EQ(match(-kNorth, kNorth, 5), 2);
    EXPECT_EQ(upper, CDPoint(4, 3));
    // The quarter from south to east misses (4, 3), so upper is reset instead of keeping the last
    // call's value, and lower isn't moved into its place.
    EXPECT_EQ(match(-kNorth, kEast, 5), 1);
    EXPECT_EQ(upper, CDPoint());
    EXPECT_EQ(lower, CDPoint(4, -3));
    EXPECT_EQ(match(kNorth, -kNorth, 5), 0);
    EXPECT_EQ(lower, CDPoint());
    // As 5 + 3 = 8, the circles touch in one point, which counts twice and fills both results.
    EXPECT_EQ(match(-kNorth, kNorth, 3), 2);
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(match(-kNorth, kNorth, 2), 0);
}

}  // namespace
}  // namespace kavrel
