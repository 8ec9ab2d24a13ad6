#include <cfloat>
#include <cstdio>
#include <functional>
#include <random>
#include <set>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/sim_com.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"

#include "net_checker.h"
#include "state_text.h"
#include "support/files.h"
#include "support/terrain.h"

// The terrain map and the import insert their points in a loop of their own, which writes the maps
// only now and then. What they leave must be what inserting the points one by one leaves.

namespace kavrel {
namespace {

using Points = std::vector<CVector>;
using test::StateText;

std::map<std::string, Points> PointSets() {
    Points repeated = test::RandomPoints(500, 7);
    for (int i = 0; i < 100; ++i) repeated.push_back(repeated[i * 3]);
    return {
        {"random", test::RandomPoints(2000)},
        {"rows", test::GridPoints(1600)},
        {"turned rows", test::GridPoints(1600, 0.3)},
        {"hill", test::HillPoints(2000)},
        {"hillside", test::HillsidePoints(2000)},
        {"rings", test::RingPoints(3000)},
        {"with duplicates", repeated},
    };
}

/// A drawing whose extent holds the points.
void DrawExtent(CSketra& drawing, const Points& points) {
    CDRect extent(points[0], points[0]);
    for (const CVector& p : points) {
        extent = {{std::min(extent.left, p.x), std::min(extent.top, p.y)},
                  {std::max(extent.right, p.x), std::max(extent.bottom, p.y)}};
    }
    drawing.Point3d(extent.left, extent.top, 0, kCurrentGroup, 1);
    drawing.Point3d(extent.right, extent.bottom, 0, kCurrentGroup, 1);
    drawing.SetCalcExtRect(nullptr);
}

SimCom FramedBy(const CSketra& drawing) {
    SimCom tin;
    tin.Initialize();
    tin.SetBoundryRect(drawing.GetExtRect(), 0);
    tin.New();
    return tin;
}

std::string ListOf(const Points& points) {
    std::string list;
    for (const CVector& p : points) {
        char line[80];
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p.x, p.y, p.z);
        list += line;
    }
    return list;
}

TEST(TinRun, TriangulatingAndImportingGiveWhatPointByPointGives) {
    const ScriptedBackend ui;
    const test::TemporaryFolder folder;
    const Points later = test::RandomPoints(200, 9);
    for (const auto& [name, points] : PointSets()) {
        CSketra drawing;
        DrawExtent(drawing, points);
        SimCom byHand = FramedBy(drawing);
        const SimCom framed = byHand;
        test::AddPoints(byHand, points);

        CMapManage map;
        for (const CVector& p : points) map.m_arrPoint.Add(p);
        map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
        EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << name;

        SimCom imported = framed;
        ASSERT_TRUE(
            imported.Import(std::string(folder.Write("points.txt", ListOf(points)).View())));
        SimCom inside = framed;
        for (const CVector& p : points) {
            if (inside.GetMinX() < p.x && p.x < inside.GetMaxX() && inside.GetMinY() < p.y &&
                p.y < inside.GetMaxY()) {
                inside.AddPoint(p.x, p.y, p.z);
            }
        }
        EXPECT_EQ(StateText(imported), StateText(inside)) << name;

        // Insertion goes on from the loop's index as from the maps.
        for (SimCom* tin : {map.m_pSimCom, &byHand}) test::AddPoints(*tin, later);
        EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << name;
        EXPECT_TRUE(test::IsDelaunay(byHand)) << name;
    }
}

/// Reverses the triangles' ids: the maps keep their sizes, and only a check of what an insertion
/// reads finds the change.
void Renumber(SimCom& tin) {
    std::vector<int> ids;
    std::vector<simplex2> triangles;
    for (const auto& [id, t] : tin.m_mapTriangle) {
        ids.push_back(id);
        triangles.push_back(t);
    }
    tin.m_mapTriangle.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        simplex2 t = triangles[ids.size() - 1 - i];
        t.m_nID = ids[i];
        tin.m_mapTriangle.emplace(ids[i], t);
    }
    tin.m_mapBorderOld.clear();
}

