/*
 * Checks how CListContour chains traced segments into strips, which are lists of grid node
 * numbers, and how it joins, measures, copies and prints them. Some tests trace a formula through
 * Tracer and compare the strips with the known curve. Others begin with WithStrips, which puts
 * handwritten strips on a grid of 100 nodes a row, so that results can be read off the node
 * numbers. Where a test sets limits, grid or levels for tracing, it does so before Generate, which
 * fills the lists that GetLines returns.
 */
#include "kavrel/terrain/contour/list_contour.h"

#include <functional>

#include <gmock/gmock.h>

#include "kavrel/platform/core/exception.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointee;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using Strip = CListContour::Strip;

class Tracer : public CListContour {
public:
    Tracer(std::function<double(CDPoint)> surface, CDPoint low, CDPoint high)
        : m_surface(std::move(surface)) {
        const CDPoint limits[] = {low, high};
        SetLimits(limits);
    }

    // Turns a node number back into map coordinates, so that a strip can be held against the exact
    // curve.
    CDPoint Point(unsigned node) const { return {GetXi(node), GetYi(node)}; }

    using CListContour::ForceMerge;
    using CListContour::MergeStrips;
    using CListContour::OnBoundary;

private:
    double FieldFcn(double x, double y) override { return m_surface({x, y}); }

    std::function<double(CDPoint)> m_surface;
};

/// One level with these strips on unit cells, where node 1203 is (3, 12).
Tracer WithStrips(std::initializer_list<Strip> strips) {
    // The surface is 0 throughout and never reaches the level 1, so Generate leaves no strips of
    // its own and the list holds just those given. Limits of 0 to 99 with 99 cells make a row 100
    // nodes long, hence node = 100 * y + x.
    Tracer tracer([](CDPoint) { return 0.0; }, {0, 0}, {99, 99});
    tracer.SetSecondaryGrid(99, 99);
    tracer.SetPlanes({1});
    tracer.Generate();
    // The tracer takes over these strips, and no test deletes them. Pushing them straight into the
    // list bypasses ExportLine, which would join segments that share a node.
    for (const Strip& strip : strips) tracer.GetLines(0)->push_back(new Strip(strip));
    return tracer;
}

TEST(ListContour, AConeGivesOneCircleALevel) {
    const CDPoint apex(200123.4, 450678.9);
    // The border is at least 120 m from the apex and the widest circle has a radius of 2 * (100 -
    // 45) = 110 m, so every circle closes within the limits. The level 101 lies above the apex and
    // must give nothing.
    Tracer cone([&](CDPoint p) { return 100 - 0.5 * (p - apex).GetLength(); },
                apex - CDPoint(120, 131), apex + CDPoint(136, 125));
    cone.SetFirstGrid(64, 64);
    cone.SetPlanes({90, 75, 60, 45, 101});
    cone.Generate();

    for (unsigned plane = 0; plane < 4; ++plane) {
        const double radius = 2 * (100 - cone.GetPlane(plane));
        ASSERT_THAT(*cone.GetLines(plane), SizeIs(1)) << radius;
        const Strip& circle = *cone.GetLines(plane)->front();
        // A closed strip repeats its first node at the end.
        EXPECT_EQ(circle.front(), circle.back());
        // Half a cell of 1 m for the rounding to nodes, and a little for the interpolation.
        for (unsigned node : circle)
            EXPECT_NEAR((cone.Point(node) - apex).GetLength(), radius, 0.6);
        // The sign of Area tells the direction in which the strip runs, which does not matter
        // here.
        EXPECT_NEAR(std::abs(cone.Area(&circle)) / (kPi * radius * radius), 1, 0.02);
    }
    EXPECT_THAT(*cone.GetLines(4), IsEmpty());
}

TEST(ListContour, ASaddleGivesBothBranchesOfAHyperbolaOnAnyRectangle) {
    // Counts the rectangles whose last node, worked out from the cell size, differs from the upper
    // limit by rounding. A border test that compared coordinates for equality could fail on these.
    int missedLimits = 0;
    for (int k = 0; k < 30; ++k) {
        const CDPoint low(-4.1 - 0.013 * k, -3.9 - 0.007 * k);
        const CDPoint high(4.3 + 0.011 * k, 3.7 + 0.017 * k);
        Tracer saddle([](CDPoint p) { return p.x * p.x - p.y * p.y; }, low, high);
        saddle.SetSecondaryGrid(200, 150);
        saddle.SetPlanes({1, -2});
        saddle.Generate();
        // 200 by 150 cells have 201 by 151 nodes, numbered from 0, so this is the upper right
        // corner.
        missedLimits += saddle.Point(201 * 151 - 1) != high;

        for (unsigned plane : {0, 1}) {
            // x² - y² = level: the branches lie left and right, or below and above.
            const double level = saddle.GetPlane(plane);
            std::vector<bool> sides;
            for (const Strip* branch : *saddle.GetLines(plane)) {
                // Each branch leaves the rectangle at both ends, so it has to count as ending on
                // the border even where rounding moves the border's coordinates.
                EXPECT_TRUE(saddle.OnBoundary(branch));
                const CDPoint start = saddle.Point(branch->front());
                sides.push_back((level > 0 ? start.x : start.y) > 0);
                for (unsigned node : *branch) {
                    const CDPoint p = saddle.Point(node);
                    // The error in the value divided by the gradient's length, 2 * |p|,
                    // approximates the distance to the curve. The limit of 0.04 is a little over
                    // half the diagonal of the largest cell, about 0.036.
                    const double away = (p.x * p.x - p.y * p.y - level) / (2 * p.GetLength());
                    EXPECT_NEAR(away, 0, 0.04);
                }
            }
            // Exactly two strips, one on either side. A branch broken into pieces would add an
            // entry and fail.
            EXPECT_THAT(sides, UnorderedElementsAre(false, true)) << k;
        }
    }
    // Keeps the test meaningful: without a single rounded border, the boundary checks above would
    // not reach the case they are there for.
    EXPECT_GT(missedLimits, 0) << "no rectangle has a border that its coordinates miss";
}

