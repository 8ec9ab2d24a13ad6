// One drawing as ezdxf writes it in three versions: see fixtures/make_fixtures.py.

#include <gmock/gmock.h>

#include "kavrel/platform/core/file.h"

#include "support/drawings.h"

namespace kavrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double kTolerance = 1e-9;

auto At(double x, double y, double z) {
    return IsNear(CVector(x, y, z), kTolerance);
}

// The three files hold the same drawing, so the same expected values apply to each and a version
// that is read differently fails under its own name.
class DxfFixture : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string folder = KAVREL_TEST_DIR "/drawiface/dxf/fixtures/";
        // A failed ASSERT in SetUp makes gtest skip the test body, which would otherwise look for
        // entities in a drawing that wasn't read.
        ASSERT_EQ(m_drawing.DxfIn(FromSystemPath(folder + GetParam() + ".dxf"), nullptr), 1);
    }

    // Keeps the order of test::Entities, so an index tells apart entities that share a layer. The
    // pointers lead into m_drawing.
    template <class Entity>
    std::vector<const Entity*> On(const CString& layer) const {
        std::vector<const Entity*> entities = test::Entities<Entity>(m_drawing);
        std::erase_if(entities, [&](const Entity* entity) { return entity->GetsLayer() != layer; });
        return entities;
    }

    std::vector<CVector> Vertices(const CString& layer, std::size_t i) const {
        std::vector<CVector> vertices;
        // The vector that On returns is gone before the loop body runs, but the vertices belong to
        // the entity in m_drawing. at() throws if the layer has too few polylines, which fails the
        // test.
        for (const CVector& v : On<CObPolyLine>(layer).at(i)->m_arrVertex) vertices.push_back(v);
        return vertices;
    }

    CSketra m_drawing;
};

INSTANTIATE_TEST_SUITE_P(, DxfFixture, testing::Values("r12_cp949", "r2000_escapes", "r2018_utf8"),
                         [](const auto& info) { return info.param; });

TEST_P(DxfFixture, HasItsLayersLinesAndPoints) {
    const CObLine& centreLine = *On<CObLine>("중심선"_kr).at(0);
    EXPECT_THAT(centreLine.m_xyzStt, IsNear(CVector(200123.456, 450678.901, 1.5), 0));
    EXPECT_THAT(centreLine.m_xyzEnd, IsNear(CVector(200200.125, 450700.5, 2.5), 0));
    EXPECT_EQ(centreLine.m_nColor, kColorByLayer);
    EXPECT_EQ(m_drawing.GetExtRect().right, 200200.125);
    EXPECT_EQ(m_drawing.FindLayer("중심선"_kr)->m_nColor, 1);
    EXPECT_TRUE(m_drawing.FindLayer("중심선"_kr)->m_bVisible);
    EXPECT_EQ(m_drawing.FindLayer("똠방"_kr)->m_nColor, 3);
    EXPECT_FALSE(m_drawing.FindLayer("똠방"_kr)->m_bVisible);
    EXPECT_NE(m_drawing.FindLayer("Unused"), nullptr);

    // Their extrusion is (0, 0, -1), which doesn't move these two kinds.
    EXPECT_THAT(On<CObLine>("line").at(0)->m_xyzStt, At(1, 2, 0));
    EXPECT_EQ(On<CObLine>("line").at(0)->m_nColor, 6);
    EXPECT_THAT(On<CObPoint>("똠방"_kr).at(0)->m_xyzPoint, At(10, 20, 30.25));

    // CDrawObject stands for entities of whatever kind here, and the total below catches those
    // that are dropped or doubled on other layers.
    EXPECT_THAT(On<CDrawObject>("other"), IsEmpty());
    EXPECT_THAT(m_drawing.GetObjects(), SizeIs(21));
}

