/*
 * Builds small sets of straight alignments, draws them into an in-memory drawing and reads the
 * drawn entities back. One test covers the alignments themselves, the other the coordinate grid
 * around them. Coordinates are in millimetres, so a straight of 180 m adds 180000 to x.
 */
#include <vector>

#include "kavrel/lineset/line_info_app.h"

#include "support/alignments.h"
#include "support/drawings.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;

/// Straights of 180 m to the east from the given points.
CLineInfoApp SetFrom(const std::vector<CDPoint>& starts) {
    CLineInfoApp set;
    for (const CDPoint& start : starts) set += Route(start).Leg(180000).Build();
    // A new set already holds one alignment; removing it gives starts[i] the index i.
    set.DeleteLineInfo(0);
    return set;
}

/// The lower left and the upper right corner of a grid of 100 m.
std::vector<CDPoint> GridCorners(const CLineInfoApp& set, int all) {
    CSketra drawing;
    set.DrawCoordinateMulti(&drawing, 100000, all);
    const auto lines = Entities<CObLine>(drawing);
    // On a drawing with no line, at(0) throws before back() is reached.
    return {lines.at(0)->m_xyzStt, lines.back()->m_xyzEnd};
}

TEST(SetDrawing, ShownAlignmentsReplaceWhatTheDrawingHeld) {
    const CLineInfoApp set = SetFrom({{0, 0}, {0, 1000}, {0, 2000}});
    set.GetLine(1)->m_bShow = FALSE;
    CSketra drawing;
    drawing.TextOut(0.0, 0.0, "old");
    set.DrawLineAll(&drawing, 500.0, 0.0, TRUE, TRUE, TRUE);
    ASSERT_THAT(Kinds(drawing), ElementsAre(ETT_LINE, ETT_LINE));
    const auto lines = Entities<CObLine>(drawing);
    EXPECT_EQ(lines[0]->m_nColor, 7);
    EXPECT_EQ(lines[1]->m_nColor, 3);
    // The offset of 500 comes off y: 2000 - 500 = 1500.
    EXPECT_THAT(lines[1], RunsBetween(CDPoint(0, 1500), CDPoint(180000, 1500), 0.0));
}

TEST(SetDrawing, TheGridSurroundsTheAlignmentsThatCount) {
    CLineInfoApp set = SetFrom({{250000, 300000}, {-650000, 3e9}});
    set.GetLine(1)->m_bShow = FALSE;
    // Here x runs from 250000 to 430000, so the grid spans 200000 to 500000; y lies on a grid line
    // and gets one step each way.
    EXPECT_THAT(GridCorners(set, FALSE), ElementsAre(CDPoint(2e5, 2e5), CDPoint(5e5, 4e5)));
    EXPECT_THAT(GridCorners(set, TRUE), ElementsAre(CDPoint(-7e5, 2e5), CDPoint(5e5, 3.0001e9)));
    set.m_bShow = FALSE;
    EXPECT_THAT(GridCorners(set, FALSE), ElementsAre(CDPoint(-1e5, -1e5), CDPoint(1e5, 1e5)));

    // Within one step of zero the grid reaches past it: 50000 starts it at -100000, not at 0.
    EXPECT_THAT(GridCorners(SetFrom({{50000, -50000}}), FALSE),
                ElementsAre(CDPoint(-1e5, -1e5), CDPoint(3e5, 1e5)));
    EXPECT_THAT(GridCorners(SetFrom({{100000, -100000}}), FALSE),
                ElementsAre(CDPoint(0, -2e5), CDPoint(3e5, 0)));
}

}  // namespace
}  // namespace kavrel