/// Runs host code where a person is shown progress or a message.
class WritingBackend : public ScriptedBackend {
public:
    void ShowStatus(const CStatusBar& bar) override {
        ScriptedBackend::ShowStatus(bar);
        const CProgressCtrl* progress = bar.GetProgressCtrl();
        if (progress != nullptr && progress->GetPos() != m_step && onStep) {
            m_step = progress->GetPos();
            onStep(m_step);
        }
    }
    void ShowMessage(const CString& text, UINT type) override {
        ScriptedBackend::ShowMessage(text, type);
        if (onMessage) onMessage();
    }

    std::function<void(int)> onStep;
    std::function<void()> onMessage;

private:
    int m_step = 0;
};

/// Triangulates the points in the terrain map with a status bar, and runs the host's write at each
/// step that shows. Returns those steps.
std::set<int> TriangulateShown(CMapManage& map, CSketra& drawing, const Points& points,
                               WritingBackend& ui, const std::function<void(SimCom&, int)>& write) {
    CStatusBar statusBar;
    statusBar.Create();
    map.SetStatusBar(&statusBar);
    for (const CVector& p : points) map.m_arrPoint.Add(p);
    std::set<int> steps;
    ui.onStep = [&](int step) {
        if (step == 0) return;  // the bar's start, before the TIN
        steps.insert(step);
        write(*map.m_pSimCom, step);
    };
    map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
    ui.onStep = nullptr;
    map.SetStatusBar(nullptr);
    return steps;
}

TEST(TinRun, HostCodeInAProgressStepOrAMessageIsSeen) {
    WritingBackend ui;
    for (const auto& [name, set] : PointSets()) {
        const auto& points = set;
        // The host renumbers the triangles now and then, and inserts a point of its own.
        const auto writeEvery = [&points](SimCom& tin, int step) {
            if (step % 37 < 5) Renumber(tin);
            if (step % 53 < 3) {
                const CVector& p = points[step / 2];
                tin.AddPoint(p.x + 0.25, p.y - 0.125, p.z);
            }
        };
        CSketra drawing;
        DrawExtent(drawing, points);
        CMapManage map;
        const std::set<int> steps = TriangulateShown(map, drawing, points, ui, writeEvery);
        // The bar moves only where what it shows changes, and so the host runs only there.
        EXPECT_GE(steps.size(), 300U) << name;
        EXPECT_LE(steps.size(), 400U) << name;
        EXPECT_TRUE(steps.contains(static_cast<int>(points.size()))) << name;

        SimCom byHand = FramedBy(drawing);
        for (int i = 0; i < std::ssize(points); ++i) {
            byHand.AddPoint(points[i].x, points[i].y, points[i].z);
            if (steps.contains(i + 1)) writeEvery(byHand, i + 1);
        }
        EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << name;
    }

    // Points beyond the border but inside the bounds, some of them in a circumcircle.
    const test::TemporaryFolder folder;
    const Points beyond = {{50, -5, 0}, {30, 20, 0}, {120, 25, 0}, {50, 56, 0}, {60, 30, 0},
                           {-8, 10, 0}, {10, 10, 0}, {70, -9, 0},  {104, 52, 0}};
    SimCom framed;
    framed.NewForImport(100, 50);
    framed.m_dMinX = framed.m_dMinY = -10;
    framed.m_dMaxX = framed.m_dMaxY = 130;
    SimCom imported = framed;
    SimCom byHand = framed;
    SimCom* shown = &byHand;
    ui.onMessage = [&] { Renumber(*shown); };
    test::AddPoints(byHand, beyond);
    const std::size_t messages = ui.Messages().size();
    EXPECT_GE(messages, 2U);
    shown = &imported;
    ASSERT_TRUE(imported.Import(std::string(folder.Write("points.txt", ListOf(beyond)).View())));
    EXPECT_EQ(ui.Messages().size(), 2 * messages);
    EXPECT_EQ(StateText(imported), StateText(byHand));
    EXPECT_TRUE(test::IsDelaunay(imported));
}

/// A write of the host's, chosen by position in the maps, so that it depends on their state alone.
struct HostWrite {
    std::string name;
    std::function<void(SimCom&)> write;
};

/// The entry of a map at a share of its length.
template <class Map>
auto At(Map& map, double share) {
    return std::next(map.begin(), static_cast<std::ptrdiff_t>(share * (map.size() - 1)));
}

