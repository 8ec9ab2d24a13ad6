/*
 * Takes CMapManage from a small drawing or a hand-made grid to its results: collected points, the
 * net built from them, node colours, drawn entities and archived bytes. DrawSurvey, MakeGrid and
 * WithGrid supply inputs whose results can be worked out by hand, while Elevations and Drawn turn
 * the outcome into lists whose order is compared too. The expected values of the grid tests rely
 * on nodes running column by column, so that a node's number is column * rows + row.
 */
#include "kavrel/terrain/map/map_manage.h"

#include <climits>
#include <cmath>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using Progress = ScriptedBackend::Progress;

constexpr strCOLOR kRamp[] = {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};

/// Over (0, 0) to (100, 50): two points and a polyline on the layer "ground", and one of each on
/// "roofs".
void DrawSurvey(CSketra& drawing) {
    drawing.SetLayer("ground");
    drawing.Point3d(0, 0, 100, kCurrentGroup, 1);
    drawing.Point3d(100, 50, 150, kCurrentGroup, 1);
    drawing.PMoveTo(10, 10, 110, FALSE, FALSE);
    drawing.PLineTo(20, 40, 110);
    drawing.PLineEnd();
    drawing.SetLayer("roofs");
    drawing.Point3d(50, 20, 200, kCurrentGroup, 1);
    drawing.PMoveTo(60, 10, 120, FALSE, FALSE);
    drawing.PLineTo(70, 40, 130);
    drawing.PLineEnd();
}

std::vector<double> Elevations(const CMapManage& map) {
    std::vector<double> elevations;
    for (const CVector& p : map.m_arrPoint) elevations.push_back(p.z);
    return elevations;
}

/// Over (0, 0) to (10, 10), with each node's number as its elevation.
void MakeGrid(CMapManage& map, int rows, int columns) {
    // MakeGridLine takes its size from these counts, so they come first, and the elevations go
    // into the nodes it has made. With 2 rows and 3 columns, nodes 0 and 1 lie at x = 0, 2 and 3
    // at x = 5, 4 and 5 at x = 10.
    map.SetGridRow(rows);
    map.SetGridCol(columns);
    map.MakeGridLine({{0, 0}, {10, 10}});
    for (int i = 0; i < rows * columns; ++i) map.m_pGrid[i].z = i;
}

// Keeps the drawing's order and also accepts classes derived from Entity. The pointers are the
// drawing's own, so it has to outlive them.
template <class Entity>
std::vector<const Entity*> Drawn(const CSketra& drawing) {
    std::vector<const Entity*> entities;
    for (const CDrawObject* object : drawing.GetObjects()) {
        if (const auto* entity = dynamic_cast<const Entity*>(object)) entities.push_back(entity);
    }
    return entities;
}

TEST(MapPoints, LayerAndFilterChoosePointsAndExtremes) {
    CSketra drawing;
    DrawSurvey(drawing);
    CMapManage map;
    map.MakePointArray(&drawing, ETT_LINE, "", TRUE);
    EXPECT_EQ(CDPoint(map.m_dShadeA, map.m_dShadeB), CDPoint(0, 0));

    // The layer limits the points but not the extremes: 200 comes from "roofs". The shade A * z +
    // B runs from 0.3 to 0.7 over the range moved up by 0.01: 0.004 * 100.01 - 0.10004 = 0.3 and
    // 0.004 * 200.01 - 0.10004 = 0.7.
    map.MakePointArray(&drawing, ETT_POINT, "ground", TRUE);
    EXPECT_THAT(Elevations(map), ElementsAre(100, 150));
    EXPECT_EQ(CDPoint(map.m_dMinZ, map.m_dMaxZ), CDPoint(100, 200));
    EXPECT_THAT(CDPoint(map.m_dShadeA, map.m_dShadeB), IsNear(CDPoint(0.004, -0.10004), 1e-12));

    // Both bounds are inclusive, so of the vertices at 110, 110, 120 and 130 just the one at 120
    // passes. FALSE keeps the points already read. A range without height has no slope to
    // calculate and gets the flat shade 0.5.
    map.SetMinElev(120);
    map.SetMaxElev(120);
    map.MakePointArray(&drawing, ETT_POLYLINE, "", FALSE);
    EXPECT_THAT(Elevations(map), ElementsAre(100, 150, 120));
    EXPECT_EQ(CDPoint(map.m_dShadeA, map.m_dShadeB), CDPoint(0, 0.5));
}

