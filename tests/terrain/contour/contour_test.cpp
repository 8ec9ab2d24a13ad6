#include "kavrel/terrain/contour/contour.h"

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "kavrel/platform/core/exception.h"

namespace kavrel {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

using Segment = std::array<int, 4>;
using Surface = std::function<double(double, double)>;

/// Traces one level on a grid of unit cells, so that coordinates are node numbers.
class Recorder : public CContour {
public:
    Recorder(Surface surface, double level, int columns, int rows) : m_surface(std::move(surface)) {
        const CDPoint limits[] = {{0, 0}, CDPoint(columns, rows)};
        SetLimits(limits);
        SetSecondaryGrid(columns, rows);
        SetFirstGrid(2, 2);
        SetPlanes({level});
    }

    std::vector<Segment> Trace() {
        m_segments.clear();
        Generate();
        return m_segments;
    }

    using CContour::FnctData;

private:
    double FieldFcn(double x, double y) override { return m_surface(x, y); }
    void ExportLine(int /*iPlane*/, int x1, int y1, int x2, int y2) override {
        m_segments.push_back({x1, y1, x2, y2});
    }

    Surface m_surface;
    std::vector<Segment> m_segments;
};

TEST(Contour, CutsACellByItsCornersAndItsSaddleValue) {
    struct Case {
        double f11, f21, f12, f22, inside;
        std::vector<Segment> expected;
    };
    // Only the first coarse cell, 10 x 10, has values. They cross its edges at L = (0, 2),
    // B = (2, 0), T = (2, 10) and R = (10, 2), or at 5 or 8 where the sizes are equal or swapped.
    const Case cases[] = {
        {-1, 4, -1, -1, 0, {{2, 0, 10, 8}}},
        {1, -4, -4, -4, 0, {{0, 2, 2, 0}}},
        {1, 1, -4, -1, 0, {{0, 2, 10, 5}}},
        {-1, -1, -1, 4, 0, {{2, 10, 10, 2}}},
        {-1, 4, -1, 1, 0, {{2, 0, 5, 10}}},
        {1, 1, -4, 1, 0, {{0, 2, 8, 10}}},
        {0, 0, -1, -1, 0, {}},
        {0, 0, 1, 1, 0, {{0, 0, 10, 0}}},
        {1, -4, -4, 16, 1, {{0, 2, 2, 10}, {2, 0, 10, 2}}},
        {1, -4, -4, 16, -1, {{0, 2, 2, 0}, {2, 10, 10, 2}}},
        {1, -4, -4, 16, 0, {{2, 0, 2, 10}, {0, 2, 10, 2}}},
        {-1, 4, 4, -16, 1, {{0, 2, 2, 0}, {2, 10, 10, 2}}},
        // Both lines lie on the diagonal, so they have no one crossing.
        {0, 1, 1, 0, 1, {{0, 0, 0, 0}, {10, 10, 10, 10}}},
    };
    for (const Case& c : cases) {
        const auto surface = [&](double x, double y) -> double {
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
            if (x > 10 || y > 10 || (x == 5 && y == 5 && c.f11 != 0)) return NAN;
            if (x == 0) return y == 0 ? c.f11 : c.f12;
            if (x == 10) return y == 0 ? c.f21 : c.f22;
            return c.inside;
        };
        EXPECT_THAT(Recorder(surface, 0, 20, 20).Trace(), ElementsAreArray(c.expected))
            << "case " << &c - cases;
    }
}

TEST(Contour, SegmentsOfCoarseAndFineCellsMeet) {
    // The summit is a coarse node, so no edge is crossed twice. The cells along its axes are split.
    const auto hill = [](double x, double y) { return std::hypot(x - 40, 1.3 * (y - 45)); };
    for (double level = 3; level < 40; level += 0.7) {
        Recorder recorder(hill, level, 101, 90);
        recorder.SetFirstGrid(4, 5);
        std::map<std::pair<int, int>, int> ends;
        for (const auto& [x1, y1, x2, y2] : recorder.Trace()) ++ends[{x1, y1}], ++ends[{x2, y2}];
        EXPECT_GE(ends.size(), 4u) << level;
        for (const auto& [node, count] : ends) EXPECT_EQ(count % 2, 0) << level;
    }
}

TEST(Contour, AsksForANodeOnceAndHoldsTwoBands) {
    std::multiset<std::pair<double, double>> asked;
    const auto slope = [&](double x, double y) {
        asked.insert({x, y});
        return x + 0.3 * y;
    };
    Recorder recorder(slope, 30, 64, 64);
    recorder.SetFirstGrid(4, 8);
    const std::vector<Segment> segments = recorder.Trace();

    // An even slope needs only the corners and the middles of the 8 x 4 coarse cells.
    EXPECT_EQ(asked.size(), 9u * 5u + 8u * 4u);
    EXPECT_EQ(asked.count({8, 16}), 1u);
    EXPECT_EQ(recorder.FnctData(48, 0)->value, 48);
    EXPECT_THROW(recorder.FnctData(47, 0), CInvalidArgException);
    EXPECT_EQ(recorder.Trace(), segments);
}

TEST(Contour, TracesLeafCellsOfMoreThan65536Nodes) {
    // The hump in the lower left refines that cell, beside which the right one must walk.
    const auto surface = [](double x, double y) {
        return x < 4 ? y * y / 50000 + (x == 2 ? 1e9 : 0) : y * y / 50000 + (x == 6 ? 30000 : 0);
    };
    const std::vector<Segment> segments = Recorder(surface, 45000, 8, 140000).Trace();
    const auto endsAtColumn4 = [](const Segment& s) { return s[2] == 4; };
    const auto fine = std::ranges::find_if(segments, endsAtColumn4);
    ASSERT_NE(fine, segments.end());
    EXPECT_EQ(segments.back(), (Segment{4, (*fine)[3], 8, 32143}));
    EXPECT_NEAR((*fine)[3], std::sqrt(45000.0 * 50000), 2000);
}

TEST(Contour, TakesAnyGridCounts) {
    const auto slope = [](double x, double y) { return x + y; };
    Recorder recorder(slope, 2.4, 3, 3);
    recorder.SetFirstGrid(3, 3);
    const std::vector<Segment> segments = recorder.Trace();
    EXPECT_THAT(segments, Not(IsEmpty()));
    recorder.SetFirstGrid(INT_MAX, INT_MAX);
    EXPECT_EQ(recorder.Trace(), segments);

    recorder.SetFirstGrid(1, INT_MIN);
    recorder.SetSecondaryGrid(0, -1);
    EXPECT_EQ((std::array{recorder.GetColFir(), recorder.GetRowFir(), recorder.GetColSec(),
                          recorder.GetRowSec()}),
              (std::array{2, 2, 2, 2}));
    EXPECT_THAT(recorder.Trace(), Not(IsEmpty()));
}

TEST(Contour, InfiniteValuesStayOnTheGrid) {
    const auto cliff = [](double x, double /*y*/) { return x < 5 ? -INFINITY : INFINITY; };
    EXPECT_THAT(Recorder(cliff, 0, 8, 8).Trace(),
                ElementsAreArray<Segment>({{6, 0, 6, 4}, {6, 4, 6, 8}}));
}

}  // namespace
}  // namespace kavrel
