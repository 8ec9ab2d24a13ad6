/*
 * Pins down how a CSketra records what is drawn: which calls move the current point, where
 * colours, layers and text sizes come from, who owns an entity once it is merged or removed, and
 * what area the content covers. The tests draw into fresh drawings and read the entities back in
 * drawing order through helpers such as Entities, EntityAt and Kinds. Settings act on what is
 * drawn after them, so the order of calls within a test is part of what it checks.
 */
#include <cmath>
#include <limits>
#include <random>

#include "support/drawings.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Drawing, OnlyLinesFromTheCurrentPointMoveIt) {
    CSketra drawing;
    drawing.MoveTo3d(1, 2, 3);
    // A plan point changes x and y only, so the height of 3 stays and shows up again at the start
    // of the last line.
    drawing.MoveTo(CDPoint(4, 5));
    drawing.LineTo(CDPoint(6, 5), -1);
    // A line with two ends of its own, the circle and the arrow are drawn but leave the current
    // point at (6, 5). The arrow adds one line, which makes the next one lines[3].
    drawing.LineTo({50, 50}, {60, 60}, -1);
    drawing.Circle({70, 70}, 5, 0, 0.0);
    drawing.GiSiArrowExt(80, 80, 0, 10, 0, "", 0);
    // Goes by an offset, here from (6, 5) to (6, 7).
    drawing.LineToEx(0, 2, -1);
    drawing.LineTo3d(9, 9, 9);

    const auto lines = Entities<CObLine>(drawing);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_THAT(lines[0]->m_xyzStt, IsNear(CVector(4, 5, 3), 0.0));
    EXPECT_THAT(lines[3], RunsBetween(CDPoint(6, 5), CDPoint(6, 7), 0.0));
    EXPECT_THAT(lines[4]->m_xyzStt, IsNear(CVector(6, 7, 3), 0.0));
    EXPECT_THAT(drawing.GetCurrentPoint(), IsNear(CVector(9, 9, 9), 0.0));
    // Unlike the move to a CDPoint, a move to two numbers sets the height back to 0.
    drawing.MoveTo(1, 1);
    EXPECT_EQ(drawing.GetCurrentPoint().z, 0.0);
}

TEST(Drawing, TextsFollowThePenUntilTheyHaveAColour) {
    CSketra drawing;
    // The setter returns the colour that it replaces.
    EXPECT_EQ(drawing.SetLineColor(4), kColorForeground);
    drawing.TextOut(0, 0, "pen");
    drawing.SetTextColor(2);
    drawing.TextOut(0, 0, "own");
    drawing.LineTo(1, 1, 9);

    EXPECT_EQ(FindText(drawing, "pen").m_nColor, 4);
    EXPECT_EQ(FindText(drawing, "own").m_nColor, 2);
    EXPECT_EQ(drawing.GetLastObject()->m_nColor, 4);
    EXPECT_EQ(drawing.GetLastObject()->m_nGroupCode, 9);
}

TEST(Drawing, MergingMovesEntitiesInOrderAndLeavesTheSettings) {
    CSketra target;
    target.SetTextHeight(300);
    target.SetScaleDim(100);
    target.SetLayer("ROAD");
    target.LineTo(1, 1, -1);
    {
        // The sub-drawing takes over the scale, text height and current layer of its target, but
        // none of its entities.
        CSketra sub(&target);
        EXPECT_EQ(sub.Always(1.0), 100.0);
        sub.TextOut(5, 5, "a");
        sub.AddLayerByCADColorAC(64, 1);
        sub.LineTo(-7, 2, -1);
        // Merging a drawing into itself must change nothing. After the first merge the sub-drawing
        // is empty and can be used again with its settings, so "b" still gets the layer of colour
        // 64.
        target << sub << target;

        EXPECT_TRUE(sub.GetObjects().empty());
        EXPECT_TRUE(sub.GetObjectList(ETT_LINE)->IsEmpty());
        EXPECT_EQ(sub.GetExtRect().Width(), 0.0);
        sub.TextOut(0, 0, "b");
        target << sub;
    }
    // The sub-drawing is gone by now, so these entities must belong to the target. Its own line
    // comes first, then "a", the line to -7 and "b" in the order they were merged.
    EXPECT_THAT(Kinds(target), ElementsAre(ETT_LINE, ETT_TEXT, ETT_LINE, ETT_TEXT));
    EXPECT_EQ(target.GetObjectList(ETT_LINE)->GetCount(), 2);
    EXPECT_EQ(FindText(target, "a").GetsLayer(), "ROAD");
    EXPECT_EQ(FindText(target, "b").m_style.height, 300.0);
    EXPECT_EQ(target.FindLayer(FindText(target, "b").GetsLayer())->m_nColor, 64);
    EXPECT_EQ(target.GetLayerEx(), "ROAD");
    EXPECT_EQ(target.GetExtRect().left, -7.0);
}