TEST(ListContour, TheDefaultSurfaceIsTracedAtItsFourLevels) {
    CListContour contour;
    // The four default levels have their lists even before anything is traced.
    EXPECT_THAT(*contour.GetLines(3), IsEmpty());
    contour.Generate();
    ASSERT_THAT(contour.GetPlanes(), ElementsAre(-0.2, -0.1, 0.0, 0.1));
    for (unsigned plane = 0; plane < 4; ++plane) {
        EXPECT_THAT(*contour.GetLines(plane), Not(IsEmpty()));
        for (const Strip* strip : *contour.GetLines(plane)) {
            for (unsigned node : *strip) {
                const double f =
                    std::cos(contour.GetXi(node) + 0.785) + std::sin(contour.GetYi(node) + 0.785);
                // The surface is half of f, and rounding to nodes shifts its value a little, hence
                // the tolerance.
                EXPECT_NEAR(f / 2, contour.GetPlane(plane), 0.007);
            }
        }
    }
}

TEST(ListContour, SegmentsExtendAStripAtEitherEnd) {
    Tracer tracer = WithStrips({});
    // Starts the strip {102, 103}. The next two segments meet its front and its back with their
    // first point, and the last two do so with their second point, so all four pairings occur. The
    // segment at (7, 7) touches nothing and must stay a strip of its own.
    tracer.ExportLine(0, 2, 1, 3, 1);
    tracer.ExportLine(0, 2, 1, 1, 1);
    tracer.ExportLine(0, 3, 1, 4, 1);
    tracer.ExportLine(0, 7, 7, 8, 7);
    tracer.ExportLine(0, 0, 1, 1, 1);
    tracer.ExportLine(0, 5, 1, 4, 1);
    EXPECT_THAT(*tracer.GetLines(0), ElementsAre(Pointee(Strip{707, 708}),
                                                 Pointee(Strip{100, 101, 102, 103, 104, 105})));
}

TEST(ListContour, StripsMergeAndWeldAtAnyPairOfEnds) {
    struct Case {
        Strip source, merged, welded;
    };
    const Strip target{20, 40};
    // MergeStrips needs a shared end node and keeps it once, turning the source round where
    // necessary. ForceMerge also takes ends that are merely near and keeps both nodes. In {343,
    // 60}, node 343 is (43, 3), and its squared distance from 40 is 9 + 9 = 18. Node 244 is (44,
    // 2), with 16 + 4 = 20, which already reaches the limit.
    const Case cases[] = {
        {{20, 10, 0}, {0, 10, 20, 40}, {0, 10, 20, 20, 40}},
        {{40, 50, 60}, {20, 40, 50, 60}, {20, 40, 40, 50, 60}},
        {{0, 10, 20}, {0, 10, 20, 40}, {0, 10, 20, 20, 40}},
        {{60, 50, 40}, {20, 40, 50, 60}, {20, 40, 40, 50, 60}},
        {{20, 930, 40}, {40, 930, 20, 40}, {20, 40, 40, 930, 20}},
        {{343, 60}, target, {20, 40, 343, 60}},  // 18 is below 10 squared diagonals
        {{244, 60}, target, target},             // 20 is not
        {{}, target, target},
    };
    const Tracer tracer = WithStrips({});
    for (const Case& c : cases) {
        for (const bool weld : {false, true}) {
            // Both calls change their arguments, so each run gets fresh copies.
            Strip result = target;
            Strip source = c.source;
            const bool taken =
                weld ? tracer.ForceMerge(&result, &source) : tracer.MergeStrips(&result, &source);
            EXPECT_EQ(result, weld ? c.welded : c.merged);
            EXPECT_EQ(taken, result != target);
            // A source that was taken is left empty, and a refused one keeps its nodes, so the
            // caller can tell which strips are used up.
            EXPECT_EQ(source, taken ? Strip() : c.source);
        }
    }
}