TEST(MapPoints, ShadeFitsGroundThatStartsJustBelowZero) {
    CSketra drawing;
    drawing.Point3d(0, 0, -0.01, kCurrentGroup, 1);
    drawing.Point3d(1, 1, 3.99, kCurrentGroup, 1);
    CMapManage map;
    map.MakePointArray(&drawing, ETT_POINT, "", TRUE);
    EXPECT_THAT(CDPoint(map.m_dShadeA, map.m_dShadeB), IsNear(CDPoint(0.1, 0.3), 1e-12));
}

TEST(MapPoints, SkipsPointsThatOverflowInMillimetresOrLieBeyondAnyMap) {
    constexpr double kHuge = 1e306;  // finite in metres, infinite in millimetres
    CSketra drawing;
    drawing.Point3d(0, 0, 100, kCurrentGroup, 1);
    drawing.Point3d(kHuge, 0, 500, kCurrentGroup, 1);
    drawing.Point3d(0, -kHuge, 50, kCurrentGroup, 1);
    drawing.Point3d(std::nan(""), 0, 60, kCurrentGroup, 1);
    drawing.Point3d(1, 1, 200, kCurrentGroup, 1);
    drawing.PMoveTo(2, 2, 110, FALSE, FALSE);
    drawing.PLineTo(0, kHuge, 600);
    drawing.PLineTo(1e300, 3, 130);  // finite in millimetres, but beyond any map
    drawing.PLineTo(3, -1.000001e9, 140);
    drawing.PLineTo(1e9, 3, 120);  // the near miss: a million km out
    drawing.PLineEnd();
    CMapManage map;
    map.MakePointArray(&drawing, ETT_POINT, "", TRUE);
    EXPECT_THAT(Elevations(map), ElementsAre(100, 200));
    EXPECT_EQ(CDPoint(map.m_dMinZ, map.m_dMaxZ), CDPoint(100, 200));

    // A bad vertex drops out alone: the first and the last one of the polyline remain.
    map.ReadTrianglePoint(&drawing, ETT_POLYLINE, "", TRUE, 0);
    EXPECT_THAT(Elevations(map), ElementsAre(110, 120));
    EXPECT_EQ(CDPoint(map.m_dMinZ, map.m_dMaxZ), CDPoint(110, 120));
}

TEST(MapPoints, TriangulatesInAScaledFrameAndShowsProgress) {
    const ScriptedBackend ui;
    CStatusBar statusBar;
    statusBar.Create();
    CSketra drawing;
    DrawSurvey(drawing);
    CMapManage map;
    map.SetStatusBar(&statusBar);
    map.SetZScale(2);
    // The vertices on "roofs" are expected too, so the layer doesn't limit this call. The array
    // keeps the plain elevations, while the net gets them doubled.
    map.ReadTrianglePoint(&drawing, ETT_POLYLINE, "ground", TRUE, 0);
    EXPECT_THAT(Elevations(map), ElementsAre(110, 110, 120, 130));
    // Ids 1 to 4 are the frame's corners. Corner 3 lies a tenth beyond (100, 50), at twice the
    // lowest elevation, 110; the last of the four vertices is id 8, at 2 * 130.
    const simplex0 corner = map.GetPointMap().at(3);
    EXPECT_THAT(CVector(corner.getX(), corner.getY(), corner.getZ()),
                IsNear(CVector(110, 55, 220), 0.0));
    EXPECT_EQ(map.GetPointMap().at(8).getZ(), 260);
    EXPECT_THAT(ui.ProgressRuns(), ElementsAre(Progress{"절점 추출중..."_kr, 2, 2},
                                               Progress{"삼각망 생성중..."_kr, 4, 4}));
    EXPECT_EQ(statusBar.GetProgressCtrl(), nullptr);

    map.ReadTrianglePointOfRectangle(&drawing, 0);
    EXPECT_THAT(Elevations(map), ElementsAre(100, 150, 200));
    EXPECT_EQ(map.GetTriangleMap().size(), 8U);
    map.ReadTrianglePoint(&drawing, ETT_POINT, "", TRUE, 0);
    // The corners alone: this call collects no point entities, and TRUE has emptied the array.
    EXPECT_EQ(map.GetPointMap().size(), 4U);
}