std::vector<HostWrite> HostWrites() {
    const auto swapTriangles = [](SimCom& tin) {
        auto a = At(tin.m_mapTriangle, 0.2);
        auto b = At(tin.m_mapTriangle, 0.7);
        std::swap(a->second, b->second);
        std::swap(a->second.m_nID, b->second.m_nID);
    };
    // The next id, which the TIN would give, and in the triangles and the border too.
    const auto renumber = [](SimCom& tin) {
        const auto point = At(tin.m_mapPoint, 0.6);
        const int from = point->first;
        const int to = tin.m_nPLastID + 1;
        simplex0 moved = point->second;
        moved.m_nID = to;
        tin.m_mapPoint.erase(point);
        tin.m_mapPoint.emplace(to, moved);
        for (auto& [id, t] : tin.m_mapTriangle) {
            for (int* corner : {&t.m_nP1, &t.m_nP2, &t.m_nP3}) {
                if (*corner == from) *corner = to;
            }
        }
        for (auto& [bearing, id] : tin.m_mapBorder) {
            if (id == from) id = to;
        }
    };
    return {
        {"triangles swapped", swapTriangles},
        {"a point renumbered", renumber},
        {"a point's x no number",
         [](SimCom& tin) { At(tin.m_mapPoint, 0.5)->second.m_dX = std::nan(""); }},
        {"a point moved", [](SimCom& tin) { At(tin.m_mapPoint, 0.5)->second.m_dX += 7.0; }},
        {"a point deleted", [](SimCom& tin) { tin.m_mapPoint.erase(At(tin.m_mapPoint, 0.4)); }},
        {"a point added",
         [](SimCom& tin) {
             const simplex0& p = At(tin.m_mapPoint, 0.3)->second;
             const int id = tin.m_nPLastID + 3;
             tin.m_mapPoint.emplace(id, simplex0(id, p.m_dX + 2.5, p.m_dY - 1.5, p.m_dZ));
         }},
        {"a point added and another deleted",
         [](SimCom& tin) {
             tin.m_mapPoint.erase(At(tin.m_mapPoint, 0.8));
             const simplex0& p = At(tin.m_mapPoint, 0.3)->second;
             const int id = tin.m_nPLastID + 2;
             tin.m_mapPoint.emplace(id, simplex0(id, p.m_dX + 2.5, p.m_dY - 1.5, p.m_dZ));
         }},
        {"a border point taken out",
         [](SimCom& tin) { tin.m_mapBorder.erase(At(tin.m_mapBorder, 0.5)); }},
        {"the border's ids turned",
         [](SimCom& tin) {
             std::vector<int> ids = test::Values(tin.m_mapBorder);
             std::rotate(ids.begin(), ids.begin() + 1, ids.end());
             auto id = ids.begin();
             for (auto& entry : tin.m_mapBorder) entry.second = *id++;
         }},
        {"a triangle's corner changed",
         [](SimCom& tin) {
             simplex2& t = At(tin.m_mapTriangle, 0.5)->second;
             t.m_nP1 = At(tin.m_mapTriangle, 0.1)->second.m_nP2;
         }},
        {"a point inserted",
         [](SimCom& tin) {
             const simplex0& p = At(tin.m_mapPoint, 0.45)->second;
             tin.AddPoint(p.m_dX + 0.75, p.m_dY + 0.5, p.m_dZ);
         }},
    };
}

// A step reaches the host, which may change the array of points under the loop.
TEST(TinRun, TheHostMayChangeThePointsInAStep) {
    WritingBackend ui;
    const Points points = test::RandomPoints(1200, 31);
    const Points more = test::RandomPoints(50, 32);
    CSketra drawing;
    DrawExtent(drawing, points);
    constexpr int kAt = 600;
    CVectorArray road;
    for (const CDPoint& corner :
         {CDPoint(0, 0), CDPoint(700, 0), CDPoint(700, 700), CDPoint(0, 700)}) {
        road.Add(MToMm(CVector(test::kSiteOrigin + corner)));
    }
    struct Change {
        std::string name;
        std::function<void(CMapManage&)> make;
        Points inserted;  // as the loop reads the array afterwards, by index
    };
    Points outside;
    for (const CVector& p : points) {
        const CDPoint offset = p - test::kSiteOrigin;
        if (!(offset.x < 700 && offset.y < 700)) outside.push_back(p);
    }
    Points withMore = points;
    withMore.insert(withMore.end(), more.begin(), more.end());
    Points afterRoad(points.begin(), points.begin() + kAt);
    afterRoad.insert(afterRoad.end(),
                     outside.begin() + std::min<std::ptrdiff_t>(kAt, std::ssize(outside)),
                     outside.end());
    const std::vector<Change> changes = {
        {"emptied", [](CMapManage& map) { map.m_arrPoint.RemoveAll(); },
         Points(points.begin(), points.begin() + kAt)},
        {"extended",
         [&](CMapManage& map) {
             for (const CVector& p : more) map.m_arrPoint.Add(p);
         },
         withMore},
        {"cut by a road", [&](CMapManage& map) { map.DeleteByDoro(road, 0); }, afterRoad},
    };
    for (const Change& change : changes) {
        const std::string& name = change.name;
        CMapManage map;
        TriangulateShown(map, drawing, points, ui, [&](SimCom& /*tin*/, int step) {
            if (step == kAt) change.make(map);
        });
        SimCom byHand = FramedBy(drawing);
        test::AddPoints(byHand, change.inserted);
        EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << name;
        EXPECT_TRUE(test::IsDelaunay(byHand)) << name;
    }
}

