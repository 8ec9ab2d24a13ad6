/*
 * Checks what an alignment draws of its vertical profile: grade line, tangent polygon, ground
 * line, labels and bridges. The fixture supplies a line with the Crest profile, which some tests
 * replace through SetVips, and a drawing with a text height of 1000. Elevations are enlarged
 * against stations, five times in OnGrade, which gives the drawn place of a station. GradeLine and
 * Deck reduce a drawn curve to its stations and check on the way that it lies on the profile, so
 * that tests can compare plain lists.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/profile/vertical_line.h"

#include "support/drawings.h"
#include "support/profiles.h"

namespace kavrel {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using Stations = std::vector<double>;

class ProfileDrawing : public testing::Test {
protected:
    static constexpr double kH = 1000;

    ProfileDrawing() {
        SetVips(line, Crest());
        drawing.SetTextHeight(kH);
    }

    double Width(const CString& text) const { return drawing.GetTextWidth(text, 0); }
    // The factor 5 is the vertical enlargement: at 2 % station 50000 has elevation 1000 and is
    // drawn at y = 5000.
    CDPoint OnGrade(double station) const {
        return {station, 5 * line.GetElevationPlanEl(station)};
    }

    /// The vertices of the grade line, after checking that its pieces join and lie on the profile.
    Stations GradeLine(double start, double end) const {
        CSketra lines;
        line.DrawJongDanCurve(&lines, start, end, 0.0, 0, 1000);
        Stations stations;
        for (const CObLine* piece : Entities<CObLine>(lines)) {
            // Only the first piece gives its start. Each later piece is required to start at the
            // previous end, so a gap or an overlap fails here.
            if (stations.empty()) stations.push_back(piece->m_xyzStt.x);
            EXPECT_THAT(piece, RunsBetween(OnGrade(stations.back()) + CDPoint(0, 5000),
                                           OnGrade(piece->m_xyzEnd.x) + CDPoint(0, 5000), 1e-6));
            stations.push_back(piece->m_xyzEnd.x);
        }
        return stations;
    }

    /// The vertices of a bridge's polyline, each once.
    Stations Deck(double start, double end) const {
        CSketra deck;
        line.DrawBridgeLine(&deck, start, end, 5, 0);
        Stations stations;
        for (const CVector& vertex : Entities<CObPolyLine>(deck).at(0)->m_arrVertex) {
            EXPECT_EQ(Plan(vertex), OnGrade(vertex.x));
            if (stations.empty() || stations.back() != vertex.x) stations.push_back(vertex.x);
        }
        return stations;
    }

    CLineInfo line;
    CSketra drawing;
};

TEST_F(ProfileDrawing, TheGradeLineCoversItsRangeOnceWithLinesAndChords) {
    SetVips(line, {{0, 0, 0}, {10000, 500, 2800}, {20000, 0, 400}, {30000, 900, 0}, {40000, 0, 0}});
    // A range of 0 to 0 means the whole profile. The curve at 10000 is 2800 long and runs from
    // 8600 to 11400 in chords of 500. Its end is no vertex: the curve at 20000 is only 400 long,
    // so the chord from 11100 runs on to 19800.
    EXPECT_EQ(GradeLine(0, 0),
              Stations({0, 8600, 9100, 9600, 10100, 10600, 11100, 19800, 20200, 30000, 40000}));
    // Chords are counted from the start of the range when it lies inside a curve, and the last one
    // is cut at the end.
    EXPECT_EQ(GradeLine(10250, 11300), Stations({10250, 10750, 11250, 11300}));
    EXPECT_EQ(GradeLine(-5000, 3000), Stations({-5000, 0, 3000}));
    // Past the last VIP the line runs straight on, and 40000 itself gets no vertex.
    EXPECT_EQ(GradeLine(25000, 90000), Stations({25000, 30000, 90000}));

    // The EVC is a vertex unless an inner VIP with a curve of at most one chord follows.
    SetVips(line, {{0, 0, 0}, {10000, 500, 1200}, {20000, 0, 800}, {30000, 900, 0}});
    // At 800 the second curve is longer than a chord, so the end of the first, 10600, is a vertex.
    EXPECT_EQ(GradeLine(0, 0), Stations({0, 9400, 9900, 10400, 10600, 19600, 20100, 20400, 30000}));
}

TEST_F(ProfileDrawing, TheGradeLinePassesEveryVipWithoutACurveAndKeepsCloseToTheProfile) {
    // A walk on in steps of 500 mm from the last EVC or VIP would cut the corners at 10300 and at
    // 11400, by 306 mm and 290 mm of elevation; the short tangents before 11300 and 11400 come
    // first in the others.
    const Vips profiles[] = {
        {{0, 0, 0}, {10000, 300, 0}, {10300, 0, 0}, {20000, 500, 0}, {30000, 0, 0}},
        {{0, 0, 0}, {10000, 500, 2000}, {11200, 0, 0}, {11400, 300, 0}, {30000, 900, 0}},
        {{0, 0, 0}, {10000, 500, 2000}, {11800, 0, 1000}, {30000, 900, 0}},
        {{0, 0, 0}, {10000, 500, 2000}, {11600, 0, 600}, {12300, 400, 800}, {30000, 0, 0}},
    };
    for (const Vips& vips : profiles) {
        SCOPED_TRACE(vips[2][0]);
        SetVips(line, vips);
        const Stations vertices = GradeLine(0, 0);
        // A chord of 500 mm, or one that runs on from a curve to the next VIP, leaves its curve
        // by no more than the rise of the curve over its tangent 500 mm from its end.
        double sag = 0.0;
        for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
            const auto grade = [&](std::size_t j) {
                return (vips[j][1] - vips[j - 1][1]) / (vips[j][0] - vips[j - 1][0]);
            };
            // A VIP without a curve is a corner that must be hit exactly; the formula below would
            // divide by its length of 0.
            if (vips[i][2] == 0.0) {
                EXPECT_THAT(vertices, Contains(vips[i][0]));
            } else {
                // A parabola leaves its tangent by |g2 - g1| / (2 * length) * x * x, here with x =
                // 500. In the second profile the grades 0.05 and -0.41667 meet in a curve of 2000,
                // which gives 29.2 mm.
                sag = std::max(sag, std::fabs(grade(i + 1) - grade(i)) / (2 * vips[i][2]) * 250000);
            }
        }
        std::size_t piece = 0;
        // Every 10 mm the drawn chord is interpolated and compared with the profile. Stations and
        // vertices both ascend, so piece never goes back; sag is an elevation, hence the factor 5
        // in the tolerance.
        for (double station = 0; station <= vips.back()[0]; station += 10) {
            while (vertices[piece + 1] < station) ++piece;
            const CDPoint from = OnGrade(vertices[piece]);
            const CDPoint to = OnGrade(vertices[piece + 1]);
            const double drawn = from.y + (to.y - from.y) * (station - from.x) / (to.x - from.x);
            ASSERT_NEAR(drawn, OnGrade(station).y, 5 * sag + 1e-6) << station;
        }
    }
}

TEST_F(ProfileDrawing, ThePolygonKeepsToItsTangentsBelowZeroAndBeyondTheLastVip) {
    SetVips(line, {{0, -1000, 0}, {100000, -3000, 40000}, {200000, -2000, 0}});
    // The curve of 40000 is ignored. From -3000 at 100000 the last grade of 1 % leads to -1000 at
    // 300000, drawn at -10000 with scale 10.
    line.DrawJongDanLine(&drawing, 50000, 300000, 10, 0);
    EXPECT_THAT(Entities<CObLine>(drawing),
                ElementsAre(RunsBetween(CDPoint(50000, -20000), CDPoint(100000, -30000), 1e-6),
                            RunsBetween(CDPoint(100000, -30000), CDPoint(300000, -10000), 1e-6)));
}

TEST_F(ProfileDrawing, TheGroundLineHasItsOwnColour) {
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 0.0, 100.0);
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 9000.0, 300.0);
    drawing.SetLineColor(6);
    line.DrawJongEarthLine(&drawing, 0);
    ASSERT_THAT(Entities<CObLine>(drawing),
                ElementsAre(RunsBetween(CDPoint(0, 500), CDPoint(9000, 1500), 0)));
    EXPECT_EQ(drawing.GetLastObject()->m_nColor, 3);
    EXPECT_EQ(drawing.GetLineColor(), 6);
}

TEST_F(ProfileDrawing, TheCompleteProfileLabelsEveryPointAndGrade) {
    // An elevation of 0 is printed as an empty text, so the VIPs at both ends show a bare "EL. ".
    line.DrawJongDan(&drawing, 0, 0);
    EXPECT_THAT(
        Texts(drawing),
        ElementsAre("L = 0.000", "STA. 0K+080.0000", "EL. 1.6000", "STA. 0K+120.0000", "EL. 1.6000",
                    "L = 40.000", "L = 0.000", "STA. 0K+000.0000", "EL. ", "STA. 0K+100.0000",
                    "EL. 2.0000", "STA. 0K+200.0000", "EL. ", "S = 2.000000%", "S = -2.000000%"));

    const double base = -(2 * kH + Width("STA. 0K+000.0000"));
    const struct {
        const char* text;
        CDPoint point;
        double angle;
        long align;
    } cases[] = {
        {"STA. 0K+100.0000", {99700, base + kH}, 90, kAlignStart},
        {"EL. 2.0000", {101300, base + kH}, 90, kAlignStart},
        {"L = 40.000", {100000, base - 1300}, 0, kAlignMiddle},
        {"S = -2.000000%", {150000, 5300}, -5.7106, kAlignMiddle},
    };
    // The grade label stands 0.3 text heights above the middle of its tangent, drawn at y = 5000,
    // and is turned by the enlarged slope: atan(-0.02 * 5) is -5.7106 degrees.
    for (const auto& c : cases) {
        const CObText& text = FindText(drawing, c.text);
        EXPECT_THAT(Plan(text.m_xyzPoint), IsNear(c.point, 1e-6)) << c.text;
        EXPECT_NEAR(text.m_style.angle, c.angle, 1e-4) << c.text;
        EXPECT_EQ(text.m_style.alignHorz, c.align) << c.text;
        EXPECT_EQ(text.m_nColor, 4) << c.text;
    }
    EXPECT_THAT(Entities<CObLine>(drawing),
                Contains(RunsBetween(CDPoint(100000, 10000), CDPoint(100000, base), 1e-6)));
}

TEST_F(ProfileDrawing, ARangeEndIsLabelledUnlessItIsAVip) {
    // The start, 100 m, is a VIP and gets just that label. The end, 250 m, gets one of its own
    // with the last grade carried on: 2000 - 0.02 * 150000 = -1000.
    line.DrawJongDanVIPTextOut(&drawing, 100000, 250000, 5, 0);
    EXPECT_THAT(Texts(drawing), ElementsAre("STA. 0K+250.0000", "EL. -1.0000", "STA. 0K+120.0000",
                                            "EL. 1.6000", "L = 0.000", "STA. 0K+100.0000",
                                            "EL. 2.0000", "STA. 0K+200.0000", "EL. "));
}

TEST_F(ProfileDrawing, GradeLabelsHaveAFormForTheWholeProfileAndCanBeClipped) {
    line.DrawJongDanHeightLengthTextOut(&drawing, 0, 0, 5, FALSE, FALSE);
    EXPECT_THAT(Texts(drawing), ElementsAre("S = 2.0000%", "H = 2.000000 L = 100.000000",
                                            "S = -2.0000%", "H = -2.000000 L = 100.000000"));
    EXPECT_TRUE(Entities<CObLine>(drawing).empty());

    CSketra clipped(&drawing);
    // Clipped at 20000, the first tangent has its middle at 60000 instead of 50000, which a
    // tolerance of 200 tells apart.
    line.DrawJongDanHeightLengthTextOut(&clipped, 20000, 180000, 5, TRUE, TRUE);
    const CObText& onArrow = FindText(clipped, "S = 2.000000%");
    EXPECT_NEAR(onArrow.m_xyzPoint.x, 60000, 200);
    EXPECT_NEAR(onArrow.m_style.angle, 5.7106, 1e-4);
    EXPECT_NEAR(FindText(clipped, "S = -2.000000%").m_xyzPoint.x, 140000, 200);
}

TEST_F(ProfileDrawing, ABridgesLineStepsOverCurvesAndAlwaysReachesItsEnd) {
    SetVips(line, {{0, 0, 0}, {100000, 2000, 10000}, {200000, 0, 0}});
    // The curve runs from 95000 to 105000. Its first vertex is 1000 past its start and steps of
    // 1000 follow, but the VIP and the curve's end are vertices while 99000 and 104000, just
    // before them, are left out.
    EXPECT_EQ(Deck(80000, 130000), Stations({80000, 96000, 97000, 98000, 100000, 101000, 102000,
                                             103000, 105000, 130000}));
    EXPECT_EQ(Deck(102000, 130000), Stations({102000, 103000, 104000, 105000, 107000, 130000}));
    EXPECT_EQ(Deck(10000, 20000), Stations({10000, 20000}));
    EXPECT_EQ(Deck(90000, 97500), Stations({90000, 96000, 97000, 97500}));
    EXPECT_EQ(Deck(190000, 250000), Stations({190000, 200000, 250000}));

    // It doesn't run past a corner and back.
    SetVips(line, {{0, 0, 0}, {100000, 2000, 10000}, {106000, 0, 0}, {200000, 0, 0}});
    // Half the curve length added to 104500 would give 109500, past the corner at 106000, so the
    // line has to stop at the corner first.
    EXPECT_EQ(Deck(104500, 130000), Stations({104500, 105500, 106000, 130000}));
}

TEST_F(ProfileDrawing, ABridgesFlagsFollowTheDimensionScale) {
    drawing.SetScaleDim(0.5);
    line.DrawBridgeLine(&drawing, 10000, 50000, 5, 70);
    // The deck's ends are drawn at (10000, 1000) and (50000, 5000); at scale 0.5 both texts stand
    // 5000 outward and 10500 above them.
    EXPECT_EQ(Plan(FindText(drawing, "START").m_xyzPoint), CDPoint(5000, 11500));
    EXPECT_EQ(Plan(FindText(drawing, "END").m_xyzPoint), CDPoint(55000, 15500));
    EXPECT_EQ(Entities<CObPolyLine>(drawing).at(0)->m_arrVertex[1].z, 70);
}

TEST_F(ProfileDrawing, OneBandIsSpacedInElevationAndTheOtherInDrawingUnits) {
    line.DrawJongDanCurveOnlyBridge(&drawing, 0, 0, 10000, 13500, 5, 0);
    const auto band = Entities<CObPolyLine>(drawing);
    ASSERT_EQ(band.size(), 10);
    ASSERT_EQ(band[9]->m_arrVertex.GetSize(), 4);
    // The tenth line lies 10000 below the grade line: ten gaps of 200 in elevation, enlarged five
    // times.
    EXPECT_THAT(Plan(band[9]->m_arrVertex[2]), IsNear(CDPoint(12000, 1200 - 10000), 1e-6));

    CSketra copies;
    line.DrawJongBridgeCurve(&copies, 0, 50000, 10000, 20000, 5);
    const auto lines = Entities<CObLine>(copies);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_THAT(lines[0], RunsBetween(CDPoint(0, 0), CDPoint(50000, 5000), 1e-6));
    // Here the tenth line lies 1800 lower, nine gaps of 200 in drawing units: 1000 - 1800 = -800.
    EXPECT_THAT(lines[9], RunsBetween(CDPoint(10000, -800), CDPoint(20000, 200), 1e-6));
}

TEST_F(ProfileDrawing, ABridgeIsDimensionedAboveItsHighestPoint) {
    line.DrawJongDanBridgeTextOut(&drawing, 0, 0, 10000, 45250, 5, 0, "A1", "A2", "Span");
    const double half = Width("STA. 0K+010.0000") / 2;
    const double base = 4525 + half;
    const double arrow = 1.2 * Width("EL. 0.2000");
    // Titles climb outward at 1 to 2 from both ends, so the left one takes the inverse rotation.
    const CDPoint rising = CDPoint(2, 1).Unit();
    const std::pair<const char*, CDPoint> cases[] = {
        {"EL. 0.2000", {10000 - arrow, base + 1300}},
        {"EL. 0.9050", {45250 + arrow, base + 1300}},
        {"Span", {27625, base + 2300}},
        {"L = 35.250", {27625, base + 700}},
        {"A1", CDPoint(10000, base + 4000) + CDPoint(-half - kH, 300).RotateInv(rising)},
        {"STA. 0K+045.2500",
         CDPoint(45250, base + 4000) + CDPoint(half + kH, -1300).Rotate(rising)},
        {"S = 2.000000 %", OnGrade(27625) + CDPoint(0, 300)},
    };
    for (const auto& [text, point] : cases) {
        EXPECT_THAT(Plan(FindText(drawing, text).m_xyzPoint), IsNear(point, 1e-6)) << text;
    }
}

TEST_F(ProfileDrawing, BadInputDrawsNothing) {
    const auto drawAll = [&](double start, double end) {
        line.DrawJongBridge(&drawing, start, end, start, end, 5, "", "", "");
        line.DrawBridgeLine(&drawing, start, end, 5, 0);
        line.DrawJongDanCurveOnlyBridge(&drawing, 0, 0, start, end, 5, 0);
        line.DrawJongDanLine(&drawing, start, end, 5, 0);
        line.DrawJongDanHeightLengthTextOut(&drawing, start, end, 5, TRUE, TRUE);
    };
    for (const double end : {-1.0, double{INFINITY}, double{NAN}}) drawAll(1000, end);
    // One VIP makes no grade, and 201 is more than the methods accept. The count is overwritten
    // directly, so the SetVips below is needed to restore a valid one.
    for (const long count : {-1, 1, 201}) {
        line.m_nVIPsu = count;
        drawAll(1000, 2000);
    }
    SetVips(line, {{0, 0, 0}, {1000, 0, 0}, {1e300, 5, 1e300}, {2e300, 0, 0}});
    // A finite but enormous range throws instead of being ignored, and the last check shows that
    // nothing was added before the throw.
    EXPECT_THROW(line.DrawJongDan(&drawing, 5, 0), CInvalidArgException);
    EXPECT_THROW(line.DrawJongBridgeCurve(&drawing, 0, 500, 0, 1e300, 5), CInvalidArgException);
    EXPECT_THROW(line.DrawBridgeLine(&drawing, 0, 1e300, 5, 0), CInvalidArgException);
    EXPECT_TRUE(drawing.GetObjects().empty());
}

}  // namespace
}  // namespace kavrel
