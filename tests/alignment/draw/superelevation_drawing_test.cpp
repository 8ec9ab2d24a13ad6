/*
 * Checks the diagram of cross slopes along an alignment, with stations to the right and slopes
 * upward. The fixture gives the right side four rows and the left side one, because a single row
 * stands for a constant slope. Slope line, centre line, scale and labels have draw methods of
 * their own, which the tests call singly or together through DrawPyungubae. TakeLineEnds empties
 * the drawing, so that calls in a row can be judged apart.
 */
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

class SlopeDiagram : public testing::Test {
protected:
    static constexpr double kH = 1000;
    // A slope times this is its height in the diagram: 0.035 is drawn at y = 3500.
    static constexpr double kScale = 100000;
    static constexpr int kBoth = 0;
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;

    SlopeDiagram() {
        BuildStraight(line, -400000, 1100000);
        SetSlopes(line.m_RSlop, {{-400000, -0.02}, {100000, 0.035}, {200000, 0}, {1005250, 0.01}});
        SetSlopes(line.m_LSlop, {{0, -0.03}});
        drawing.SetTextHeight(kH);
    }

    double Width(const CString& text) const { return drawing.GetTextWidth(text, 0); }
    double CaptionRoom() const { return 1.25 * Width("도로중심선"_kr); }
    CDPoint PlaceOf(const CString& text) const { return FindText(drawing, text).m_xyzPoint; }

    /// Where the lines drawn so far end. The drawing is emptied.
    Stations TakeLineEnds() {
        Stations ends;
        for (const CObLine* piece : Entities<CObLine>(drawing)) ends.push_back(piece->m_xyzEnd.x);
        drawing.ClearEtt(TRUE, TRUE);
        return ends;
    }

    CLineInfo line;
    CSketra drawing;
};

TEST_F(SlopeDiagram, OneSideHasScaleCentreLineSlopeLineAndMarks) {
    // FALSE picks the right slopes. The scale has a text at each whole per cent between -2 and
    // 3.5, so its axis runs from 3000 to -2000.
    line.DrawPyungubae(&drawing, 0, 0, FALSE, kScale);
    EXPECT_THAT(
        Texts(drawing),
        ElementsAre("  0 %", "+ 1 %", "+ 2 %", "+ 3 %", "- 1 %", "- 2 %", "STA .  -0K+400.000000",
                    "S = -2.0000", "STA .   0K+100.000000", "S = 3.5000", "STA .   0K+200.000000",
                    "S = 0.0000", "STA .   1K+005.250000", "S = 1.0000"));

    const double axis = -400000 - CaptionRoom() - kH / 2;
    // Leaders reach this far past the extremes of the slope line: the one at the row of -2 % goes
    // below -2000, the one at the row of 0 goes above 3500.
    const double reach = 2 * kH + Width("STA .   0K+100.000000");
    const std::pair<CDPoint, CDPoint> lines[] = {
        {{axis, 3000}, {axis, -2000}},         {{axis + kH / 2, 0}, {1005250, 0}},
        {{-400000, -2000}, {100000, 3500}},    {{-400000, -2000}, {-400000, -2000 - reach}},
        {{200000, 0}, {200000, 3500 + reach}},
    };
    for (const auto& [from, to] : lines) {
        EXPECT_THAT(Entities<CObLine>(drawing), Contains(RunsBetween(from, to, 1e-6)));
    }
    EXPECT_THAT(PlaceOf("- 1 %"), IsNear(CDPoint(axis - Width(" 0000 %") / 2, -700), 1e-6));
    EXPECT_THAT(PlaceOf("S = -2.0000"), IsNear(CDPoint(-398700, -2000 - reach), 1e-6));
    EXPECT_THAT(PlaceOf("STA .   0K+200.000000"), IsNear(CDPoint(199700, 5500), 1e-6));
}

