/*
 * Checks that entities keep their geometry when they are moved, turned, mirrored, stored or given
 * extreme numbers. DrawEveryKind fills a drawing, Landmarks has an entity trace itself and keeps
 * the points, and ExpectImage compares the points before and after through a map. The loops
 * therefore need no expected values for a single kind, and a kind that is added to DrawEveryKind
 * is covered by them at once. The later tests pin numbers that can be worked out by hand for
 * hatches, splines, flags and colours.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "kavrel/drawiface/entity/dimension.h"
#include "kavrel/drawiface/entity/embedded.h"
#include "kavrel/drawiface/entity/hatch.h"

#include "support/drawings.h"
#include "support/files.h"

namespace kavrel {
namespace {

using namespace test;

/// The points that show where an entity's shapes lie and which way they face.
class Landmarks : public ShapeSink {
public:
    // The vectors are constructed before this body runs, so Trace can fill them through the
    // overrides below.
    explicit Landmarks(const CDrawObject& entity) { entity.Trace(*this); }

    void Line(const CVector& from, const CVector& to) override {
        points.insert(points.end(), {from, to});
    }
    void Arc(const ArcShape& arc) override {
        // The middle point is needed because the two ends alone would also fit the arc that goes
        // round the other way.
        for (const double t : {0.0, 0.5, 1.0}) points.push_back(arc.At(arc.start + t * arc.sweep));
    }
    void Face(std::span<const CVector> corners, std::span<const Rgb> /*colors*/) override {
        points.insert(points.end(), corners.begin(), corners.end());
    }
    void Text(const CVector& at, const CString& text, const TEXTSTYLE& style) override {
        for (const CDPoint& p : style.GetBox(at, text)) textCorners.emplace_back(p.x, p.y, at.z);
    }
    void Dot(const CVector& at, double /*size*/) override { points.push_back(at); }

    std::vector<CVector> points;
    std::vector<CVector> textCorners;
};

using Map = std::function<CVector(const CVector&)>;

// The order of the points is free, since a mirrored entity may give them in reverse. Equal sizes
// rule out extra points.
void ExpectImage(const std::vector<CVector>& before, const std::vector<CVector>& after,
                 const Map& map) {
    ASSERT_EQ(after.size(), before.size());
    for (const CVector& point : before) {
        EXPECT_THAT(after, testing::Contains(IsNear(map(point), 1e-8)));
    }
}

// One of every kind that can be moved and turned. s scales every number.
void DrawEveryKind(CSketra& drawing, double s = 1.0) {
    const double ramp[] = {0.0, 0.25 * s, 0.5, 1.0};
    drawing.SetLayer("ROAD");
    drawing.SetRGB(1, 2, 3);
    drawing.SetScaleDim(0.01 * s);
    drawing.SetTextOut({3 * s, 20 * s, kAlignEnd});
    drawing.LineTo(1 * s, 2, 30, 40, 5);
    drawing.Arc(5, 6, 70 * s, 300 * s, 100 * s);
    drawing.Point3d(7 * s, 8, 9, -1, 2.0 * s);
    drawing.PMoveTo3d(0, 0, 1, 2 * s, TRUE, TRUE);
    drawing.PLineTo(9 * s, 1, 2);
    drawing.PLineTo(4, 8, 3);
    drawing.PLineEnd();
    drawing.TextOut3d(3 * s, 4, 5, "도로"_kr);
    drawing.MTextOut(6 * s, 7, "one\r\n\nthree");
    drawing.InsertAttDef(8 * s, 9, "TAG", "prompt", "");
    drawing.Solid3D(0, 0, 1, 5 * s, 0, 2, 6, 4, 3, 1, 5, 4, ramp, ramp, ramp);
    drawing.HatchRect(CDRect({1, 10 * s}, {20, 0}), "LINES", 3 * s);
    drawing.DimHorLineToCadDim(40 * s, 3, 1.0, "");
    drawing.Ellipse(1, 2, {3 * s, 0}, {0, 2}, 10 * s, 3 * s);

    const CVectorArray pairs{{0, 0, 0}, {0, 10 * s, 0}, {5, 0, 1}, {5, 10, 1}};
    CObVector3d* strip = drawing.QuadPan(pairs, 8 * s, 2, nullptr);
    drawing.QuadPan(pairs, 9, 0, strip)->m_arrPolygon = {0, 0, 1, 2, 0, 1, 2, 3 * s, 1};
    drawing.AddObject(std::make_unique<CObBSpline>())->m_arrControl = pairs;
    drawing.AddObject(std::make_unique<CObInsert>())->m_xyzPoint = CVector(4 * s, 5, 6);
}