// Each kind of write at a few of the steps, and at some message boxes: the loop must end as
// inserting the points one by one ends, which checks whatever each point reaches.
TEST(TinRun, EveryKindOfHostWriteEndsAsPointByPoint) {
    WritingBackend ui;
    const Points points = test::RandomPoints(1600, 21);
    CSketra drawing;
    DrawExtent(drawing, points);
    // For the boxes, points beyond a square of triangles but inside the bounds.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> along(-45.0, 145.0);
    Points beyond;
    for (int i = 0; i < 300; ++i) beyond.push_back({along(random), along(random), 1.0});
    const test::TemporaryFolder folder;
    const std::string list(folder.Write("points.txt", ListOf(beyond)).View());
    SimCom framed;
    framed.NewForImport(100, 100);
    framed.m_dMinX = framed.m_dMinY = -50;
    framed.m_dMaxX = framed.m_dMaxY = 150;

    for (const HostWrite& hostWrite : HostWrites()) {
        const std::string& name = hostWrite.name;
        for (const int every : {97, 131}) {
            const auto writes = [every](int step) { return step % every < 2; };
            CMapManage map;
            const std::set<int> steps =
                TriangulateShown(map, drawing, points, ui, [&](SimCom& tin, int step) {
                    if (writes(step)) hostWrite.write(tin);
                });

            SimCom byHand = FramedBy(drawing);
            for (int i = 0; i < std::ssize(points); ++i) {
                byHand.AddPoint(points[i].x, points[i].y, points[i].z);
                if (steps.contains(i + 1) && writes(i + 1)) hostWrite.write(byHand);
            }
            EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << name << " at steps";

            int boxes = 0;
            SimCom* target = nullptr;
            ui.onMessage = [&] {
                if (writes(++boxes)) hostWrite.write(*target);
            };
            SimCom imported = framed;
            target = &imported;
            ASSERT_TRUE(imported.Import(list));
            const int shown = boxes;
            EXPECT_GT(shown, 3) << name;
            boxes = 0;
            SimCom inside = framed;
            target = &inside;
            for (const CVector& p : beyond) {
                if (inside.GetMinX() < p.x && p.x < inside.GetMaxX() && inside.GetMinY() < p.y &&
                    p.y < inside.GetMaxY()) {
                    inside.AddPoint(p.x, p.y, p.z);
                }
            }
            EXPECT_EQ(boxes, shown) << name;
            EXPECT_EQ(StateText(imported), StateText(inside)) << name << " in boxes";
            ui.onMessage = nullptr;
        }
    }
}