// The sanitizers see a leak or a second deletion here.
TEST(Drawing, ARemovedEntityMayBeDeletedReusedOrForgotten) {
    CSketra other;
    {
        CSketra drawing;
        for (int i = 0; i < 4; ++i) drawing.Point3d(i, 0, 0, -1, 1.0);
        const auto points = drawing.GetObjects();
        drawing.SetSelObj(points[1]);
        // Points 1 to 3 leave the drawing and then go three ways: the first deletes itself, the
        // second passes to another drawing, and the third is never touched again, so its memory is
        // left to the drawing to free.
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(drawing.RemoveObject(points[i]));
        EXPECT_FALSE(drawing.RemoveObject(points[1]));
        EXPECT_FALSE(drawing.RemoveObject(nullptr));
        EXPECT_EQ(drawing.GetSelObj(), nullptr);
        // The last object was among those removed. The remaining point does not take its place.
        EXPECT_EQ(drawing.GetLastObject(), nullptr);
        EXPECT_EQ(drawing.GetObjectList(ETT_POINT)->GetCount(), 1);

        points[1]->Remove();
        other.AddObject(std::unique_ptr<CDrawObject>(points[2]));
    }
    EXPECT_EQ(EntityAt<CObPoint>(other, 0).m_xyzPoint.x, 2.0);
    // A kind outside the range gives an empty list rather than a null pointer.
    EXPECT_TRUE(other.GetObjectList(-1)->IsEmpty());
    EXPECT_TRUE(other.GetObjectList(1000)->IsEmpty());
}

TEST(Drawing, ReplacingTheContentReplacesTheLayersToo) {
    CSketra drawing;
    drawing.SetLayer("OLD");
    drawing.LineTo(100, 100, -1);
    CSketra read;
    read.AddLayer(kDefaultLayer).m_nColor = 3;
    read.AddObject(std::make_unique<CObPoint>(CVector(1, 2, 3)))->m_strLayer = kDefaultLayer;

    drawing.ReplaceContent(read);
    EXPECT_THAT(Kinds(drawing), ElementsAre(ETT_POINT));
    EXPECT_EQ(drawing.GetLayerArray()->GetCount(), 1);
    // The layer "OLD" is gone, so the current layer must be one that came with the new content.
    // Otherwise FindLayer would give null here.
    EXPECT_EQ(drawing.FindLayer(drawing.GetLayerEx())->m_nColor, 3);
    EXPECT_EQ(drawing.GetExtRect().BottomRight(), CDPoint(1, 2));
}

TEST(Drawing, AThreePointArcPassesThroughItsPointsAtMapCoordinates) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> near(-1e5, 1e5);
    // Squares of such coordinates reach 2.5e17, where doubles lie 32 apart. A centre worked out
    // from them directly would miss the tolerance of 1e-4, so this only passes if differences
    // between the points are used.
    const auto point = [&] { return CDPoint{2e8 + near(random), 5e8 + near(random)}; };
    for (int i = 0; i < 500; ++i) {
        const CDPoint first = point(), middle = point(), last = point();
        CSketra drawing;
        drawing.Arc(first, middle, last);

        const auto& arc = EntityAt<CObArc>(drawing, 0);
        // Arcs are stored counter-clockwise. If the way through the middle point turns right, the
        // stored arc therefore starts at the last point and ends at the first.
        const bool left = (middle - first).Cross(last - middle) > 0.0;
        EXPECT_THAT(arc.GetXyStt(), IsNear(left ? first : last, 1e-4));
        EXPECT_THAT(arc.GetXyEnd(), IsNear(left ? last : first, 1e-4));
        const CDPoint toMiddle = middle - arc.m_xyzCenter;
        EXPECT_NEAR(toMiddle.GetLength(), arc.m_dRadius, 1e-4);
        // std::fmod keeps the sign of its first argument, and a negative angle would pass as less
        // than the sweep. Adding a turn prevents that: from 350 to 10 degrees gives -340 + 360 =
        // 20.
        EXPECT_LT(std::fmod(toMiddle.GetAngleDegree() - arc.m_dAngStt + 360, 360), arc.m_dAngSweep);
    }
}

