/*
 * Checks the coordinates of figures that a drawing puts together from simpler entities:
 * rectangles, joined lines, ellipses, dimensions, symbols and tables. At and Runs allow for 1e-9
 * of rounding, and Points copies a vertex array into a vector so that its order and length can be
 * matched as well. Entities are picked by index, so a call added in the middle of a test shifts
 * the ones after it.
 */
#include <climits>
#include <cmath>

#include "kavrel/drawiface/drawing/grid.h"
#include "kavrel/drawiface/entity/dimension.h"
#include "kavrel/drawiface/entity/hatch.h"

#include "support/drawings.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;

auto At(double x, double y) {
    return IsNear(CVector(x, y, 0), 1e-9);
}

auto Runs(CDPoint from, CDPoint to) {
    return RunsBetween(from, to, 1e-9);
}

std::vector<CVector> Points(const CVectorArray& array) {
    return {array.begin(), array.end()};
}

TEST(Figures, RectanglesKeepTheOrderOfTheirCorners) {
    const CDRect rect({0, 10}, {20, 0});
    CSketra drawing;
    drawing.HatchRect(rect, "SOLID", 1.0);
    drawing.Rectangle(rect);
    // The rectangle of 20 by 10 grows by 1 to the left and at the top, giving x from -1 to 20 and
    // y from 0 to 11. A quarter turn takes (x, y) to (-y, x), and then 100 is added to x: the
    // corner (-1, 0) ends at (100, -1).
    drawing.OffSetRect(20, 10, 0, 0, 1.0, 1 | 2, 90.0, {0, 0}, {100, 0});

    const auto corners = ElementsAre(At(0, 10), At(20, 10), At(20, 0), At(0, 0));
    EXPECT_THAT(Points(EntityAt<CObHatch>(drawing, 0).m_arrBoundary), corners);
    EXPECT_THAT(Points(EntityAt<CObPolyLine>(drawing, 1).m_arrVertex), corners);
    EXPECT_THAT(Points(EntityAt<CObPolyLine>(drawing, 2).m_arrVertex),
                ElementsAre(At(100, -1), At(100, 20), At(89, 20), At(89, -1)));
}

TEST(Figures, PiecesAndExtendedLinesEndWhereTheyShould) {
    CSketra drawing;
    // Each number has a current point of its own, so lines of pieces 1 and 2 may alternate.
    // LineToPiece goes to a point, LineToPieceEx by an offset.
    drawing.MoveToPiece({1, 1}, 1);
    drawing.MoveToPiece({5, 5}, 2);
    drawing.LineToPiece({2, 1}, 1, -1);
    drawing.LineToPieceEx({0, 1}, 2, -1);
    drawing.LineToPieceEx({0, 1}, 1, -1);
    // The lines meet at (10, 0) only when both are lengthened, and mode 0 draws both up to there.
    drawing.LineAndLineToExtend({0, 0}, {4, 0}, {10, 2}, {10, 9}, 0, -1);
    // Parallel lines never meet, so the line stays as given. Mode 2 draws the second one alone.
    drawing.LineAndLineToExtend({0, 0}, {4, 0}, {0, 1}, {4, 1}, 2, -1);
    EXPECT_THAT(Entities<CObLine>(drawing),
                ElementsAre(Runs({1, 1}, {2, 1}), Runs({5, 5}, {5, 6}), Runs({2, 1}, {2, 2}),
                            Runs({0, 0}, {10, 0}), Runs({10, 0}, {10, 9}), Runs({0, 1}, {4, 1})));
    EXPECT_EQ(drawing.GetLineSize(), 6);
}

TEST(Figures, AnEllipseKeepsTheSumOfTheDistancesToItsFoci) {
    CSketra drawing;
    // The half axes are 5 and 3, so the foci lie sqrt(25 - 9) = 4 above and below the centre and
    // the distances add up to 2 * 5 = 10. A sweep of zero means the whole ellipse.
    drawing.Ellipse({10, 20}, {0, 5}, {-3, 0}, 0.0, 0.0);
    // The second angle is a sweep: from 90 back to 0 degrees, counted from the first axis.
    drawing.Ellipse({10, 20}, {0, 5}, {-3, 0}, 90.0, -90.0);

    const auto& whole = EntityAt<CObPolyLine>(drawing, 0);
    EXPECT_TRUE(whole.m_bClosed);
    for (const CDPoint p : whole.m_arrVertex) {
        EXPECT_NEAR((p - CDPoint(10, 24)).GetLength() + (p - CDPoint(10, 16)).GetLength(), 10,
                    1e-9);
    }
    const auto quarter = Points(EntityAt<CObPolyLine>(drawing, 1).m_arrVertex);
    EXPECT_THAT(quarter.front(), At(7, 20));
    EXPECT_THAT(quarter.back(), At(10, 25));
}