// The host swaps two triangles' records in the box, each keeping its key as its id: the net is
// still a Delaunay triangulation, and no count changes.
TEST(TinRun, TrianglesSwappedInABoxAreSeenByTheNextPointsThatReachThem) {
    WritingBackend ui;
    SimCom imported;
    imported.NewForImport(100, 100);
    imported.m_dMinX = imported.m_dMinY = -50;
    imported.m_dMaxX = imported.m_dMaxY = 150;
    SimCom byHand = imported;
    SimCom* shown = nullptr;
    int boxes = 0;
    ui.onMessage = [&] {
        ++boxes;
        auto& triangles = shown->m_mapTriangle;
        ASSERT_TRUE(triangles.contains(3) && triangles.contains(17));
        std::swap(triangles[3], triangles[17]);
        std::swap(triangles[3].m_nID, triangles[17].m_nID);
    };
    const Points points = {{17, 65, 0}, {55, 19, 0}, {87, 61, 0},
                           {15, -5, 0}, {77, 3, 0},  {66, 88, 0}};
    shown = &byHand;
    test::AddPoints(byHand, points);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(test::IsDelaunay(byHand));
    const test::TemporaryFolder folder;
    shown = &imported;
    ASSERT_TRUE(imported.Import(std::string(folder.Write("points.txt", ListOf(points)).View())));
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(StateText(imported), StateText(byHand));
    EXPECT_TRUE(test::IsDelaunay(imported));
}

/// Points and the same again, each shifted by `shift` in a random direction, spread over the list.
Points WithNearRepeats(const Points& points, double shift, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> turn(0.0, kTwoPi);
    Points all;
    for (const CVector& p : points) {
        all.push_back(p);
        all.push_back(p + CVector(GetAngVecByRadian(turn(random)) * shift));
    }
    std::shuffle(all.begin() + 1, all.end(), random);
    return all;
}

/// The number of points that the rule keeps: those whose x and y rounded up to five decimals are
/// not those of a point kept before.
std::size_t KeptByRounding(const Points& points) {
    std::set<std::pair<double, double>> taken;
    std::size_t kept = 0;
    for (const CVector& p : points) {
        const double x = RoundUp(p.x, 5);
        const double y = RoundUp(p.y, 5);
        if (std::isnan(x) || std::isnan(y)) continue;
        kept += taken.emplace(x == 0.0 ? 0.0 : x, y == 0.0 ? 0.0 : y).second;
    }
    return kept;
}

// The loop looks up a place's rounding among the points around it; a host's insertion passes over
// all points. Both must keep and drop the same points, and those that the rule keeps.
TEST(TinRun, NearRepeatsAreDroppedByTheRoundingOfTheirPlaceAlone) {
    const ScriptedBackend ui;
    const test::TemporaryFolder folder;
    for (const double shift : {1e-7, 1e-6, 4e-6, 1e-5, 3e-5, 1e-4, 1e-3}) {
        const Points points = WithNearRepeats(test::RandomPoints(700, 17), shift, 3);
        CSketra drawing;
        DrawExtent(drawing, points);
        SimCom byHand = FramedBy(drawing);
        test::AddPoints(byHand, points);
        CMapManage map;
        for (const CVector& p : points) map.m_arrPoint.Add(p);
        map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
        EXPECT_EQ(StateText(*map.m_pSimCom), StateText(byHand)) << shift;
        EXPECT_EQ(byHand.m_mapPoint.size(), 4 + KeptByRounding(points)) << shift;
        if (shift <= 1e-5) {
            EXPECT_LT(byHand.m_mapPoint.size(), points.size() + 4) << shift;
        }
        EXPECT_TRUE(test::IsDelaunay(byHand)) << shift;
    }

    // Far out, x times 10^5 overflows, and places that lie far apart round alike. With y as it is,
    // bearings round alike too, and the border map can't hold every border point.
    for (const double yScale : {1e301, 1.0}) {
        Points far;
        for (const CVector& p : WithNearRepeats(test::RandomPoints(300, 23), 1e-5, 4)) {
            const CDPoint offset = p - test::kSiteOrigin - CDPoint(500, 500);
            far.emplace_back(offset.x * 1e301, yScale == 1.0 ? p.y : offset.y * yScale, p.z);
        }
        SimCom unbounded;
        unbounded.m_bStarted = true;
        unbounded.m_dMinX = unbounded.m_dMinY = -DBL_MAX;
        unbounded.m_dMaxX = unbounded.m_dMaxY = DBL_MAX;
        SimCom imported = unbounded;
        ASSERT_TRUE(imported.Import(std::string(folder.Write("far.txt", ListOf(far)).View())));
        test::AddPoints(unbounded, far);
        EXPECT_EQ(StateText(imported), StateText(unbounded)) << yScale;
        EXPECT_EQ(unbounded.m_mapPoint.size(), KeptByRounding(far)) << yScale;
        EXPECT_LT(unbounded.m_mapPoint.size(), far.size()) << yScale;
    }
}

}  // namespace
}  // namespace kavrel
