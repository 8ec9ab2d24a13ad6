/*
 * Checks the cant in the circle, along transitions, and where it runs off on a straight because
 * the curve has no transition on that side. Heights are read at a distance from a key point of an
 * IP, and their sign follows the turn: positive to the left, negative to the right.
 */
#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

double CantAt(const CLineInfo& line, long ip, LINE_POINT point, double beyond) {
    return line.GetCantHeight(line.GetStationLinePointByIp(ip, point) + beyond);
}

TEST(Cant, OfTheCircleFollowsSpeedRadiusAndLimits) {
    const struct {
        double radius;
        double speed;
        double cantMax;
        double cant;
    } cases[] = {
        {600000, 100000, 160, 160},                // limited
        {700000, 100000, 160, 136},                // rounded
        {700000, 100000, 0, 118000 / 700.0 - 33},  // neither
        {5000000, 100000, 160, 26},                // that of the limit radius
        {600000, 30000, 160, 0},                   // less than the reduction
        {0, 100000, 160, 0},                       // a corner
    };
    // The cant is 11.8 V² / R - 33, with V in km/h and R in m. For 700 m and 100 km/h that is
    // 135.57, rounded to 136; for 600 m it is 163.67, cut to 160. A maximum of 0 switches off both
    // limit and rounding.
    for (const auto& [radius, speed, cantMax, cant] : cases) {
        Curve curve = Ordinary(-0.1, radius);
        curve.record.m_dSpeed = speed;
        curve.record.m_dCantMax = cantMax;
        const CLineInfo line = WithStraights({curve}, 500000);
        EXPECT_NEAR(line.GetIPObj(0)->GetCantHeightMax(), cant, 1e-9) << radius;
        // Station 501000 lies 1 m into the circle. GetCantHeightMax has no sign, while this ratio
        // is negative for the right turn.
        EXPECT_NEAR(line.GetGiulCant(501000, 0) * 1435, -cant, 1e-9) << radius;
    }
}

TEST(Cant, RampsOnTransitionsWithTheSignOfTheRealTurn) {
    const CLineInfo line = EveryKind();
    const auto halfWay = [&](long ip) {
        return CantAt(line, ip, LINE_BTC, line.GetIPObj(ip)->m_dL1 / 2);
    };
    EXPECT_NEAR(halfWay(0), 80, 1e-6);
    EXPECT_NEAR(halfWay(3), -57.5, 1e-6);
    EXPECT_NEAR(halfWay(4), 80, 1e-6) << "an egg that opens, to the left";
    EXPECT_NEAR(halfWay(5), -80, 1e-6);
    EXPECT_NEAR(CantAt(line, 1, LINE_ETC, -25000), -40, 1e-6);
    EXPECT_EQ(CantAt(line, 0, LINE_BTC, -1000), 0);
    EXPECT_EQ(CantAt(line, 5, LINE_ETC, 1000), 0);
}

TEST(Cant, RunsOffOnTheSideThatHasNoTransition) {
    // A cant of 160 runs off over 272 m.
    const CLineInfo line = WithStraights({Ordinary(0.5, 600000, 0, 250000),
                                          Ordinary(-0.5, 600000, 250000, 0), Ordinary(0.5, 600000)},
                                         400000);
    EXPECT_NEAR(CantAt(line, 0, LINE_BC, -136000), 80, 1e-6);
    EXPECT_EQ(CantAt(line, 0, LINE_BC, -272001), 0);
    EXPECT_EQ(CantAt(line, 0, LINE_ETC, 1000), 0);
    EXPECT_EQ(CantAt(line, 1, LINE_BTC, -1000), 0);
    // A quarter of the 272 m has passed, so three quarters of 160 remain.
    EXPECT_NEAR(CantAt(line, 1, LINE_EC, 68000), -120, 1e-6);
    // The ramp of IP 2 has reached 160 × 68 / 272 = 40 here. The curve before it turns right and
    // would give a negative cant.
    EXPECT_NEAR(CantAt(line, 2, LINE_BC, -204000), 40, 1e-6) << "the next curve wins";
}

}  // namespace
}  // namespace kavrel
