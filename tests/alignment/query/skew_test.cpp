/*
 * Tests the station at which a line, drawn from one station at a skew to the tangent, reaches a
 * parallel of the alignment. The usual check rebuilds that line with SkewedLine and lets
 * OffsetFrom confirm that the point at the returned station and target offset lies on it. Random
 * lines first pass through Crosses, so that a crossing is known to exist. The distance dis counts
 * from the base offset where the line starts, which puts the target parallel at base + dis.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

// Cosine and sine of the angle from the tangent, about 53 degrees to the left. For each unit
// sideways the line runs 0.6 / 0.8 = 0.75 units along.
constexpr CDPoint kSkew{0.6, 0.8};

// Makes the three separate solvers public, so that tests can call them directly and compare them
// with GetStationByScInLine.
struct OpenLine : CLineInfo {
    explicit OpenLine(const CLineInfo& line) : CLineInfo(line) {}
    using CLineInfo::GetStationByScCircle;
    using CLineInfo::GetStationByScClothoid;
    using CLineInfo::GetStationByScLine;
};

// The line starts on the parallel at offset, not on the centre line, and its direction is the
// tangent turned by skew.
Pose SkewedLine(const CLineInfo& line, double station, CDPoint skew, double offset = 0.0) {
    return {line.GetXyLineDis(station, offset), line.GetAngleAzimuth(station).Rotate(skew)};
}

// Signed distance at right angles to the line, positive on its right. It says nothing about how
// far along the line the point lies.
double OffsetFrom(const Pose& line, CDPoint xy) {
    return (xy - line.xy).Cross(line.tangent);
}

TEST(Skew, StationLiesOnTheSkewedLineAndTheParallel) {
    const CLineInfo line = EveryKind();
    // From 0.99 of a piece the line ends on the next one.
    for (const double fraction : {0.4, 0.99}) {
        for (const double from : StationOnEachPiece(line, fraction)) {
            // The line runs up to 0.75 * 12000 = 9000 ahead, so starts close to the EP could pass
            // beyond it.
            if (from > line.GetStationEpLine() - 20000) continue;
            for (const double dis : {-12000.0, 9000.0}) {
                SCOPED_TRACE(testing::Message() << from << " " << dis);
                const double to = line.GetStationByScInLine(from, dis, kSkew, 2000);
                const CDPoint reached = line.GetXyLineDis(to, 2000 + dis);
                EXPECT_NEAR(OffsetFrom(SkewedLine(line, from, kSkew, 2000), reached), 0, 0.001);
                // On a straight this would be exact: 9000 to the right ends 6750 back, because the
                // skew leans forward on the left. The 500 leaves room for curvature.
                EXPECT_NEAR(to, from - 0.75 * dis, 500);
                // The solver aims at the parallel 2000 + dis, but the point returned here is taken
                // at dis from the centre line.
                EXPECT_EQ(line.GetXyLineDisByAng(from, dis, kSkew, 2000),
                          line.GetXyLineDis(to, dis));
            }
        }
    }
    // A skew this close to square drifts by 1000 * 5e-8 = 0.00005 mm, so the station is kept
    // exactly.
    EXPECT_EQ(line.GetStationByScInLine(1400000, 1000, {0.00000005, 1}, 0), 1400000);
}

TEST(Skew, NearlySquareLineIsSquareOnlyWhereItLandsWithinTheTolerance) {
    const CLineInfo line = EveryKind();
    for (const double from : StationOnEachPiece(line)) {
        // At 1e6 a skew of 0.99e-7 drifts by 0.099 mm, far over the tolerance of 0.0002, so the
        // start is no longer good enough. At 500 the drift is 0.00005 and the start must come back
        // unchanged.
        for (const double dis : {-1e6, 1e6, 500.0}) {
            for (const CDPoint skew : {CDPoint(0.99e-7, 1), CDPoint(-0.5e-7, 1)}) {
                SCOPED_TRACE(testing::Message() << from << " " << dis << " " << skew.x);
                const double to = line.GetStationByScInLine(from, dis, skew, 0);
                EXPECT_NEAR(OffsetFrom(SkewedLine(line, from, skew), line.GetXyLineDis(to, dis)), 0,
                            0.0002);
                if (std::fabs(dis) < 1000) {
                    EXPECT_EQ(to, from);
                }
            }
        }
    }
}

TEST(Skew, ClosedFormsAndIterationAgreeOnACircle) {
    for (const double deflection : {0.8, -0.8}) {
        const OpenLine line(WithStraights({Ordinary(deflection, 200000)}, 100000));
        for (const double dis : {-8000.0, 8000.0}) {
            // The arc runs from 100000 to 260000, so a start at 180000 and its result both lie on
            // the circle, where all the solvers apply.
            const double expected = line.GetStationByScInLine(180000, dis, kSkew, 0);
            EXPECT_NEAR(line.GetStationByScLine(180000, dis, kSkew), expected, 1e-6);
            const double based = line.GetStationByScInLine(180000, dis, kSkew, 3000);
            EXPECT_NEAR(line.GetStationByScCircle(180000, dis, kSkew, 3000), based, 1e-6);
            EXPECT_NEAR(line.GetStationByScClothoid(180000, dis, kSkew, 3000), based, 1e-4);
        }
        // On the straight before the circle: 50000 - 0.75 * 800 = 49400.
        EXPECT_DOUBLE_EQ(line.GetStationByScLine(50000, 800, kSkew), 49400);
        // A line along the tangent never reaches the offset. This solver then answers 0.0, not
        // kNoStation.
        EXPECT_EQ(line.GetStationByScLine(50000, 800, {1, 0}), 0.0);
    }
}

TEST(Skew, LinesThatDoNotMeetGiveNoStation) {
    const OpenLine line(WithStraights({Ordinary(2.5, 50000, 30000, 30000)}, 3000000));
    const double onCircle = line.GetStationLinePointByIp(0, LINE_BC) + 5000;
    // At 30 degrees the line stays 43 m from the centre, and this parallel has a radius of 30 m.
    const CDPoint shallow = GetAngVecByRadian(ToRadian(30));
    EXPECT_EQ(line.GetStationByScLine(onCircle, -20000, shallow), kNoStation);
    EXPECT_EQ(line.GetStationByScCircle(onCircle, -20000, shallow, 0), kNoStation);

    EXPECT_EQ(line.GetStationByScClothoid(onCircle - 9000, 5000, {1, 0}, 0), kNoStation);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so the iteration must not take such a result for a station.
    EXPECT_EQ(line.GetStationByScClothoid(onCircle - 9000, nan, kSkew, 0), kNoStation);

    const OpenLine egg(WithStraights({Egg(1, 800000, 400000, 300000)}, 1000));
    // Station 5000 lies on the egg, which has no circle for this solver to work with.
    EXPECT_EQ(egg.GetStationByScCircle(5000, 3000, kSkew, 0), kNoStation);
    // These lines pass before the BP.
    EXPECT_EQ(egg.GetStationByScInLine(100, 5000, kSkew, 0), kNoStation);
    // Where no station is found, the point comes back as a default CDPoint.
    EXPECT_EQ(egg.GetXyLineDisByAng(100, 5000, kSkew, 0), CDPoint());
    // A square line moved back by 5000 from station 100 would meet the centre line at -4900.
    EXPECT_EQ(egg.GetStationByOffsetWidth(100, -5000, {0, 1}), kNoStation);
}

/// Whether the line crosses the parallel at `offset`, by a walk along the whole alignment.
bool Crosses(const CLineInfo& line, const Pose& skewed, double offset) {
    const auto side = [&](double s) {
        return OffsetFrom(skewed, line.GetXyLineDis(s, offset)) < 0;
    };
    const double end = line.GetStationEpLine();
    // Looks for a change of side over each metre, the last piece cut at the EP. Two crossings
    // within one metre cancel out and are missed, which merely drops that case from the tests.
    for (double s = line.m_dStaBp; s < end; s += 1000) {
        if (side(s) != side(std::min(s + 1000, end))) return true;
    }
    return false;
}

TEST(Skew, FindsTheCrossingFromATransitionWhereverItLies) {
    // A fixed seed gives the same cases on each run.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int crossed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const CLineInfo line = RandomAlignment(seed, 3);
        for (int i = 0; i < 60; ++i) {
            const double from =
                line.m_dStaBp + unit(random) * (line.GetStationEpLine() - line.m_dStaBp);
            // Odd types are the transitions; starts on straights and circles are skipped.
            if (line.GetTypeLine(from) % 2 == 0) continue;
            const double dis = 400000 * unit(random) - 200000;
            const double base = 20000 * unit(random) - 10000;
            // Stays 0.2 radians away from the tangent on both ends, as a nearly parallel line
            // would meet the offset very far away or not at all.
            const CDPoint skew = GetAngVecByRadian(0.2 + (kPi - 0.4) * unit(random));
            const Pose skewed = SkewedLine(line, from, skew, base);
            if (!Crosses(line, skewed, base + dis)) continue;
            ++crossed;
            SCOPED_TRACE(testing::Message()
                         << seed << " " << from << " " << dis << " " << base << " " << skew.x);
            const double to = line.GetStationByScInLine(from, dis, skew, base);
            EXPECT_NEAR(OffsetFrom(skewed, line.GetXyLineDis(to, base + dis)), 0, 0.001);
        }
    }
    // Guards against the two filters above leaving too little of the 2400 tries to test anything.
    EXPECT_GT(crossed, 500);
}

// The offset point of a railway curve steps at PC and CP, and on the outer side it runs back there:
// a line may cross the parallel three times within a metre. Any of them will do.
TEST(Skew, FindsTheCrossingFromARailwayTransition) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int crossed = 0;
    for (int i = 0; i < 1500; ++i) {
        const double radius = 150000 + 850000 * unit(random);
        const double turn = unit(random) < 0.5 ? 1 : -1;
        const CLineInfo line = Route(kMapOrigin, 6 * unit(random), 1e6)
                                   .Leg(2e6)
                                   .At(Railway(turn * (1.0 + unit(random)), radius))
                                   .Leg(2e6)
                                   .Build();
        const CLineSplit& rail = *line.GetLineSplitStt();
        const double pc = line.GetStationLinePointByIp(0, LINE_BC);
        const double cp = line.GetStationLinePointByIp(0, LINE_EC);
        // On either transition, or within a millimetre of PC or CP on the circle.
        const double starts[] = {pc - rail.m_dL1 * unit(random), cp + rail.m_dL2 * unit(random),
                                 pc + 1e-3 * unit(random), cp - 1e-3 * unit(random)};
        const double from = starts[i % 4];
        // With at most 0.9 of the radius plus a base of 10 m, the target parallel stays short of
        // the centre: at R 150 m it is 145 m away at most.
        const double dis = (2 * unit(random) - 1) * 0.9 * radius;
        const double base = 20000 * unit(random) - 10000;
        const CDPoint skew = GetAngVecByRadian(0.2 + (kPi - 0.4) * unit(random));
        const Pose skewed = SkewedLine(line, from, skew, base);
        if (!Crosses(line, skewed, base + dis)) continue;
        ++crossed;
        SCOPED_TRACE(testing::Message() << radius << " " << turn << " " << from - pc << " " << dis
                                        << " " << base << " " << skew.x);
        const double to = line.GetStationByScInLine(from, dis, skew, base);
        const auto side = [&](double station) {
            return OffsetFrom(skewed, line.GetXyLineDis(station, base + dis)) < 0.0;
        };
        // Or it passes through the step, where the parallel changes sides without crossing.
        if (std::fabs(to - pc) < 1e-3 || std::fabs(to - cp) < 1e-3) {
            const double key = std::fabs(to - pc) < 1e-3 ? pc : cp;
            // Opposite sides just before and after the key mean that the line goes through the
            // step, so the key is a right answer although its point may lie off the line.
            // Otherwise the usual check applies.
            if (side(key - 1e-3) != side(key + 1e-3)) continue;
        }
        EXPECT_NEAR(OffsetFrom(skewed, line.GetXyLineDis(to, base + dis)), 0, 0.001);
    }
    EXPECT_GT(crossed, 1000);
}

// On the inner side the parallel leaves a gap at PC and CP: 17 mm at R 600 m and 30 m, 560 mm at
// R 200 m. A line through the gap reaches the offset there.
TEST(Skew, ALineThroughTheStepOfARailwayParallelGivesItsKeyStation) {
    for (const double radius : {200000.0, 600000.0}) {
        for (const int turn : {1, -1}) {
            const CLineInfo line =
                Route().Leg(2e6).At(Railway(turn * 1.2, radius)).Leg(2e6).Build();
            // The minus sign puts the offset on the inner side for both directions of turn.
            const double offset = -turn * 30000.0;
            for (const LINE_POINT point : {LINE_BC, LINE_EC}) {
                const double key = line.GetStationLinePointByIp(0, point);
                const double way = point == LINE_BC ? -1.0 : 1.0;
                // The key station gives one side of the step and the next double towards the
                // transition the other. Their midpoint lies in the gap, where no station has its
                // offset point.
                const CDPoint gap =
                    (line.GetXyLineDis(std::nextafter(key, way * HUGE_VAL), offset) +
                     line.GetXyLineDis(key, offset)) /
                    2.0;
                const double from = key + way * 50000;
                const CDPoint toward = (gap - line.GetXyLine(from)).Unit();
                // Expresses the direction to the gap relative to the tangent at the start, which
                // is the form the solver expects of a skew.
                const CDPoint skew = line.GetAngleAzimuth(from).BetweenAngle(toward);
                EXPECT_NEAR(line.GetStationByScInLine(from, offset, skew, 0.0), key, 1e-3)
                    << radius << " " << turn << " " << point;
            }
        }
    }
}

TEST(Skew, IterationEndsWhereItsStepsOvershoot) {
    const OpenLine line(WithStraights({Ordinary(2.5, 20000, 15000, 15000)}, 3000000));
    const double from = line.GetStationLinePointByIp(0, LINE_BC) - 1000;
    const CDPoint skew{-0.6, 0.8};
    // The parallel 25 m outside a radius of 20 m runs 45 / 20 = 2.25 times as fast as the station,
    // so a correction measured on the parallel is too long as a step of the station.
    const double to = line.GetStationByScInLine(from, 25000, skew, 0);
    EXPECT_NEAR(OffsetFrom(SkewedLine(line, from, skew), line.GetXyLineDis(to, 25000)), 0, 0.001);
}

TEST(Skew, StraightWithoutIpGoesOnBeyondItsEnds) {
    const CLineInfo line = Route(kMapOrigin, 0.7, 50000).Leg(100000).Build();
    // Starting at the BP, the line meets the parallel 600 before it. Without an IP that station is
    // accepted, whereas an alignment with curves gives kNoStation before its BP.
    EXPECT_NEAR(line.GetStationByScInLine(50000, 800, kSkew, 0), 49400, 1e-6);
    EXPECT_NEAR(line.GetStationByScInLine(150000, -800, kSkew, 0), 150600, 1e-6);
    EXPECT_EQ(line.GetStationByScInLine(70000, 800, {1, 0}, 0), kNoStation);
}

TEST(Skew, ShiftedLinesKeepTheirDirection) {
    const CLineInfo line = EveryKind();
    for (const double from : StationOnEachPiece(line)) {
        SCOPED_TRACE(from);
        const Pose cross = SkewedLine(line, from, kSkew);
        // The returned station is where the centre line meets this line after it has been moved
        // 7000 sideways, parallel to itself.
        const double to = line.GetStationByOffsetWidth(from, 7000, kSkew);
        EXPECT_NEAR(OffsetFrom(cross, line.GetXyLine(to)), 7000, 0.001);
        // The tangent may have turned between the two stations, so the skew is restated to keep
        // the same direction on the map.
        const CDPoint skew = line.GetAngleByOffsetWidth(from, 7000, kSkew);
        EXPECT_THAT(SkewedLine(line, to, skew).tangent, IsNear(cross.tangent, 1e-12));

        const double reached = line.GetStationByScInLineOffsetLen(from, 4000, kSkew, 15000);
        // The start moves 15000 along the centre line, but the direction remains that of the first
        // station.
        const Pose carried{line.GetXyLine(from + 15000), cross.tangent};
        EXPECT_NEAR(OffsetFrom(carried, line.GetXyLineDis(reached, 4000)), 0, 0.001);
    }
}

TEST(Skew, MiddlesOfTheStraightsBetweenCurves) {
    // Quarter circles of R 100 m, with straights of 100 m, 0.5 mm and 60 m between them.
    const Curve left = Ordinary(kPi / 2, 100000);
    const Curve right = Ordinary(-kPi / 2, 100000);
    Route route({}, 0, 7000);
    route.Leg(150000).At(left).Leg(300000).At(right).Leg(200000.5).At(left).Leg(260000).At(right);
    const CLineInfo line = route.Leg(150000).Build();
    const double quarter = kPi / 2 * 100000;
    // A quarter circle of R 100 m has tangents of 100 m. The first leg thus leaves 50 m of
    // straight, which ends at 7000 + 50000 = 57000, and the second leaves 100 m, whose middle is
    // 50 m past the first arc.
    const double first = 57000 + quarter + 50000;
    const double second = first + 50000 + 2 * quarter + 0.5 + 30000;

    const CDoubleArray all = line.GetStationArrAtChgCurve(0, 0);
    // The 0.5 mm straight gives no entry, and neither do the straights at BP and EP. The range 0,
    // 0 stands for the whole alignment.
    ASSERT_EQ(all.GetSize(), 2);
    EXPECT_NEAR(all[0], first, 1e-6);
    EXPECT_NEAR(all[1], second, 1e-6);
    // A range that starts in the middle of the first straight leaves that one out and finds the
    // second.
    EXPECT_EQ(line.GetStationArrAtChgCurve(all[0], second + 50000).GetSize(), 1);
    // Holding the middle is not enough: this range covers just 2 mm of a straight 100 m long.
    EXPECT_EQ(line.GetStationArrAtChgCurve(first - 1, first + 1).GetSize(), 0);
}

}  // namespace
}  // namespace kavrel