TEST(Figures, DimensionsChainAndMarksFollowTheStyle) {
    CSketra drawing;
    drawing.SetScaleDim(2.0);
    drawing.SetDimVLen(10);
    drawing.SetDimLevelDis(5);
    drawing.SetArrowHeadSize(3);
    drawing.SetDimDotValue(2);
    drawing.DimMoveToCadDim(100, 7);
    drawing.DimHorLineToCadDim({40.5, 1}, 1.0, "");
    drawing.DimHorLineToCadDim({0, 0}, 0.0, "span");
    drawing.Arrow({0, 0}, 90.0);
    drawing.ShoeSymbol(0, 0);

    EXPECT_EQ(EntityAt<CObDimension>(drawing, 0).GetLabel(), "59.50");
    // From y = 7, the length 10 and one level of 5, both doubled by the scale, give 7 + 20 + 10 =
    // 37. The label is 100 - 40.5.
    EXPECT_THAT(EntityAt<CObDimension>(drawing, 0).m_xyzPoint[CObDimension::lineEnd], At(40.5, 37));
    EXPECT_EQ(EntityAt<CObDimension>(drawing, 1).GetLabel(), "span");
    // The second dimension starts where the first one ended, at (40.5, 1), and on level 0 its line
    // is at 1 + 20 = 21.
    EXPECT_THAT(EntityAt<CObDimension>(drawing, 1).m_xyzPoint[CObDimension::lineStt], At(40.5, 21));
    EXPECT_THAT(EntityAt<CObSolid>(drawing, 2).GetExtent()->first, At(-1, -6));
    EXPECT_THAT(Points(EntityAt<CObPolyLine>(drawing, 3).m_arrVertex),
                ElementsAre(At(0, 0), At(-std::sqrt(12), -6), At(std::sqrt(12), -6)));
}

TEST(Table, CellsExistOnlyWithinItsRowsAndColumns) {
    CGridSketraEx table;
    CGridSktCell cell;
    table.SetRows(2);
    table.SetCols(3);
    for (const auto& [row, column] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}}) {
        EXPECT_FALSE(table.SetCell(row, column, &cell));
        EXPECT_EQ(table.GetCell(row, column), nullptr);
    }
    EXPECT_TRUE(table.SetCell(1, 1, &cell) && table.SetCell(1, 2, &cell));
    // Counts that are negative or too large to hold are refused, and the table keeps its size.
    EXPECT_FALSE(table.SetRowCount(-1) || table.SetColumnCount(LONG_MAX));
    // Dropping a column forgets its cells, so the column comes back empty. The table stores the
    // caller's pointer, so a cell must outlive its use there.
    table.SetCols(2);
    table.SetCols(3);
    EXPECT_EQ(table.GetCell(1, 1), &cell);
    EXPECT_EQ(table.GetCell(1, 2), nullptr);
}

TEST(Table, TextsStandInTheirCells) {
    CGridSketraEx table;
    CGridSktCell cell{"a\nb", kAlignEnd};
    table.SetRows(2);
    table.SetCols(2);
    table.SetRowHeightAll(40);
    table.SetColumnWidthAll(100);
    table.SetBasePoint({1000, 500});
    table.SetTextHeight(10);
    table.SetMargin(3);
    table.SetVMargin(2);
    table.SetVerTextSpace(5);
    table.SetCell(1, 1, &cell);
    table.DrawTable();

    // The cell's right edge is at 1200 and its top at 460. Less the margins and the text height,
    // "a" stands at 1200 - 3 and 460 - 2 - 10 = 448, and "b" lies 10 + 5 lower.
    EXPECT_THAT(FindText(table, "a").m_xyzPoint, At(1197, 448));
    EXPECT_THAT(FindText(table, "b").m_xyzPoint, At(1197, 433));
    EXPECT_EQ(table.GetLineSize(), 6);
    // The position moves below the table, by two rows of 40, ready for what follows.
    EXPECT_THAT(table.GetPosition(), At(1000, 420));
}

}  // namespace
}  // namespace kavrel
