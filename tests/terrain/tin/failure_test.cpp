/*
 * Makes insertions, imports, opens and the map's triangulation run out of ids or memory at one
 * place after another, and checks that the TIN is then as it was after its last good step.
 * StateText captures the state before the attempt and is compared after the exception. Ids run out
 * by setting the last id close to INT_MAX, memory by a FailingAllocation whose count grows until
 * the operation gets through. Situations supplies the starting nets, with and without a frame,
 * started or not.
 */
#include <climits>
#include <cstdio>
#include <functional>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/sim_com.h"

#include "failing_allocation.h"
#include "net_checker.h"
#include "state_text.h"
#include "support/files.h"
#include "support/terrain.h"

namespace kavrel {
namespace {

using Points = std::vector<CVector>;
using test::StateText;

// make builds the starting TIN anew for each attempt, so that nothing carries over from the one
// before; the points are then inserted in order.
struct Situation {
    std::string name;
    std::function<SimCom()> make;
    Points points;
};

SimCom FramedTen() {
    SimCom tin;
    // Four corners and the six points below make ten.
    tin.NewForImport(100, 100);
    test::AddPoints(tin,
                    {{20, 30, 0}, {70, 20, 0}, {60, 80, 0}, {30, 70, 0}, {45, 45, 0}, {80, 60, 0}});
    return tin;
}

std::vector<Situation> Situations() {
    return {
        {"inside a frame", FramedTen, {{50.3, 50.1, 0}, {10, 90, 0}, {90, 10, 0}, {52, 49, 0}}},
        {"outside the border",
         [] {
             SimCom tin;
             tin.NewForImport(100, 50);
             return tin;
         },
         {{300, -200, 0}, {-100, 25, 0}, {50, -5, 0}, {50, 400, 0}}},
        {"before the start",
         [] { return SimCom(); },
         {{0, 0, 0}, {0, 9, 0}, {9, 0, 0}, {1, 1, 0}, {5, 5, 0}, {-4, 3, 0}, {12, 12, 0}}},
        {"without a frame",
         [] {
             SimCom tin;
             // Starts the TIN without New, so the first points have no frame around them.
             tin.m_bStarted = true;
             return tin;
         },
         {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {2, 5, 0}, {3, 1, 0}, {9, 9, 0}, {-2, 4, 0}}},
        {"a triangle taken out, and told",
         [] {
             SimCom tin = FramedTen();
             // The hole is made in the map directly, and SetChanged then reports it to the TIN.
             tin.m_mapTriangle.erase(tin.m_mapTriangle.begin());
             tin.SetChanged(true);
             return tin;
         },
         {{50.3, 50.1, 0}, {10, 90, 0}}},
    };
}

/// Inserts the points until one fails, and returns whether one did.
bool InsertUntilFailure(SimCom& tin, const Points& points, const std::string& name) {
    for (const CVector& p : points) {
        // Taken anew for each point, because the ones before it went in and changed the state.
        const StateText before(tin);
        try {
            tin.AddPoint(p.x, p.y, p.z);
        } catch (const CException&) {
            EXPECT_EQ(StateText(tin), before) << name << " at " << p.x << ", " << p.y;
            return true;
        }
    }
    return false;
}

TEST(TinFailure, RunningOutOfIdsAnywhereLeavesTheTinAsItWas) {
    const ScriptedBackend ui;
    for (const auto& [name, make, points] : Situations()) {
        // From failing at once to failing nowhere, for points and for triangles.
        int failures = 0;
        for (int spare = 0; spare < 40; ++spare) {
            for (const bool ofPoints : {false, true}) {
                SimCom tin = make();
                (ofPoints ? tin.m_nPLastID : tin.m_nTLastID) = INT_MAX - spare;
                // Few spare ids stop the first insertion, more of them a later one or none, so the
                // ids also run out partway through a set of new triangles.
                failures += InsertUntilFailure(tin, points, name);
            }
        }
        // Without this the test would pass even if nothing ever ran out.
        EXPECT_GT(failures, 10) << name;
    }
}

// Each point but the first is inserted into a TIN that was built with the index.
TEST(TinFailure, AnAllocationThatFailsAnywhereLeavesTheTinAsItWas) {
    if (!test::CanFailAllocations()) GTEST_SKIP();
    const ScriptedBackend ui;
    for (const auto& [name, make, points] : Situations()) {
        // The undisturbed run, for comparison with a TIN that failed once and then went on.
        SimCom reference = make();
        test::AddPoints(reference, points);
        for (std::size_t failing = 1; failing < points.size(); ++failing) {
            // Allows 0, 1, 2, ... allocations until the insertion gets through, so that each
            // allocation it makes has been the first to fail.
            for (long count = 0;; ++count) {
                SimCom tin = make();
                test::AddPoints(tin, Points(points.begin(), points.begin() + failing));
                const StateText before(tin);
                const CVector& p = points[failing];
                bool failed = false;
                try {
                    // The guard lives inside the try block: it has ended before the handler and
                    // the comparisons, which need memory themselves.
                    const test::FailingAllocation failure(count);
                    tin.AddPoint(p.x, p.y, p.z);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                if (!failed) break;
                ASSERT_EQ(StateText(tin), before) << name << ", point " << failing;
                // The next insertions give what they would have given.
                test::AddPoints(tin, Points(points.begin() + failing, points.end()));
                ASSERT_EQ(StateText(tin), StateText(reference)) << name << ", point " << failing;
            }
        }
    }
}

TEST(TinFailure, AnOpenedTinWithTheLastIdsInUseFailsAnInsertionWhole) {
    const test::TemporaryFolder folder;
    const std::string square = "0 0 10 10\n@\n1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n@\n";
    // The point (5, 4) lies in the circles of both triangles, so two go and four come. Even
    // INT_MAX - 3 leaves three ids, one too few.
    for (const int last : {INT_MAX - 3, INT_MAX - 2, INT_MAX}) {
        const std::string net = square + std::to_string(last - 1) + " 1 2 3 5 5 7.0711\n" +
                                std::to_string(last) + " 1 3 4 5 5 7.0711\n";
        SimCom tin;
        ASSERT_TRUE(tin.Open(std::string(folder.Write("tin.txt", net).View())));
        const StateText before(tin);
        EXPECT_THROW(tin.AddPoint(5, 4, 0), CException);  // makes four triangles
        EXPECT_EQ(StateText(tin), before);
        EXPECT_TRUE(test::IsDelaunay(tin));
    }
}

TEST(TinFailure, AnOpenThatRunsOutOfMemoryAnywhereLeavesTheTinAsItWas) {
    if (!test::CanFailAllocations()) GTEST_SKIP();
    const ScriptedBackend ui;
    const test::TemporaryFolder folder;
    SimCom saved = FramedTen();
    test::AddPoints(saved, {{50.3, 50.1, 0}, {10, 90, 0}, {90, 10, 0}});
    const std::string path(folder.Write("tin.txt", "").View());
    ASSERT_TRUE(saved.Save(path));
    // Has a frame and a point of its own, so that a half-finished Open would show.
    const auto earlier = [] {
        SimCom tin;
        tin.NewForImport(30, 20);
        tin.AddPoint(12, 7, 1);
        return tin;
    };
    SimCom reference = earlier();
    ASSERT_TRUE(reference.Open(path));
    for (long count = 0;; ++count) {
        SimCom tin = earlier();
        const StateText before(tin);
        bool opened = false;
        try {
            const test::FailingAllocation failure(count);
            opened = tin.Open(path);
        } catch (const std::bad_alloc&) {
            ASSERT_EQ(StateText(tin), before) << count;
            continue;
        }
        // Lack of memory has to surface as an exception, not as a result of false.
        ASSERT_TRUE(opened);
        EXPECT_EQ(StateText(tin), StateText(reference));
        EXPECT_GT(count, 10);
        break;
    }
}

TEST(TinFailure, ALoopThatFailsLeavesTheTinAsAfterItsLastGoodPoint) {
    const ScriptedBackend ui;
    const test::TemporaryFolder folder;
    Points points;
    for (const CVector& p : test::RandomPoints(40)) points.push_back(p - test::kSiteOrigin);

    // Out of ids in an import.
    std::string list;
    for (const CVector& p : points) {
        char line[80];
        // 17 significant digits give back the same double, so the import inserts exactly the
        // points that byHand gets.
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p.x, p.y, p.z);
        list += line;
    }
    SimCom tin;
    tin.NewForImport(1000, 1000);
    // A point inside a triangle uses up at least three new ids, so 60 are gone well before the 40
    // points are in.
    tin.m_nTLastID = INT_MAX - 60;
    SimCom byHand = tin;
    EXPECT_TRUE(InsertUntilFailure(byHand, points, "by hand"));
    EXPECT_THROW(tin.Import(std::string(folder.Write("points.txt", list).View())), CException);
    EXPECT_EQ(StateText(tin), StateText(byHand));

    // Out of memory while the terrain map triangulates.
    if (!test::CanFailAllocations()) GTEST_SKIP();
    CSketra drawing;
    drawing.Point3d(0, 0, 0, kCurrentGroup, 1);
    drawing.Point3d(1000, 1000, 0, kCurrentGroup, 1);
    std::vector<StateText> states;  // after the frame and after each point
    SimCom each;
    each.Initialize();
    each.SetBoundryRect({{0, 0}, {1000, 1000}}, 0);
    each.New();
    states.emplace_back(each);
    for (const CVector& p : points) {
        each.AddPoint(p.x, p.y, p.z);
        states.emplace_back(each);
    }
    CMapManage map;
    const auto allocations = [&] {
        const long start = test::AllocationCount();
        // ETT_POINT adds nothing to m_arrPoint here, and FALSE keeps what it holds. So the first
        // run makes the frame alone, and the second also inserts the points added in between.
        map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
        return test::AllocationCount() - start;
    };
    const long inFrame = allocations();
    for (const CVector& p : points) map.m_arrPoint.Add(p);
    const long inAll = allocations();
    ASSERT_EQ(StateText(*map.m_pSimCom), states.back());
    // Limits between the two counts let the failure fall among the points, after the frame. A run
    // that doesn't throw is an error, as a whole one takes inAll allocations.
    for (long count = inFrame; count < inAll; count += 3) {
        try {
            const test::FailingAllocation failure(count);
            map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
            ADD_FAILURE() << count;
        } catch (const std::bad_alloc&) {
            const SimCom& failed = *map.m_pSimCom;
            // The size less the four corners is the number of points that went in, and so the
            // index into states.
            ASSERT_EQ(StateText(failed), states.at(failed.m_mapPoint.size() - 4)) << count;
        }
    }
}

}  // namespace
}  // namespace kavrel
