#include <cstdio>
#include <functional>
#include <set>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/sim_com.h"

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
    return list + "nan 1 1\n";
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
        CStatusBar statusBar;
        statusBar.Create();
        CMapManage map;
        map.SetStatusBar(&statusBar);
        for (const CVector& p : points) map.m_arrPoint.Add(p);
        std::set<int> steps;
        ui.onStep = [&](int step) {
            if (step == 0) return;  // the bar's start, before the TIN
            steps.insert(step);
            writeEvery(*map.m_pSimCom, step);
        };
        map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
        ui.onStep = nullptr;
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

}  // namespace
}  // namespace kavrel