TEST(Entity, EveryKindFollowsAMoveAndATurnOfItsDrawing) {
    CSketra before;
    CSketra after;
    DrawEveryKind(before);
    DrawEveryKind(after);
    after.Rotate(2.0, 10, 20);
    after.Rotate({10, 20}, {0, -7});
    after.Rotate({50, 50}, {0, 0});
    after.Move(100, 200, 300);

    // The second turn is towards (0, -7), which is -90 degrees, and the third has no direction and
    // must change nothing. What remains is a turn by 2 - pi/2 around (10, 20), then the move,
    // which takes that centre to (110, 220).
    const double c = std::cos(2.0 - kPi / 2), s = std::sin(2.0 - kPi / 2);
    const Map map = [=](const CVector& p) {
        return CVector(110 + c * (p.x - 10) - s * (p.y - 20), 220 + s * (p.x - 10) + c * (p.y - 20),
                       p.z + 300);
    };
    for (std::size_t i = 0; i < before.GetObjects().size(); ++i) {
        SCOPED_TRACE(Kinds(before)[i]);
        const Landmarks from(*before.GetObjects()[i]), to(*after.GetObjects()[i]);
        // Without this, an entity that traces nothing would pass the comparison of two empty
        // lists.
        ASSERT_FALSE(from.points.empty() && from.textCorners.empty());
        ExpectImage(from.points, to.points, map);
        ExpectImage(from.textCorners, to.textCorners, map);
    }
    EXPECT_GE(after.GetPosition().z, 300.0);
}

TEST(Entity, EveryKindHasAMirrorImage) {
    CSketra drawing;
    DrawEveryKind(drawing);
    for (CDrawObject* entity : drawing.GetObjects()) {
        SCOPED_TRACE(entity->GetEttKind());
        const Landmarks before(*entity);
        entity->Mirror(50.0, TRUE);
        ExpectImage(before.points, Landmarks(*entity).points,
                    [](const CVector& p) { return CVector(100 - p.x, p.y, p.z); });
    }

    CObText text({10, 0, 0}, "ab", {1.0, 0.0, kAlignStart});
    text.Mirror(0.0, TRUE);
    // Two characters of height 1 are 1.4 wide here, so the box from 10 to 11.4 becomes the one
    // from -11.4 to -10.
    EXPECT_THAT(text.GetExtent()->first, IsNear(CVector(-11.4, 0, 0), 1e-9));
    EXPECT_THAT(text.GetExtent()->second, IsNear(CVector(-10, 1, 0), 1e-9));

    CObArc arc({5, 0, 0}, 1.0, 0.0, 30.0);
    arc.MirrorByPoint({1, 1}, {3, 3});
    // The mirror is the line y = x. The centre goes to (0, 5), and the angles 0 and 30 become 90
    // and 60. The sweep stays counterclockwise, so the old start, (6, 0), is now the end, (0, 6).
    EXPECT_THAT(arc.GetXyEnd(), IsNear(CDPoint(0, 6), 1e-9));
    text.MirrorByPoint({1, 1}, {3, 3});
    // MirrorByPoint leaves a text where it is: the image of (-10, 0) in that line would be (0,
    // -10).
    EXPECT_THAT(text.m_xyzPoint, IsNear(CVector(-10, 0, 0), 1e-9));
}

TEST(Entity, EveryKindComesBackFromAnArchiveOrReportsItsEnd) {
    CSketra stored;
    CSketra loaded;
    DrawEveryKind(stored);
    // Other numbers than in the stored drawing, so that a value which Load doesn't restore shows
    // up as a difference.
    DrawEveryKind(loaded, 3.0);
    for (std::size_t i = 0; i < stored.GetObjects().size(); ++i) {
        SCOPED_TRACE(Kinds(stored)[i]);
        CDrawObject& from = *stored.GetObjects()[i];
        CDrawObject& to = *loaded.GetObjects()[i];
        const std::string bytes = Store(from);
        to.m_strLayer = "OTHER";
        // One byte too few has to be reported. The same object is then loaded again, so whatever
        // the broken attempt left in it must be overwritten.
        EXPECT_THROW(Load(to, bytes.substr(0, bytes.size() - 1)), CArchiveException);
        Load(to, bytes);

        EXPECT_EQ(to.GetsLayer(), from.GetsLayer());
        ExpectImage(Landmarks(from).points, Landmarks(to).points, std::identity());
        ExpectImage(Landmarks(from).textCorners, Landmarks(to).textCorners, std::identity());
    }
}