TEST(ListContour, CompactsStrips) {
    struct Case {
        const char* what;
        std::initializer_list<Strip> before;
        std::vector<Strip> after;
    };
    // The welded strips lie on row 5 with gaps of two cells, from 530 to 532 and from 550 to 552,
    // well within the limit for welding. In the third case, {910, 950, 911} ends one cell from its
    // start and does not count as open. In the last case, {10, 9930} runs from row 0 to row 99,
    // while {510, 530} has both ends inside the grid and is dropped.
    const Case cases[] = {
        {"joins over several passes",
         {{110, 120}, {130, 140}, {140, 140, 110}, {120, 130}},
         {{110, 120, 130, 140, 110}}},
        {"a single node goes", {{505, 505, 505}, {}}, {}},
        {"the only open strip stays", {{510, 530}, {910, 950, 911}}, {{510, 530}, {910, 950, 911}}},
        {"welds over several passes",
         {{532, 550}, {552, 599}, {500, 530}},
         {{500, 530, 532, 550, 552, 599}}},
        {"an unpaired strip stays and welding goes on",
         {{500, 599}, {2000, 2030}, {2032, 2099}, {5010, 5030}},
         {{500, 599}, {2000, 2030, 2032, 2099}, {5010, 5030}}},
        {"the last one left must end on the border", {{510, 530}, {10, 9930}}, {{10, 9930}}},
    };
    for (const Case& c : cases) {
        Tracer tracer = WithStrips(c.before);
        tracer.CompactStrips();
        std::vector<Strip> after;
        // Copies the nodes, so that the comparison is by content. It also fixes the order of the
        // strips.
        for (const Strip* strip : *tracer.GetLines(0)) after.push_back(*strip);
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST(ListContour, MeasuresStrips) {
    const Tracer tracer = WithStrips({});
    // The square's ends are 4 cells apart and it counts as closed without repeating its first
    // node. The ends of the open strip are 7 apart, so its area is 0, although its three nodes
    // span a triangle of 14.
    const Strip square{101, 105, 505, 501}, clockwise{501, 505, 105, 101}, open{101, 105, 801},
        none;
    EXPECT_EQ(tracer.Area(&square), 16);
    EXPECT_EQ(tracer.Area(&clockwise), -16);
    EXPECT_EQ(tracer.Area(&open), 0);
    EXPECT_EQ(tracer.Area(&none), 0);
    // Nodes 101, 105 and 501 lie within 1 of the border and 505 does not, which gives 3 / 4. An
    // empty strip gives 0 instead of dividing by its length.
    EXPECT_EQ(tracer.EdgeWeight(&square, 1), 0.75);
    EXPECT_EQ(tracer.EdgeWeight(&none, 1), 0);
}

TEST(ListContour, ACopyOwnsItsStrips) {
    Tracer tracer = WithStrips({{1, 2}, {3, 4}});
    CListContour copy(tracer);
    CListContour assigned;
    // Gives the target strips of its own, which the assignment has to replace.
    assigned.Generate();
    assigned = copy;
    // New levels drop the tracer's strips. With the clearing of a strip in the copy, this would
    // show in the assigned object if strips were shared.
    tracer.SetPlanes({5});
    copy.GetLines(0)->front()->clear();
    EXPECT_THAT(*tracer.GetLines(0), IsEmpty());
    EXPECT_THAT(*assigned.GetLines(0), ElementsAre(Pointee(Strip{1, 2}), Pointee(Strip{3, 4})));
    EXPECT_EQ(assigned.GetColSec(), 99);
}

TEST(ListContour, PrintsItsStrips) {
    const test::TemporaryFolder folder;
    Tracer tracer = WithStrips({{0, 101}, {9999}});
    const CDPoint limits[] = {{200000, 0}, {200001, 99}};
    // Strips hold node numbers, so new limits move them without tracing again: node 101 is now at
    // x = 200000 + 1 / 99, y = 1.
    tracer.SetLimits(limits);
    // The old content is longer than the output, so any of it left behind would show in the
    // comparison.
    ASSERT_TRUE(tracer.PrintContour(folder.Write("lines.txt", std::string(100, 'x'))));
    EXPECT_EQ(ReadWholeFile(folder.Path("lines.txt")),
              "200000\t0\n200000.0101\t1\n\n200001\t99\n\n");
    EXPECT_FALSE(tracer.PrintContour(folder.Path("missing/lines.txt")));
}

TEST(ListContour, RefusesABadLevelAndAGridThatItCannotNumber) {
    CListContour contour;
    EXPECT_THROW(contour.GetLines(4), CInvalidArgException);
    EXPECT_THROW(contour.GetPlane(4), CInvalidArgException);
    EXPECT_THROW(contour.ExportLine(-1, 0, 0, 1, 1), CInvalidArgException);
    // 65537 * 65536 nodes are 65536 more than a 32-bit number can count, so node numbers would
    // repeat.
    contour.SetSecondaryGrid(65536, 65535);
    EXPECT_THROW(contour.Generate(), CInvalidArgException);
}

}  // namespace
}  // namespace kavrel