TEST(Drawing, CollinearPointsGiveALineOverAllThree) {
    CSketra drawing;
    drawing.Arc({0, 0}, {1, 1}, {3, 3});
    // The last point lies between the other two. The line must still reach (3, 3), the farthest of
    // the three, and not stop at the last one given.
    drawing.Arc({0, 0}, {3, 3}, {1, 1});
    drawing.Arc({2, 2}, {2, 2}, {2, 2});
    EXPECT_THAT(Entities<CObLine>(drawing),
                ElementsAre(RunsBetween(CDPoint(0, 0), CDPoint(3, 3), 0.0),
                            RunsBetween(CDPoint(0, 0), CDPoint(3, 3), 0.0),
                            RunsBetween(CDPoint(2, 2), CDPoint(2, 2), 0.0)));
}

TEST(Drawing, TheExtentOfAnArcIsThatOfItsPoints) {
    for (const double start : {-100.0, 0.0, 30.0, 170.0, 350.0}) {
        // An extreme may lie inside an arc rather than at its ends: from 350 over 20 degrees the
        // right edge is at 0 degrees, x = 110, while both ends are near 108.5. Negative sweeps run
        // clockwise.
        for (const double sweep : {-45.0, 20.0, 90.0, 200.0, 360.0}) {
            CSketra drawing;
            drawing.Arc(10, -20, 100, start, sweep);
            // A line without valid coordinates must leave the extent as it is.
            drawing.LineTo(kNan, kNan, kNan, kNan, -1);
            CSketra points;
            // Samples are at most 0.18 degrees apart, so the nearest one misses an extreme by no
            // more than 100 * (1 - cos 0.09°), about 0.00012, well within the tolerance of 0.001.
            for (int i = 0; i <= 2000; ++i) {
                const double angle = ToRadian(start + sweep * i / 2000);
                points.Point3d(CDPoint(10, -20) + GetAngVecByRadian(angle) * 100, -1, 1.0);
            }
            const CDRect extent = drawing.GetExtRect();
            EXPECT_THAT(extent.TopLeft(), IsNear(points.GetExtRect().TopLeft(), 1e-3));
            EXPECT_THAT(extent.BottomRight(), IsNear(points.GetExtRect().BottomRight(), 1e-3));
            EXPECT_GT(extent.Height(), 0.0);
        }
    }
}

TEST(Drawing, APolylineNeedsTwoVerticesAndEndsAtTheNextOne) {
    CSketra drawing;
    // With no polyline begun, this does nothing. The single vertex at (9, 9) is dropped when the
    // next move starts a new polyline.
    drawing.PLineEnd();
    drawing.PMoveTo(9, 9, 0, 0, 0);
    drawing.PMoveTo(0, 0, 1, 0, 0);
    drawing.PLineTo(1, 0, 2);
    // Ends the polyline before it, which has two vertices and is kept.
    drawing.PMoveTo3d({5, 5, 0}, 2.0, 0, 0);
    drawing.PLineTo3d({8, 5, 0}, 4.0);
    drawing.PLineEnd();

    ASSERT_THAT(Kinds(drawing), ElementsAre(ETT_POLYLINE, ETT_POLYLINE));
    EXPECT_THAT(EntityAt<CObPolyLine>(drawing, 0).m_arrVertex[1], IsNear(CVector(1, 0, 2), 0.0));
    // The width counts in the extent: at the end it is 4, half of it to each side, so y reaches 5
    // + 2 = 7. The end is cut square, so x stays at 8.
    EXPECT_EQ(drawing.GetExtRect().BottomRight(), CDPoint(8, 7));
}