TEST(MapPoints, RoadOutlineRemovesPointsOrNodes) {
    const CVectorArray road = {
        {4000, -1000, 0}, {6000, -1000, 0}, {6000, 11'000, 0}, {4000, 11'000, 0}};
    CMapManage map;
    map.m_arrPoint = {{1, 5, 1}, {5, 5, 2}, {9, 5, 3}};
    // The road is in millimetres and the points in metres, so it covers x from 4 to 6. FALSE works
    // on the point array; TRUE works on the grid, and without one has to leave the points alone.
    map.DeleteByDoro(road, FALSE);
    map.DeleteByDoro(road, TRUE);
    EXPECT_THAT(Elevations(map), ElementsAre(1, 3));

    MakeGrid(map, 2, 3);
    // The middle column, nodes 2 and 3, lies on the road. The nodes that remain replace the point
    // array, row by row: 0 and 4, then 1 and 5.
    map.DeleteByDoro(road, TRUE);
    EXPECT_THAT(Elevations(map), ElementsAre(0, 4, 1, 5));
}

TEST(MapGrid, ColoursFollowTheRampAndStopAtItsEnds) {
    CMapManage map;
    MakeGrid(map, 2, 3);
    // The ramp's colours sit at 0, 31, 52, 76.3 and 100 percent of the range. So 131 is pure cyan,
    // and 141.5 is halfway from 31 to 52 percent, where blue has fallen to 0.5. Elevations outside
    // the range take the end colours.
    const double elevations[] = {-50, 131, 141.5, 176.3, 200, 900};
    for (int i = 0; i < 6; ++i) map.m_pGrid[i].z = elevations[i];
    map.m_dMinZ = 100;
    map.m_dMaxZ = 200;
    map.SetColor(0, kRamp, nullptr);
    // The stop at 76.3 is a float, slightly above the decimal value, so 176.3 falls just short of
    // full yellow.
    const double almost = 24.3 / (76.30000305175781 - 52);
    const std::vector<double> expected = {0,      0, 1, 0, 1, 1, 0, 1, 0.5,
                                          almost, 1, 0, 1, 0, 0, 1, 0, 0};
    EXPECT_THAT(std::vector(map.m_pNodeColor, map.m_pNodeColor + 18),
                testing::Pointwise(DoubleNear(1e-12), expected));

    // Without a range the node counts as 50 percent, and its blue is (52 - 50) / (52 - 31).
    map.m_dMaxZ = 100;
    map.SetColor(0, kRamp, nullptr);
    EXPECT_DOUBLE_EQ(map.m_pNodeColor[2], 2.0 / 21.0);
}

