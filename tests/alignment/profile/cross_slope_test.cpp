/*
 * Checks the cross slopes of the two sides: interpolation between rows, extremes and variation
 * over a range, and lookup from a plan point. The right side has offsets of 0 and more, the left
 * side negative ones, and each reads its own table. The meaning of the side flag differs between
 * methods, so the calls are worth reading closely.
 */
#include <gtest/gtest.h>

#include "kavrel/alignment/profile/vertical_line.h"

#include "support/profiles.h"

namespace kavrel {
namespace {

using test::SetSlopes;

TEST(CrossSlope, ChangesLinearlyBetweenRowsAndHoldsBeyondThem) {
    CLineInfo line;
    // Two rows share station 100000: the slope runs up to 0.06 and goes on from 0.03, as the later
    // row holds from the station itself.
    SetSlopes(line.m_RSlop, {{0, -0.02}, {100000, 0.06}, {100000, 0.03}, {170000, 0.04}});
    const struct {
        double station;
        long row;
        double slope;
    } cases[] = {{-1000, 0, -0.02}, {50000, 0, 0.02}, {100000, 2, 0.03}, {900000, 3, 0.04}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.station);
        EXPECT_EQ(line.GetNumberSlopeByStation(c.station, TRUE), c.row);
        EXPECT_NEAR(line.GetSlope(c.station, 0.0), c.slope, 1e-15);
        // The left side has no rows and yields -0.02 everywhere.
        EXPECT_EQ(line.GetSlope(c.station, -0.001), -0.02);
    }
    EXPECT_EQ(line.GetSlopePrevIpByStation(150000, TRUE), 0.03);
    EXPECT_EQ(line.GetSlopeStationPrevIpByStation(150000, TRUE), 100000);
    // TRUE is the right side here. For the empty left side the row is -1, and even the station
    // query returns the slope -0.02.
    EXPECT_EQ(line.GetNumberSlopeByStation(0, FALSE), -1);
    EXPECT_EQ(line.GetSlopeStationPrevIpByStation(0, FALSE), -0.02);
}

TEST(CrossSlope, ALevelRowIsExactlyLevel) {
    CLineInfo line;
    for (double next = 1000; next < 100000; next += 1000) {
        SetSlopes(line.m_LSlop, {{0, 0.0}, {next, 0.06}});
        // FALSE reads the left rows. The comparison is exact, so interpolation must not leave a
        // rounding residue at the row itself, whatever the distance to the next.
        ASSERT_EQ(line.GetPyungubaeRight(0, FALSE), 0.0) << next;
    }
}

TEST(CrossSlope, ExtremesAndVariationLookAtTheRowsThatSpanTheRange) {
    CLineInfo line;
    SetSlopes(line.m_RSlop, {{0, -0.02}, {100000, 0.02}, {200000, 0.08}, {300000, 0.08}});
    // For IsSlopVar TRUE is the left side, and -1 means that it has no rows.
    EXPECT_EQ(line.IsSlopVar(0, 0, TRUE), -1);
    SetSlopes(line.m_LSlop, {{500000, -0.04}});
    const struct {
        double from, to;
        int side;
        double max, min;
    } cases[] = {
        {0, 0, 0, 0.08, -0.04},          {10000, 20000, 2, 0.02, -0.02},
        {10000, 100000, 2, 0.08, -0.02}, {150000, 160000, 2, 0.08, 0},
        {10000, 20000, 1, 0, -0.04},     {0, 0, 3, 0, 0},
    };
    // Side 0 is both, 1 left and 2 right, and a range from 0 to 0 is the whole line. A range
    // ending on the row at 100000 takes in the one at 200000 too. The extremes start from 0, so
    // the minimum of 0.02 and 0.08 is 0.
    for (const auto& c : cases) {
        EXPECT_EQ(line.GetSlopMax(c.from, c.to, c.side), c.max) << c.to << " " << c.side;
        EXPECT_EQ(line.GetSlopMin(c.from, c.to, c.side), c.min) << c.to << " " << c.side;
    }
    EXPECT_EQ(line.IsSlopVar(150000, 250000, FALSE), 1);
    EXPECT_EQ(line.IsSlopVar(200000, 250000, FALSE), 0);
    EXPECT_EQ(line.IsSlopVar(0, 0, TRUE), 0);
}

TEST(CrossSlope, APlanPointTakesTheSlopeOfItsStationAndSide) {
    CLineInfo line;
    test::BuildStraight(line, 1000000, 1100000);
    SetSlopes(line.m_RSlop, {{1000000, 0.0}, {1100000, 0.08}});
    SetSlopes(line.m_LSlop, {{1000000, 0.0}, {1100000, -0.04}});
    // A quarter of the way along, the right side has 0.08 / 4. Negative y is the right of this
    // line.
    EXPECT_NEAR(line.GetSlopeByXy({25000, -3000}), 0.02, 1e-12);
    EXPECT_NEAR(line.GetPyungubaeByXy({25000, 3000}), -0.01, 1e-12);
    // Before the BP the first row holds; 5 m after it the slope is 0.004.
    EXPECT_EQ(line.GetPyungubaeByXy({-5000, -3000}), 0.0);
}

}  // namespace
}  // namespace kavrel