TEST_F(SlopeDiagram, ASingleRowReachesFromTheBpToTheEpAndNoRowDrawsNothing) {
    // One row gives a level line at -3000 from BP to EP. The range 5000 to 6000 has no effect, as
    // the byte comparison with the default call confirms.
    line.DrawPyungubae(&drawing, 5000, 6000, TRUE, kScale);
    EXPECT_THAT(Entities<CObLine>(drawing),
                Contains(RunsBetween(CDPoint(-400000, -3000), CDPoint(1100000, -3000), 1e-6)));
    CSketra byDefault(&drawing);
    line.DrawPyungubaeDefault(&byDefault, TRUE, kScale);
    EXPECT_EQ(BytesOf(byDefault), BytesOf(drawing));

    SetSlopes(line.m_LSlop, {});
    CSketra empty;
    line.DrawPyungubaeDefault(&empty, TRUE, kScale);
    line.DrawPyungubaeRatioBar(&empty, 0, 0, kScale, 7, TRUE, TRUE);
    EXPECT_TRUE(empty.GetObjects().empty());
}

TEST_F(SlopeDiagram, TheCoarseScaleOfBothSidesStepsByTwoPerCent) {
    line.DrawPyungubaeRatioBar(&drawing, 50000, 150000, kScale, kBoth, FALSE, TRUE);
    // Slopes of 3.5 and -3 % are rounded outward to even per cents, 4 and -4.
    EXPECT_THAT(Texts(drawing), ElementsAre("  0 %", "+ 2 %", "+ 4 %", "- 2 %", "- 4 %"));
    const double axis = 50000 - CaptionRoom() - kH / 2;
    EXPECT_THAT(Entities<CObLine>(drawing).at(0),
                RunsBetween(CDPoint(axis, 4000), CDPoint(axis, -4000), 1e-6));
}