TEST(MapDrawing, DrawsTheGridThatWasMadeWhateverTheCountsSay) {
    CMapManage map;
    MakeGrid(map, 2, 2);
    map.m_dMaxZ = 3;
    map.SetColor(0, kRamp, nullptr);
    CSketra coloured;
    map.DrawMapFace(&coloured);
    EXPECT_EQ(Drawn<CObSolid>(coloured).at(0)->m_rgbCorner[2].red, 1.0);

    MakeGrid(map, 2, 3);
    // Changed after the grid was made: drawing by this count would run past the six nodes.
    map.SetGridRow(1000);
    map.SetZScale(10);
    map.m_dShadeA = 0.125;
    map.DoInterpolation();
    CSketra drawing;
    map.DrawMapFace(&drawing);
    map.DrawMapGrid(&drawing);

    const auto faces = Drawn<CObSolid>(drawing);
    ASSERT_EQ(faces.size(), 2U);
    // Corners run counterclockwise from the lowest x and y. Elevations are scaled by 10, but the
    // shade comes from the unscaled one: node 2 gives 0.125 * 2 = 20 / 80.
    const CVector corners[] = {{5, 0, 20}, {10, 0, 40}, {10, 10, 50}, {5, 10, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(faces[1]->m_xyzCorner[i], IsNear(corners[i], 0.0));
        EXPECT_EQ(faces[1]->m_rgbCorner[i].green, corners[i].z / 80);
    }
    std::vector<CDPoint> ends;
    for (const CObLine* line : Drawn<CObLine>(drawing)) {
        ends.emplace_back(line->m_xyzStt.z, line->m_xyzEnd.z);
    }
    EXPECT_EQ(ends, (std::vector<CDPoint>{
                        {0, 20}, {20, 40}, {10, 30}, {30, 50}, {0, 10}, {20, 30}, {40, 50}}));

    // One row holds no cell, so the old grid goes and none takes its place. A node count beyond
    // all memory has to raise.
    map.SetGridRow(1);
    map.MakeGridLine({});
    EXPECT_EQ(map.m_pGrid, nullptr);
    map.SetGridRow(LONG_MAX);
    EXPECT_THROW(map.MakeGridLine({}), CMemoryException);
}

TEST(MapDrawing, PointsAreScaledOnceAndTrianglesAreClosed) {
    CSketra survey;
    DrawSurvey(survey);
    CMapManage map;
    map.SetZScale(2);
    map.ReadTrianglePointOfRectangle(&survey, 0);
    CSketra drawing;
    map.DrawMapPoint(&drawing);
    map.DrawTriangle(&drawing, 0);
    // 200 * 2: points are scaled when drawn, whereas the net's elevations are scaled already and
    // mustn't be doubled again.
    EXPECT_EQ(Drawn<CObPoint>(drawing).at(2)->m_xyzPoint.z, 400);

    std::vector<CVector> corners[3];
    map.GetTriFace(corners[0], corners[1], corners[2]);
    const auto lines = Drawn<CObLine>(drawing);
    ASSERT_EQ(lines.size(), 3 * corners[0].size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_THAT(lines[i]->m_xyzStt, IsNear(corners[i % 3][i / 3], 0.0));
        EXPECT_THAT(lines[i]->m_xyzEnd, IsNear(corners[(i + 1) % 3][i / 3], 0.0));
    }
    EXPECT_THAT(corners[2].back(), IsNear(CVector(50, 20, 400), 0.0));
}

test::Bytes Header(int version, int rows, int columns) {
    return test::Bytes().I32(version).I32(rows).I32(columns).F64(2.5);
}

/// The nodes and colours of a grid of two by two, shaded by a quarter of the elevation.
std::string WithGrid(test::Bytes bytes) {
    bytes.F64({0, 0, 0, 0, 10, 1, 10, 0, 2, 10, 10, 3});
    return bytes.F64({0, 0, 0, 0, 0.25, 0, 0, 0.5, 0, 0, 0.75, 0}).Get();
}

TEST(MapArchive, StoresItsLayoutAndLoadsBothVersions) {
    // Version 1 puts a count and the points between the header and the nodes; version 0 has no
    // such block.
    const std::string bytes = WithGrid(Header(1, 2, 2).I32(1).F64({7, 8, 9}));
    CMapManage map;
    map.SetZScale(2.5);
    map.m_arrPoint = {{7, 8, 9}};
    map.m_dShadeA = 0.25;
    MakeGrid(map, 2, 2);
    // Not stored: the archive takes the 2 columns of the grid that was made.
    map.SetGridCol(99);
    EXPECT_EQ(test::Store(map), bytes);

    CMapManage loaded;
    test::Load(loaded, bytes);
    EXPECT_EQ(test::Store(loaded), bytes);
    EXPECT_EQ(loaded.GetGridCol(), 2);
    // A version 0 file leaves the points already loaded, so storing gives the version 1 bytes
    // again.
    test::Load(loaded, WithGrid(Header(0, 2, 2)));
    EXPECT_EQ(test::Store(loaded), bytes);

    CMapManage empty;
    test::Load(loaded, test::Store(empty));
    EXPECT_THAT(Elevations(loaded), IsEmpty());
    EXPECT_EQ(loaded.m_pGrid, nullptr);
}

TEST(MapArchive, AFailedLoadChangesNothing) {
    CMapManage map;
    map.m_arrPoint = {{1, 2, 3}};
    MakeGrid(map, 3, 3);
    const std::string before = test::Store(map);
    const std::string whole = WithGrid(Header(1, 2, 2).I32(0));
    // In turn: a byte short; negative counts whose product is a plausible 4; a product of 2^32,
    // which is 0 in 32 bits; 1.6e9 nodes, which fit an int but not the file; and far more points
    // than the file has bytes for.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 1), WithGrid(Header(1, -2, -2).I32(0)),
          WithGrid(Header(1, 65536, 65536).I32(0)), WithGrid(Header(1, 40000, 40000).I32(0)),
          WithGrid(Header(1, 2, 2).I32(INT_MAX))}) {
        EXPECT_THROW(test::Load(map, damaged), CArchiveException);
        EXPECT_EQ(test::Store(map), before);
        // Checked apart, because the stored bytes show the grid's own size and not this setting.
        EXPECT_EQ(map.GetGridRow(), 3);
    }
}

}  // namespace
}  // namespace kavrel
