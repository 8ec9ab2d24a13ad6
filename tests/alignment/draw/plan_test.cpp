/*
 * Checks what an alignment draws into a sketch, in plan and on a layout sheet. A test builds a
 * line with Bend or a Route of its own, calls draw methods on a CSketra and reads back the kinds,
 * places, colours and texts of the entities. Lengths and stations are in millimetres, while labels
 * print metres. Entities pile up in a drawing from call to call, so results that must be told
 * apart go into separate drawings.
 */
#include <cmath>
#include <vector>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/drawings.h"
#include "support/profiles.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// 200 m east, a quarter circle of 100 m to the left from station 100 m, and 200 m north.
CLineInfo Bend() {
    CLineInfo line = Route().Leg(200000).At(Ordinary(kPi / 2.0, 100000)).Leg(200000).Build();
    line.SetNameLineEach("A");
    return line;
}

struct Label {
    const char* says;
    CDPoint at;
    double angle;
    double height;
    long color;
};

void ExpectLabels(const CSketra& drawing, const std::vector<Label>& labels) {
    for (const Label& label : labels) {
        SCOPED_TRACE(label.says);
        const CObText& text = FindText(drawing, label.says);
        EXPECT_THAT(Plan(text.m_xyzPoint), IsNear(label.at, 1e-6));
        // Angles count as equal when they differ by whole turns: -90 against 270 leaves
        // remainder(-360, 360), which is 0.
        EXPECT_NEAR(std::remainder(text.m_style.angle - label.angle, 360.0), 0.0, 1e-9);
        EXPECT_EQ(text.m_style.height, label.height);
        EXPECT_EQ(text.m_nColor, label.color);
    }
}

TEST(Plan, LabelsStandAtTheirPlaces) {
    CSketra drawing;
    drawing.SetLineColor(6);
    // The curve's tangents are 100 m long, so BC lies at (100000, 0) and its leader ends 16 * 5000
    // = 80000 to the left. The name stands 0.3 text heights to one side of the leader, at x =
    // 98500, and the station 1.3 heights to the other, at 106500.
    Bend().DrawLineOne(&drawing, 0.0, 3, 0.0, TRUE, TRUE, TRUE);
    EXPECT_EQ(drawing.GetLineColor(), 6);
    EXPECT_EQ(EntityAt<CObArc>(drawing, 1).m_nColor, 3);
    // A leader is a text height long for each of the 16 bytes of its station.
    ExpectLabels(drawing, {{"BP(A)", {0, 0}, 0, 10000, 1},
                           {"IP 1", {200000, 0}, 0, 10000, 1},
                           {"EP(A)", {200000, 200000}, 0, 10000, 1},
                           {"BC", {98500, 80000}, 90, 5000, 4},
                           {"STA. 0K+100.0000", {106500, 80000}, 90, 5000, 4},
                           {"STA. 0K+257.0796", {120000, 106500}, 180, 5000, 4},
                           {"20.0000", {19000, -2500}, 270, 2000, 4}});
}

TEST(Plan, ThePolygonJoinsItsRings) {
    CSketra drawing;
    Route().Leg(70000).Build().DrawCoordinateIpLineAndStation(&drawing);
    ASSERT_THAT(Kinds(drawing), ElementsAre(ETT_ARC, ETT_ARC, ETT_LINE, ETT_ARC, ETT_ARC));
    EXPECT_THAT(Entities<CObLine>(drawing)[0], RunsBetween(CDPoint(), CDPoint(70000, 0), 0.0));
    const auto rings = Entities<CObArc>(drawing);
    EXPECT_EQ(rings[0]->m_dRadius, 3750.0);
    EXPECT_EQ(rings[1]->m_nColor, kColorForeground);
    EXPECT_EQ(rings[3]->m_dRadius, 2500.0);
    EXPECT_EQ(rings[3]->m_nColor, 5);
}

TEST(Plan, AParallelHasNoLabels) {
    CSketra drawing;
    Bend().DrawLineOne(&drawing, 5000.0, 3, 0.0, TRUE, TRUE, TRUE);
    EXPECT_THAT(Kinds(drawing), ElementsAre(ETT_LINE, ETT_ARC, ETT_LINE));
}