TEST_P(DxfFixture, HasItsArcsAtTheirTruePlace) {
    const auto expectArc = [](const CObArc* arc, CVector centre, double start, double sweep) {
        EXPECT_THAT(arc->m_xyzCenter, IsNear(centre, 0));
        EXPECT_EQ(arc->m_dAngStt, start);
        EXPECT_EQ(arc->m_dAngSweep, sweep);
    };
    expectArc(On<CObArc>("arc").at(0), {100, 200, 0}, 350, 30);
    // An extrusion of (0, 0, -1) reverses x and z, so an angle a becomes 180 - a. An arc from 10
    // to 80 degrees around (100, 200, 7) in such a plane lies here: it starts at 180 - 80 = 100
    // and still sweeps 70.
    expectArc(On<CObArc>("arc").at(1), {-100, 200, -7}, 100, 70);
    expectArc(On<CObArc>("circle").at(0), {-5, 6, 0}, 180, 360);
    EXPECT_EQ(On<CObArc>("circle").at(0)->m_dRadius, 7);

    const std::vector<CVector> tilted = Vertices("tilted", 0);
    const auto marks = On<CObPoint>("tilted");
    // 37 vertices bound 36 chords, so 0, 18 and 36 are the start, the middle and the end. The size
    // must be asserted because [] doesn't check it.
    ASSERT_THAT(tilted, SizeIs(37));
    for (int i : {0, 1, 2})
        EXPECT_THAT(tilted[18 * i], IsNear(marks.at(i)->m_xyzPoint, kTolerance));
}

TEST_P(DxfFixture, HasItsPolylines) {
    EXPECT_THAT(Vertices("contour", 0),
                ElementsAre(At(0, 0, 120.5), At(10, 0, 120.5), At(10, 5, 120.5)));
    EXPECT_FALSE(On<CObPolyLine>("contour").at(0)->m_bClosed);
    EXPECT_THAT(Vertices("contour", 1), ElementsAre(At(-1, 0, 80), At(-10, 0, 80), At(-10, 5, 80)));
    EXPECT_TRUE(On<CObPolyLine>("contour").at(1)->m_bClosed);
    EXPECT_THAT(Vertices("2d", 0), ElementsAre(At(-1, 2, -9), At(-3, 4, -9)));
    EXPECT_THAT(Vertices("3d", 0), ElementsAre(At(1, 2, 3), At(4, 5, 6), At(7, 8, 10)));
    EXPECT_TRUE(On<CObPolyLine>("3d").at(0)->m_bClosed);
    EXPECT_THAT(Vertices("smooth", 0), ElementsAre(At(0, 0, 0), At(5, 5, 0), At(10, 0, 0)));
}

TEST_P(DxfFixture, HasItsBulgesAsChordsOfTheirCircles) {
    const std::vector<CVector> half = Vertices("bulge", 0);
    ASSERT_THAT(half, SizeIs(73));
    for (int k = 0; k <= 72; ++k) {
        const CDPoint p = CDPoint(5, 0) - GetAngVecByRadian(kPi * k / 72) * 5;
        EXPECT_THAT(half[k], At(p.x, p.y, 3));
    }

    // The closing side: a chord of 10 with a rise of 10, in a mirrored plane.
    const std::vector<CVector> closing = Vertices("bulge", 1);
    // The radius is (5 * 5 + 10 * 10) / (2 * 10) = 6.25. The arc turns by 4 atan(10 / 5) = 253.74
    // degrees, in 102 chords of about 2.49 degrees. It leaves vertex 1 and ends at vertex 0, which
    // isn't repeated, so its middle is vertex 1 + 51 = 52.
    ASSERT_THAT(closing, SizeIs(103));
    for (const CVector& v : closing) {
        EXPECT_NEAR((v - CVector(-5, -3.75, 0)).GetLength(), 6.25, kTolerance);
    }
    EXPECT_THAT(closing[52], At(-5, -10, 0));
}

TEST_P(DxfFixture, HasItsTexts) {
    const auto expectText = [&](const CString& says, CDPoint at, double angle, long align) {
        const CObText& text = test::FindText(m_drawing, says);
        EXPECT_THAT(text.m_xyzPoint, At(at.x, at.y, 0));
        EXPECT_NEAR(text.m_style.angle, angle, kTolerance);
        EXPECT_EQ(text.m_style.alignHorz, align);
        EXPECT_EQ(text.m_style.height, 2.5);
    };
    expectText("측점 45° ±5"_kr, {1, 2}, 30, kAlignStart);
    expectText("centred", {3, 2.75}, 0, kAlignMiddle);
    expectText("fitted", {5, 5}, 45, kAlignMiddle);
    // A text that ends at its point and runs at 330 degrees covers the same strip as one that
    // starts there and runs at 150, the mirror image of 30.
    expectText("mirrored", {-5, 6}, 330, kAlignEnd);
}

}  // namespace
}  // namespace kavrel