TEST(Drawing, PanelsTakeTheColourOfAColourLayerAndMayJoinAnother) {
    const CVectorArray pairs{{0, 0, 0}, {0, 10, 0}, {5, 0, 1}, {5, 10, 1}};
    CSketra drawing;
    drawing.SetLineColor(8);
    // Points come in pairs across the band, and one pair makes no panel.
    EXPECT_EQ(drawing.QuadPan({{0, 0, 0}, {1, 1, 1}}, 0.0, 0, nullptr), nullptr);
    CObVector3d* band = drawing.QuadPan(pairs, 80.0, 2, nullptr);
    drawing.AddLayerByCADColorAC(2, 1);
    CObVector3d* stripe = drawing.QuadPan(pairs, 130.0, 2, nullptr);
    CObVector3d* joined = drawing.QuadPan(pairs, 200.0, 2, stripe);

    EXPECT_EQ(band->m_nColor, 8);
    EXPECT_EQ(stripe->m_nColor, kColorByLayer);
    // A panel given another one to join hangs on that one and gets no place in the list, which
    // counts 2 and not 3. Its height still counts in the extent: 200 above z = 1 gives 201.
    EXPECT_EQ(stripe->GetVector3d(), joined);
    EXPECT_THAT(band->GetvArr(1)[1], IsNear(CVector(5, 10, 1), 0.0));
    EXPECT_EQ(drawing.GetExtCube().second.z, 201.0);
    EXPECT_EQ(drawing.Get3dArrMap()->GetVector3dList()->GetCount(), 2);

    drawing.Get3dArrMap()->GetVector3dMap()->SetAt("band", band);
    // Removing an entity must also take it out of the map of names, or the map would keep a
    // pointer to something no longer in the drawing.
    drawing.RemoveObject(band);
    EXPECT_TRUE(drawing.Get3dArrMap()->GetVector3dMap()->IsEmpty());
    drawing.LineTo(1, 1, -1);
    drawing.ClearEtt(FALSE, TRUE);
    EXPECT_THAT(Kinds(drawing), ElementsAre(ETT_LINE));
}

TEST(Drawing, LeadersCarryLevelTextsWhateverTheTextState) {
    CSketra drawing;
    drawing.SetTextHeight(10);
    // Both calls must ignore this angle and write level texts.
    drawing.SetTextAngle(90);
    drawing.DimTextLineExt(100, 200, 80, "BC", "STA. 1", 0);
    drawing.GiSiArrowExt(0, 0, 20, -100, 4, "S = 2%", 0);

    EXPECT_THAT(Entities<CObLine>(drawing),
                ElementsAre(RunsBetween(CDPoint(100, 200), CDPoint(180, 200), 0.0),
                            RunsBetween(CDPoint(0, 0), CDPoint(-20, 0), 0.0),
                            RunsBetween(CDPoint(-20, 0), CDPoint(-120, 0), 0.0)));
    const auto box = [&](const char* says) { return *FindText(drawing, says).GetExtent(); };
    // Texts keep a gap of 3 from their line. "BC" stands above it, from 203 to 213 with its height
    // of 10, and "STA. 1" hangs below with its top at 197. Both end where the line ends, at 180.
    EXPECT_THAT(box("BC").second, IsNear(CVector(180, 213, 0), 1e-9));
    EXPECT_THAT(box("STA. 1").second, IsNear(CVector(180, 197, 0), 1e-9));
    // The negative length turns the arrow to the left. Its text is centred over the part from -20
    // to -120, so at -70, and starts half its width of 42 before that.
    EXPECT_THAT(box("S = 2%").first, IsNear(CVector(-70 - 21, 3, 0), 1e-9));
    const CCube head = *Entities<CObSolid>(drawing).at(0)->GetExtent();
    EXPECT_EQ(head.first.x, -10.0);
    EXPECT_EQ(head.second.x, 0.0);
}

TEST(Drawing, AxesAreExchangedOnlyByValidNumbers) {
    const CSketra drawing;
    CVector v(1, 2, 3);
    // The numbers name the source axis of x, y and z, and a minus reverses it from the given
    // length: y becomes 10 - 3 = 7 and z becomes the old y, 2.
    EXPECT_THAT(drawing.Transxyz(v, 1, -3, 2, 10), IsNear(CVector(1, 7, 2), 0.0));
    for (const long bad : {0L, 4L, -4L, std::numeric_limits<long>::min()}) {
        // The vector was changed in place by the first call, so an unchanged result is (1, 7, 2).
        // The smallest long is tried because its absolute value does not fit into a long.
        EXPECT_THAT(drawing.Transxyz(v, 2, 1, bad, 10), IsNear(CVector(1, 7, 2), 0.0));
    }
}

}  // namespace
}  // namespace kavrel