TEST(Plan, KeyPointsAreLabelledInsideTheirCurveButAnEggsOutside) {
    const struct {
        Curve curve;
        std::vector<CString> names;
        // The side a label must be on: a positive angle turns left and distances left of the line
        // are negative, so -1 asks for the inside of a left turn.
        double side;
    } cases[] = {{Ordinary(0.6, 600000, 250000, 200000), {"BTC", "BC", "EC", "ETC"}, -1.0},
                 {Ordinary(-0.6, 600000, 0, 200000), {"BC", "EC", "ETC"}, 1.0},
                 {Railway(-0.7, 600000), {"SP", "PC", "CP", "PS"}, 1.0},
                 {Egg(1, 800000, 400000, 300000), {"KAA", "KAE"}, 1.0},
                 {Egg(1, 400000, 800000, 300000), {"KAA", "KAE"}, 1.0}};
    for (const auto& [curve, names, side] : cases) {
        const CLineInfo line = WithStraights({curve}, 100000);
        CSketra drawing;
        line.DrawCoordinateIpLineAndStation(&drawing);
        const auto texts = Entities<CObText>(drawing);
        // A key point yields its name and then its station, so names have the even indices.
        ASSERT_EQ(texts.size(), 2 * names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(texts[2 * i]->m_strText, names[i]);
            EXPECT_GT(side * line.GetDisMatchVerticalByXy(texts[2 * i]->m_xyzPoint), 50000.0);
        }
    }
}

TEST(Plan, SwitchesChooseWhatLabelsSay) {
    CLineInfo line = Route({3000, 8000}).Leg(600000).At(Railway(0.7, 600000)).Leg(600000).Build();
    const auto label = [&](double station, int mode) {
        CSketra drawing;
        line.DrawCantValueByChainSta(&drawing, station, mode);
        return Texts(drawing);
    };
    line.m_bTextCoord = line.m_bTextCant = TRUE;
    // X in a label is the drawing's y, and Y its x: 20 m along the line from (3000, 8000) is
    // (23000, 8000), printed as X = 8 and Y = 23.
    EXPECT_THAT(label(20000, 1),
                ElementsAre("20.0000  X = 8.000000  Y = 23.000000  Cant  0.00 mm"));
    EXPECT_THAT(label(20000, 0), IsEmpty());
    line.m_bTextStation = line.m_bTextCoord = FALSE;
    EXPECT_THAT(label(600000, 1), ElementsAre("  Cant  160.00 mm"));

    CLineInfo bend = Bend();
    bend.m_bTextCoord = TRUE;
    CSketra drawing;
    // The first call adds coordinates to the station of EC, the second prints the station without
    // them although the switch is on, and the third adds nothing, as the bend's one IP has index
    // 0.
    bend.DrawCoordinateTextOutOne(&drawing, 0, CLineSplit::POINT_EC, FALSE);
    bend.DrawHoriAlignIPFactorText(&drawing, 0, CLineSplit::POINT_EC, FALSE);
    bend.DrawCoordinateTextOutOne(&drawing, 1, CLineSplit::POINT_EC, FALSE);
    EXPECT_THAT(Texts(drawing),
                ElementsAre("EC", "STA. 0K+257.0796  X = 100.000000  Y = 200.000000", "EC",
                            "STA. 0K+257.0796"));
}

TEST(Plan, ChainMarksStandOnTheMultiplesStrictlyInsideTheRange) {
    // The ends get no mark: 0 to 60 m gives 20 and 40. Station 0 inside a range has an empty text,
    // a chain of 500 or -1 is raised to 1 m, and the last case has stations too large for a 32-bit
    // integer.
    const struct {
        double bpStation, length, chain;
        std::vector<CString> texts;
    } cases[] = {{0, 60000, 20000, {"20.0000", "40.0000"}},
                 {-30000, 45000, 20000, {"-20.0000", ""}},
                 {0, 2500, 500, {"1.0000", "2.0000"}},
                 {0, 1500, -1, {"1.0000"}},
                 {3e9 + 5, 30000, 20000, {"3000020.0000"}}};
    for (const auto& [bpStation, length, chain, texts] : cases) {
        CLineInfo line = Route({}, 0.0, bpStation).Leg(length).Build();
        line.m_dUnitChain = chain;
        CSketra drawing;
        line.DrawUnitChain(&drawing, 0.0, 0.0);
        EXPECT_EQ(Texts(drawing), texts);
    }
}