TEST(Entity, WildNumbersLeaveTheExtentFiniteAndOrdered) {
    using Limits = std::numeric_limits<double>;
    for (const double s : {0.0, -1.0, 1e-320, 1e300, Limits::infinity(), Limits::quiet_NaN()}) {
        CSketra drawing;
        DrawEveryKind(drawing, s);
        drawing.Rotate(s, 1, 1);
        const CDRect extent = drawing.GetExtRect();
        EXPECT_TRUE(IsFinite(extent.TopLeft()) && IsFinite(extent.BottomRight())) << s;
        // Strictly ordered, so even a drawing that shrinks to a point at s = 0 needs an extent
        // with a width and a height.
        EXPECT_TRUE(extent.left < extent.right && extent.top < extent.bottom) << s;
    }
}

TEST(Entity, HatchLinesCoverTheAreaOfAConcaveBoundary) {
    CObHatch hatch;
    hatch.m_arrBoundary = {{0, 0, 0},   {30, 0, 0},  {30, 20, 0}, {20, 20, 0},
                           {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
    hatch.m_dSpacing = 0.1;
    const std::vector<CVector> ends = Landmarks(hatch).points;
    double length = 0.0;
    for (std::size_t i = 1; i < ends.size(); i += 2) length += (ends[i] - ends[i - 1]).GetLength();
    const double outline = 120.0;
    EXPECT_NEAR((length - outline) * hatch.m_dSpacing, 500.0, 0.5);
}

TEST(Entity, ASplineRunsFromEndToEndThroughItsKnots) {
    CObBSpline spline;
    // At the middle knot the formula below gives x = (0 + 24 + 18) / 6 = 7, y = 48 / 6 = 8 and z =
    // 6 / 6 = 1.
    spline.m_arrControl = {{0, 0, 0}, {6, 12, 0}, {18, 0, 6}};
    const std::vector<CVector> points = Landmarks(spline).points;
    EXPECT_THAT(points.front(), IsNear(CVector(0, 0, 0), 1e-12));
    EXPECT_THAT(points.back(), IsNear(CVector(18, 0, 6), 1e-12));
    // (P0 + 4 P1 + P2) / 6
    EXPECT_THAT(points, testing::Contains(IsNear(CVector(7, 8, 1), 1e-12)));
}

TEST(Entity, FlagsCountModulo32) {
    CObVector3dMap map;
    // 33 is bit 1, and a value of 5 counts as set. -1 is bit 31. 36 is bit 4 again, so it clears
    // what 4 has set, and bits 31 and 1 remain.
    map.SetFlag(33, 5);
    map.SetFlag(-1, TRUE);
    map.SetFlag(4, TRUE);
    map.SetFlag(36, FALSE);
    EXPECT_EQ(map.GetFlagSrc(), 0x80000002UL);

    CSketra drawing;
    drawing.SetFlag(33, TRUE);
    EXPECT_EQ(drawing.GetModifiedFlag(), 1);
}

TEST(Entity, ColourIndicesGiveThePalette) {
    const Rgb black{0, 0, 0}, white{1, 1, 1};
    // Index 7 contrasts with the background. An index outside the palette, such as -3, gives the
    // same colour as 7.
    EXPECT_EQ(GetCadColor(7, black), white);
    EXPECT_EQ(GetCadColor(7, white), black);
    EXPECT_EQ(GetCadColor(-3, white), black);
    EXPECT_EQ(GetCadColor(11, black), (Rgb{1, 0.5, 0.5}));
    EXPECT_EQ(GetCadColor(30, black), (Rgb{1, 0.5, 0}));
    EXPECT_EQ(GetCadColor(255, black), white);
    for (long named = 1; named <= 6; ++named) {
        // The named colours 1 to 6 equal the entries 10, 50, 90, 130, 170 and 210.
        EXPECT_EQ(GetCadColor(named, black), GetCadColor(40 * named - 30, black));
    }
}

}  // namespace
}  // namespace kavrel
