/*
 * Checks the road surface that follows from an alignment, its grade line and its two cross slopes:
 * point pairs, a lane mesh and a band with a dashed stripe. The tests start from Ramp, whose BP
 * has station 10 m, so a point at x belongs to station x + 10000. A point's height is the grade
 * elevation plus the cross slope times its distance from the axis.
 */
#include <limits>
#include <vector>

#include "kavrel/alignment/line_info.h"

#include "support/drawings.h"
#include "support/profiles.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// 40 m east from station 10 m, rising by 2 %, with cross slopes of -2 % and 4 %.
CLineInfo Ramp() {
    CLineInfo line;
    BuildStraight(line, 10000, 50000);
    SetVips(line, Crest());
    SetSlopes(line.m_LSlop, {{0, -0.02}, {200000, -0.02}});
    SetSlopes(line.m_RSlop, {{0, 0.04}, {200000, 0.04}});
    return line;
}

TEST(RoadSurface, PointPairsAreAppendedInMetresAndStopBeforeTheEnd) {
    const CLineInfo line = Ramp();
    CVectorArray points;
    // An interval of 0 adds nothing; 20 m adds pairs at 0 and 20 m but none at the end, 40 m. At
    // station 30 m the grade is 0.6 m high, so the left point has 0.6 - 0.02 * 1 = 0.58 and the
    // right one 0.6 + 0.04 * 2 = 0.68.
    line.AddLinePoint(points, -1000, 2000, 0.0, nullptr, nullptr);
    line.AddLinePoint(points, -1000, 2000, 20000, nullptr, nullptr);
    ASSERT_EQ(points.GetSize(), 4);
    EXPECT_THAT(points[2], IsNear(CVector(20, 1, 0.58), 1e-12));
    EXPECT_THAT(points[3], IsNear(CVector(20, -2, 0.68), 1e-12));

    double start = 15000;
    double end = 16000;
    line.AddLinePoint(points, 0, 0, 20000, &start, &end);
    ASSERT_EQ(points.GetSize(), 6);
    EXPECT_THAT(points[4], IsNear(CVector(5, 0, 0.3), 1e-12));
}

TEST(RoadSurface, TheMeshHasLinesBothWaysAndPanelsBetweenItsSections) {
    CSketra drawing;
    Ramp().DrawPlane(&drawing, 3000, 2, nullptr, nullptr);
    // Four cross-sections of five nodes.
    const auto lines = Entities<CObLine>(drawing);
    // Five lines run along the road in each of the three gaps, and four cross each section. No
    // section stands at the end, x = 40000.
    ASSERT_EQ(lines.size(), 5U * 3 + 4 * 4);
    EXPECT_THAT(lines.front()->m_xyzStt, IsNear(CVector(0, 6000, 80), 1e-9));
    EXPECT_THAT(lines.front()->m_xyzEnd, IsNear(CVector(10000, 6000, 280), 1e-9));
    EXPECT_THAT(lines.back(), RunsBetween(CDPoint(30000, -3000), CDPoint(30000, -6000), 1e-9));

    const auto strips = Entities<CObVector3d>(drawing);
    ASSERT_EQ(strips.size(), 3U);
    EXPECT_THAT(strips[2]->m_arrRail[0][4], IsNear(CVector(30000, -6000, 1040), 1e-9));
    EXPECT_THAT(strips[2]->m_arrRail[1][0], IsNear(CVector(20000, 6000, 480), 1e-9));
    EXPECT_EQ(strips[2]->m_strLayer, "COLOR_64");
    // The panel layer stays set after DrawPlane, whereas DrawPlaneExt gives the drawing its former
    // layer back.
    EXPECT_EQ(drawing.GetLayerEx(), "COLOR_64");
}

TEST(RoadSurface, ALaneCountOutOfReasonDrawsNothing) {
    CSketra drawing;
    Ramp().DrawPlane(&drawing, 3000, std::numeric_limits<long>::min(), nullptr, nullptr);
    EXPECT_THROW(
        Ramp().DrawPlane(&drawing, 3000, std::numeric_limits<long>::max(), nullptr, nullptr),
        CInvalidArgException);
    EXPECT_THAT(Kinds(drawing), IsEmpty());
}

TEST(RoadSurface, TheStripeIsDashedAndOnItsOwnLayer) {
    CSketra drawing;
    drawing.SetLayer("ROAD");
    double end = 35000;
    Ramp().DrawPlaneExt(&drawing, -1000, 5000, nullptr, &end);
    std::vector<CString> layers;
    for (const auto* strip : Entities<CObVector3d>(drawing)) layers.push_back(strip->m_strLayer);
    ASSERT_THAT(layers, ElementsAre("ROAD", "COLOR_2", "ROAD", "COLOR_2"));
    EXPECT_EQ(drawing.GetLayerEx(), "ROAD");

    const auto& band = EntityAt<CObVector3d>(drawing, 2);
    // Only whole pieces of 10 m are drawn: the range ends at x = 25000, the second band at 20000.
    // The dash covers the first half of its piece and is 200 wide around offset 2000, midway
    // between -1000 and 5000.
    EXPECT_THAT(Plan(band.m_arrRail[0][1]), IsNear(CDPoint(20000, -5000), 1e-9));
    const auto& dash = EntityAt<CObVector3d>(drawing, 3);
    EXPECT_THAT(Plan(dash.m_arrRail[0][0]), IsNear(CDPoint(15000, -1900), 1e-9));
    EXPECT_THAT(Plan(dash.m_arrRail[1][1]), IsNear(CDPoint(10000, -2100), 1e-9));
    EXPECT_GT(dash.m_dThickness, band.m_dThickness);
}

}  // namespace
}  // namespace kavrel