TEST(Plan, OnlyTheProfilesChainMarksIgnoreTheSwitch) {
    CLineInfo line = Bend();
    SetVips(line, Crest());
    CSketra plan, hidden, profile;
    line.DrawUnitChain(&plan, 30000, 50000);
    EXPECT_THAT(Entities<CObLine>(plan),
                ElementsAre(RunsBetween(CDPoint(40000, 1500), CDPoint(40000, -1500), 1e-6)));
    ExpectLabels(plan, {{"40.0000", {40000, 4000}, 0, 2000, 4}});

    line.m_bDrawChain = FALSE;
    line.DrawUnitChain(&hidden, 0.0, 0.0);
    line.DrawCantValueByChain(&hidden, 0.0, 0.0, 1);
    EXPECT_THAT(Kinds(hidden), IsEmpty());

    // The switch is still off. The tick is centred on the grade line: at 2 % station 40 m is 800
    // mm high, which scale 10 turns into 8000, so it runs from 6500 to 9500.
    line.DrawUnitChainJong(&profile, 30000, 50000, 10.0);
    EXPECT_THAT(Entities<CObLine>(profile),
                ElementsAre(RunsBetween(CDPoint(40000, 6500), CDPoint(40000, 9500), 1e-6)));
    ExpectLabels(profile, {{"40.0000", {41000, 9500}, 90, 2000, 4}});
}

TEST(Plan, TheGridHoldsThePolygonStrictlyInside) {
    // The frame lies on multiples of the interval without touching the line. A line from x = -50
    // to 250 fits between -100 and 300, but one from 100 to 200 starts and ends on multiples, so
    // its frame moves out to 0 and 300.
    const struct {
        CDPoint bp;
        double length, interval;
        CDRect frame;
    } cases[] = {{{-50, 20}, 300, 100, {{-100, 0}, {300, 100}}},
                 {{100, -200}, 100, 100, {{0, -300}, {300, -100}}},
                 {{5e9 + 1, 1}, 3e9, 1e9, {{5e9, 0}, {9e9, 1e9}}}};
    for (const auto& [bp, length, interval, frame] : cases) {
        CSketra drawing;
        Route(bp).Leg(length).Build().DrawCoordinate(&drawing, interval);
        const auto lines = Entities<CObLine>(drawing);
        ASSERT_EQ(lines.size(), (frame.Width() + frame.Height()) / interval + 2);
        // Horizontal lines come first, from the lowest y; the last vertical one closes the frame
        // at its greatest x.
        EXPECT_THAT(lines.front(), RunsBetween(frame.TopLeft(), frame.TopRight(), 0.0));
        EXPECT_THAT(lines.back(), RunsBetween(frame.TopRight(), frame.BottomRight(), 0.0));
    }

    CSketra drawing;
    // Intervals below 1 or not finite draw nothing. The calls share one drawing, so an entity from
    // any of them would show.
    for (const double interval : {0.0, -100.0, 0.9, double(NAN), double(INFINITY)}) {
        Bend().DrawCoordinate(&drawing, interval);
    }
    EXPECT_THAT(Kinds(drawing), IsEmpty());
    Bend().DrawCoordinate(&drawing, 100000);
    ExpectLabels(drawing, {{"X = 200", {-105000, 202500}, 180, 5000, 254},
                           {"Y = -100", {-102500, -105000}, 270, 5000, 254}});
}

