/*
 * Rounds the corner between a parallel of an alignment and a straight side street, and checks the
 * calculation in both directions: GetXyForRc goes from a radius to the arc's centre and ends,
 * GetRadiusForGaGak from the arc's end on the street back to the radius. A street is built from a
 * known station on the parallel and reaches the calls as two points, so the expected values follow
 * from plane geometry. The last test covers input for which no arc exists.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

constexpr double kKerb = 4000;

/// A side street that leaves the kerb at a station.
Pose SideStreet(const CLineInfo& line, double station, double degrees) {
    const CDPoint skew = GetAngVecByRadian(ToRadian(degrees));
    return {line.GetXyLineDis(station, kKerb), line.GetAngleAzimuth(station).Rotate(skew)};
}

TEST(CornerRounding, TouchesBothLinesInEachQuadrant) {
    const CLineInfo line = EveryKind();
    for (const double corner : StationOnEachPiece(line)) {
        const Pose street = SideStreet(line, corner, 70);
        for (const int quadrant : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << corner << " " << quadrant);
            // The lower bit of the quadrant chooses the direction along the line, the upper one
            // the side. Quadrant 2 is backward and left, so its centre is expected at 4000 - 12000
            // = -8000, since offsets grow to the right.
            const int forward = quadrant % 2;
            const int left = quadrant / 2;
            double station = 0;
            CDPoint centre;
            CDPoint touch;
            ASSERT_EQ(line.GetXyForRc(kKerb, 12000, street.xy, street.Ahead(3000).xy, forward, left,
                                      station, centre, touch),
                      1);
            EXPECT_EQ(station > corner, forward == 1);
            EXPECT_NEAR(line.GetDisMatchVerticalByXy(centre), kKerb + (left ? -12000 : 12000),
                        1e-4);
            EXPECT_NEAR((line.GetXyLineDis(station, kKerb) - centre).GetLength(), 12000, 1e-4);
            // Together these three put the touching point at the foot of the perpendicular from
            // the centre: on the street's line, 12000 away and square to it.
            EXPECT_NEAR((touch - street.xy).Cross(street.tangent), 0, 1e-4);
            EXPECT_NEAR(std::fabs((centre - touch).Cross(street.tangent)), 12000, 1e-4);
            EXPECT_NEAR((centre - touch).Dot(street.tangent), 0, 1e-4);
        }
    }
}

TEST(CornerRounding, RadiusIsFoundAgainFromItsTouchingPoint) {
    const CLineInfo line = EveryKind();
    for (const double corner : StationOnEachPiece(line)) {
        for (const double degrees : {25.0, 40.0, 90.0, 130.0}) {
            SCOPED_TRACE(testing::Message() << corner << " " << degrees);
            const Pose street = SideStreet(line, corner, degrees);
            double expectedStation = 0;
            CDPoint centre;
            CDPoint touch;
            ASSERT_EQ(line.GetXyForRc(kKerb, 2500.3, street.xy, street.Ahead(3000).xy, FALSE, FALSE,
                                      expectedStation, centre, touch),
                      1);
            double station = 0;
            CDPoint unused;
            const double radius = line.GetRadiusForGaGak(kKerb, street.xy, touch, FALSE, FALSE,
                                                         station, centre, unused);
            EXPECT_NEAR(radius, 2500, 4);
            EXPECT_NEAR(station, expectedStation, 4);
            // The radius is cut to whole millimetres, so the arc's own radius lies between radius
            // and radius + 1. Measuring from the middle of that range leaves equal room on both
            // sides.
            EXPECT_NEAR((centre - touch).GetLength(), radius + 0.5, 1.5);
            EXPECT_NEAR((centre - line.GetXyLineDis(station, kKerb)).GetLength(), radius + 0.5,
                        1.5);
        }
    }
}

TEST(CornerRounding, RadiusIsCutToWholeMillimetresAndFoundInFlatCornersToo) {
    const CLineInfo line = Route().Leg(400000).Build();
    double station = 0;
    CDPoint a;
    CDPoint b;
    EXPECT_EQ(line.GetRadiusForGaGak(0, {50000, 0}, {50000, 12345.9}, TRUE, TRUE, station, a, b),
              12345);
    // r = T tan(angle / 2), for a tangent length T that no step of 1 mm comes near enough to.
    for (const double degrees : {20.0, 160.0, 170.0}) {
        const CDPoint touch = CDPoint(50000, 0) + 5000.5 * GetAngVecByRadian(ToRadian(degrees));
        // For 20 degrees this is 5000.5 · tan 10° = 881.7, for 170 degrees 57156, so the tolerance
        // is relative.
        const double expected = 5000.5 * std::tan(ToRadian(degrees) / 2);
        EXPECT_NEAR(line.GetRadiusForGaGak(0, {50000, 0}, touch, TRUE, TRUE, station, a, b),
                    expected, expected * 0.003);
    }
}

TEST(CornerRounding, NoRounding) {
    const CLineInfo line = Route().Leg(400000).Build();
    double station = 7;
    CDPoint a;
    CDPoint b;
    EXPECT_EQ(line.GetXyForRc(0, 5000, {1, 1}, {1, 1}, TRUE, TRUE, station, a, b), 0);
    EXPECT_EQ(line.GetRadiusForGaGak(0, {1, 1}, {1, 1}, TRUE, TRUE, station, a, b), 0);
    EXPECT_EQ(station, 7);

    // With a radius of zero the result is still 0, but both points are set to the bare corner,
    // where the street x = 9000 meets the parallel y = -4000.
    EXPECT_EQ(line.GetXyForRc(kKerb, 0, {9000, 0}, {9000, 1}, TRUE, TRUE, station, a, b), 0);
    EXPECT_EQ(a, CDPoint(9000, -kKerb));
    EXPECT_EQ(b, a);

    // The line runs beside the alignment. The centre passed in is no answer, however well it fits.
    EXPECT_EQ(line.GetXyForRc(0, 5000, {0, 30000}, {9000, 30000}, TRUE, TRUE, station, a, b), 0);
    a = {20000, 20000};
    EXPECT_EQ(line.GetRadiusForGaGak(0, {0, 50000}, {9000, 50000}, TRUE, TRUE, station, a, b), 0);
}

}  // namespace
}  // namespace kavrel
