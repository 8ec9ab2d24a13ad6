/*
 * Checks the point where two parallels, each with its own offset, meet at an IP without curve. The
 * line gives that point, and OffsetNear measures back how far it lies from the centre line on
 * either side of the IP. Positive offsets lie to the right of travel, so the sign of the
 * deflection decides whether a corner is an inner or an outer one.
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

/// An IP without curve, each of whose neighbours ends `gap` from it.
CLineInfo CornerBetween(const Curve& before, double deflection, const Curve& after, double gap) {
    return WithStraights({before, Ordinary(deflection, 0), after}, gap);
}

/// How far xy is from the parallel near a station; the foot is sought by projection.
double OffsetNear(const CLineInfo& line, double station, CDPoint xy) {
    // Each pass moves the station by the part of the remaining vector that runs along the tangent.
    // At the foot that part is zero, and the cross product is the signed distance.
    for (int i = 0; i < 50; ++i) {
        station += (xy - line.GetXyLine(station)).Dot(line.GetAngleAzimuth(station));
    }
    return (xy - line.GetXyLine(station)).Cross(line.GetAngleAzimuth(station));
}

TEST(OffsetCorner, InnerCornerLiesOnBothParallels) {
    const std::vector<Curve> neighbours{Ordinary(0.5, 200000),
                                        Ordinary(-0.5, 200000),
                                        Ordinary(0.9, 100000, 60000, 60000),
                                        Ordinary(-0.9, 100000, 15000, 15000),
                                        Egg(1, 200000, 100000, 100000),
                                        Egg(-1, 100000, 200000, 100000),
                                        Railway(0.7, 600000)};
    for (const Curve& before : neighbours) {
        for (const Curve& after : neighbours) {
            for (const double side : {-1.0, 1.0}) {
                // Between straight legs the feet lie about 6.9 m before and 4.0 m after the IP, so
                // the two small gaps put them on the neighbouring curves, while 20 m leaves them
                // on the straights.
                for (const double gap : {0.0, 0.5, 20000.0}) {
                    const CLineInfo line = CornerBetween(before, -1.2 * side, after, gap);
                    const double ip = line.GetStationLinePointByIp(1, LINE_BTC);
                    CDPoint xy;
                    ASSERT_EQ(line.GetXyMatchLineOnlyNoRadiusByIp(1, side * 7000, side * 9000, xy),
                              1);
                    EXPECT_NEAR(OffsetNear(line, ip - 6000, xy), side * 7000, 0.001);
                    EXPECT_NEAR(OffsetNear(line, ip + 6000, xy), side * 9000, 0.001);
                }
            }
        }
    }
}

TEST(OffsetCorner, OuterCornerProlongsCirclesAndTangents) {
    const Curve circle = Ordinary(0.5, 200000);
    const Curve spiral = Ordinary(0.9, 100000, 60000, 60000);
    const CLineInfo line = CornerBetween(spiral, 1.2, circle, 0.5);
    const CLineSplit& corner = *line.GetLineSplitByIp(1);
    CDPoint xy;
    ASSERT_EQ(line.GetXyMatchLineOnlyNoRadiusByIp(1, 3000, 5000, xy), 1);
    EXPECT_NEAR((xy - corner.m_xyIp).Cross(corner.GetEntryTangent()), 3000, 1e-6);
    // The circle turns left and the offset is to the right, so its parallel has radius 200000 +
    // 5000.
    EXPECT_NEAR((xy - corner.m_pNext->m_xyCenter).GetLength(), 205000, 1e-6);
    // A straight and a circle can meet twice; the bound accepts the crossing beside the corner.
    EXPECT_LT((xy - corner.m_xyIp).GetLength(), 10000);
}

TEST(OffsetCorner, OnlyAnIpWithoutCurveHasOne) {
    const CLineInfo line =
        Route().Leg(1e5).At(Ordinary(kPi / 2, 0)).Leg(2e5).At(Ordinary(1, 5e4)).Leg(1e5).Build();
    CDPoint xy;
    // Station 120000 lies 20 m past the corner at 100000. An offset of 3000 right of +x gives y =
    // -3000, and 2000 left of +y gives x = 98000.
    ASSERT_EQ(line.GetXyMatchLineOnlyNoRadius(120000, 3000, -2000, xy), 1);
    EXPECT_THAT(xy, IsNear(CDPoint(98000, -3000), 1e-6));
    // IP 1 has a radius, while -1 and 2 lie outside the two IPs.
    for (const long ip : {-1L, 1L, 2L}) {
        EXPECT_EQ(line.GetXyMatchLineOnlyNoRadiusByIp(ip, 3000, 3000, xy), 0);
    }
    EXPECT_EQ(Route().Leg(1e5).Build().GetXyMatchLineOnlyNoRadius(500, 0, 0, xy), 0);
    // Without deflection the two legs are in line, so their parallels have no single crossing.
    const CLineInfo inLine = Route().Leg(1e5).At(Ordinary(0, 0)).Leg(1e5).Build();
    EXPECT_EQ(inLine.GetXyMatchLineOnlyNoRadiusByIp(0, 3000, 3000, xy), 0);
}

}  // namespace
}  // namespace kavrel