TEST(Sheet, SizesAreOnPaperWhateverTheAlignmentAndTheTargetSay) {
    CLineInfo line = Bend();
    line.m_bDrawChain = FALSE;
    // These heights of 1 must not reach the sheet, whose texts are 700, 270 and 250 times u high.
    // The chain label at 340 m is expected too, although its switch is off.
    line.m_dTextHeightIp = line.m_dTextHeightChain = 1.0;
    CSketra drawing;
    const double u = drawing.SetScaleDim(77.0);
    line.DrawHoriAlign(&drawing, 5.0, 6.0, 0.0, 600.0);
    // Station 340 m lies on the last leg, 340000 - 257079.6 = 82920.4 past EC, which is at y =
    // 100000, so its label has y = 182920.4.
    ExpectLabels(drawing,
                 {{"BP(A)", {0, 0}, 0, 700 * u, 1},
                  {"IP 1", {200000, 0}, 0, 700 * u, 1},
                  {"EP(A)", {200000, 200000}, 0, 700 * u, 1},
                  {"BC", {100000 - 0.3 * 270 * u, 16 * 270 * u}, 90, 270 * u, 4},
                  {"STA. 0K+340.0000", {200000 + 750 * u, 340000 - 50000 * kPi}, 90, 250 * u, 4}});
    const auto arcs = Entities<CObArc>(drawing);
    ASSERT_EQ(arcs.size(), 7U);
    EXPECT_EQ(arcs.back()->m_dRadius, 202.5 * u);

    CSketra straight;
    Route().Leg(1000).Build().DrawHoriAlignIPLine(&straight, 0.0, 0.0);
    EXPECT_THAT(Texts(straight), ElementsAre("BP()", "EP()"));
}

TEST(Sheet, OnlyMajorStationsHaveALongTickAndAText) {
    CLineInfo line = Route({}, 0.0, 3e9).Leg(400).Build();
    line.m_dUnitChain = 150.0;
    CSketra drawing;
    const double u = drawing.GetScaleDim();
    line.DrawHoriAlignChain(&drawing, 0.0, 0.0);
    // A tick is two lines that meet on the axis. At 150 it reaches 125 * u to each side, at 300
    // twice as far.
    EXPECT_THAT(Entities<CObLine>(drawing),
                ElementsAre(RunsBetween(CDPoint(150, -125 * u), CDPoint(150, 0), 0.0),
                            RunsBetween(CDPoint(150, 0), CDPoint(150, 125 * u), 0.0),
                            RunsBetween(CDPoint(300, -250 * u), CDPoint(300, 0), 0.0),
                            RunsBetween(CDPoint(300, 0), CDPoint(300, 250 * u), 0.0)));
    EXPECT_THAT(Texts(drawing), ElementsAre(testing::Truly([](const CString& text) {
                    return text.View().starts_with("STA. 3000K+");
                })));

    // Small chains aren't raised to 1 m as in the plan: 0 gives a tick at each whole millimetre
    // strictly inside 400, which makes 399, and 0.5 gives none.
    for (const auto& [chain, ticks] : {std::pair{0.0, 399U}, std::pair{0.5, 0U}}) {
        line.m_dUnitChain = chain;
        CSketra dense;
        line.DrawHoriAlignChain(&dense, 0.0, 0.0);
        EXPECT_EQ(Entities<CObLine>(dense).size(), 2 * ticks);
    }
}

TEST(Plan, NothingIsDrawnWhileTheElementsAreNotBuilt) {
    CLineInfo line = Bend();
    // Changing the number of IPs without building again leaves the line without usable elements,
    // and the draw methods below must then add nothing.
    line.SetQtyIp(2);
    double end = 100000.0;
    CSketra drawing;
    line.DrawLineOne(&drawing, 0.0, 3, 0.0, TRUE, TRUE, TRUE);
    line.DrawUnitChain(&drawing, 0.0, end);
    line.DrawCoordinate(&drawing, 100000);
    line.DrawHoriAlign(&drawing, 0.0, 0.0, 0.0, 600.0);
    line.DrawPlane(&drawing, 3500.0, 1, nullptr, &end);
    EXPECT_THAT(Kinds(drawing), IsEmpty());
}

}  // namespace
}  // namespace kavrel