TEST_F(SlopeDiagram, PiecesSnapToRowsUnlessTheRangeIsExact) {
    // Without exact, an end at 150000 moves on to the row at 200000, and an end already on that
    // row moves to the next. From a start of 0 the slope line isn't cut even when exact, though
    // the centre line is. With both sides, the right slopes' pieces come first and the left side's
    // single piece last.
    const struct {
        double start, end;
        int side, exact;
        Stations slopeLine, centreLine;
    } cases[] = {
        {50000, 150000, kRight, TRUE, {100000, 150000}, {150000}},
        {50000, 150000, kRight, FALSE, {100000, 200000}, {200000}},
        {50000, 200000, kRight, FALSE, {100000, 200000, 1005250}, {1005250}},
        {0, 150000, kRight, TRUE, {100000, 200000}, {150000}},
        {150000, 9e9, kBoth, TRUE, {200000, 1005250, 1005250}, {1005250}},
        {0, 0, kBoth, FALSE, {100000, 200000, 1005250, 1100000}, {1100000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        line.DrawPyungubaePlan(&drawing, c.start, c.end, kScale, c.side, c.exact);
        EXPECT_EQ(TakeLineEnds(), c.slopeLine);
        line.DrawPyungubaeCenterLine(&drawing, c.start, c.end, c.side, c.exact);
        EXPECT_EQ(TakeLineEnds(), c.centreLine);
    }
}

TEST_F(SlopeDiagram, TheCentreLineHasACaptionAndTicksOnTheChain) {
    line.DrawPyungubaeCenterLineText(&drawing, 150000, kRight, FALSE);
    EXPECT_THAT(PlaceOf("도로중심선"_kr), IsNear(CDPoint(100000 - CaptionRoom(), 300), 1e-6));

    // Only the whole metres of the chain count, so 25.9 gives ticks every 25 m between the range's
    // ends. Of these ticks just -100 m and 0 have a text.
    line.DrawPyungubaeCenterLineDim(&drawing, -113000, 25000, 25.9, kRight, TRUE);
    EXPECT_THAT(Texts(drawing), ElementsAre("도로중심선"_kr, "STA.-0K+113.0000", "STA. 0K+025.0000",
                                            "STA.-0K+100.0000", "STA. 0K+000.0000"));
    EXPECT_EQ(TakeLineEnds(), Stations({-113000, 25000, -100000, -75000, -50000, -25000, 0}));

    // A chain of 0.5 has no whole metre and draws nothing, while a line of 1e300 throws and must
    // not leave anything behind either.
    line.DrawPyungubaeCenterLineDim(&drawing, 0, 0, 0.5, kRight, TRUE);
    SetSlopes(line.m_RSlop, {{0, 0}, {1e300, 0}});
    EXPECT_THROW(line.DrawPyungubaeCenterLineDim(&drawing, 0, 0, 20, kRight, TRUE),
                 CInvalidArgException);
    EXPECT_TRUE(drawing.GetObjects().empty());
}

TEST_F(SlopeDiagram, KeyPointsOutsideTheRangeArePassedOver) {
    // A right angle with R 100 m from station 900 m to 1057.0796 m.
    line.m_dStaBp = 0;
    line.m_xyEp = {1000000, 1000000};
    line.SetQtyIp(1);
    line.m_pIPRecord[0].m_xyIp = {1000000, 0};
    line.m_pIPRecord[0].m_dR = 100000;
    CString problems;
    // The elements are built from the IP record, so it has to be filled first, and the call is
    // repeated below once m_dA1 has changed.
    line.SetDataIpLineOne(problems);
    SetSlopes(line.m_RSlop, {{0, 0.04}});
    SetSlopes(line.m_LSlop, {{0, -2.0}});

    // BC at 900 m lies before the range, so only EC is labelled. The left slope of -200 % is
    // printed as N/A. The text's y is 4000 for the right slope plus two text heights.
    line.DrawPyungubaeLineInfoDim(&drawing, 950000, 1500000, kScale, kRight, FALSE, TRUE);
    EXPECT_THAT(Texts(drawing),
                ElementsAre("EC STA .   1K+57.080", "좌측 S = N/A 우측 S = 4.0"_kr));
    EXPECT_THAT(PlaceOf("EC STA .   1K+57.080"), IsNear(CDPoint(1056779.6, 6000), 0.1));

    line.m_pIPRecord[0].m_dA1 = 50000;
    line.SetDataIpLineOne(problems);
    CSketra all;
    line.DrawPyungubaeLineInfoDim(&all, 0, 0, kScale, kBoth, TRUE, FALSE);
    std::vector<CString> names;
    for (const CString& text : Texts(all)) {
        // Find returns more than 0 only where something precedes STA, here the key point's name.
        if (text.Find("STA") > 0) names.push_back(text.Left(3));
    }
    EXPECT_THAT(names, ElementsAre("BTC", "BC ", "EC "));
}

TEST_F(SlopeDiagram, ABridgeHasABandAlongTheSlopeLineAndALabelAtEachEnd) {
    line.DrawPyungubaeBridgeLine(&drawing, -300000, 150000, kScale, FALSE);
    const auto band = Entities<CObLine>(drawing);
    ASSERT_EQ(band.size(), 20);
    // Ten copies of a line that bends at 100000 make 20 pieces. At -300000 the right slope is -2 +
    // 5.5 * 100000 / 500000 = -0.9 %, drawn at -900; the first copy is shifted by -500 and the
    // last by 2500.
    EXPECT_THAT(band[0], RunsBetween(CDPoint(-300000, -1400), CDPoint(100000, 3000), 1e-6));
    EXPECT_THAT(band[19], RunsBetween(CDPoint(100000, 6000), CDPoint(150000, 4250), 1e-6));

    drawing.SetTextAngle(90);
    line.DrawPyungubaeBridgeDim(&drawing, 0, 0, -300000, 100000, kScale, kLeft, FALSE);
    const CString slopes = "좌측 S = -3.0 우측 S = -0.9"_kr;
    EXPECT_THAT(Texts(drawing),
                ElementsAre(slopes, "교량시점"_kr, "STA .  -0K+300.000",
                            "좌측 S = -3.0 우측 S = 3.5"_kr, "교량종점"_kr, "STA .   0K+100.000"));
    EXPECT_EQ(FindText(drawing, slopes).m_style.angle, 0);
    const CDPoint top(100000, Width(slopes) + 6 * kH);
    const CDPoint title(Width("STA .   0K+100.000") / 2 + kH, 300);
    EXPECT_THAT(PlaceOf("교량종점"_kr), IsNear(top + title.Rotate(CDPoint(2, 1).Unit()), 1e-6));
}

}  // namespace
}  // namespace kavrel
