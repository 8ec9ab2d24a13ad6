/*
 * Checks the elevations that CMapManage interpolates for grid nodes, single places and sections.
 * BruteForce works out the expected value by sorting every distance, and the tests compare it with
 * the points, the grid and the TIN as sources. Other tests cover sections that interpolate among
 * the corners of the triangle holding each place, with and without an index over the triangles.
 * Stored points are in metres, while the places passed to the map's queries are in millimetres, so
 * MToMm and MmToM stand between the two.
 */
#include <algorithm>
#include <functional>

#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/utility/units.h"

#include "support/geometry.h"
#include "support/terrain.h"

namespace kavrel {
namespace {

using Points = std::vector<CVector>;

/// Sorts the distances to all candidates. The place is in metres.
double BruteForce(const Points& candidates, const CDPoint& place, int power) {
    // Stays in the order of the candidates, since the sum below pairs the two by index. Sorting is
    // done on a copy.
    std::vector<double> distances;
    for (const CDPoint& p : candidates) distances.push_back((p - place).GetLength());
    std::vector<double> sorted = distances;
    std::ranges::sort(sorted);
    // The sixteenth smallest distance is an open limit, so at most 15 candidates count and any
    // that tie with the sixteenth drop out. With fewer than 16, all count. A place that coincides
    // with a candidate would divide by zero, and 16 equal nearest distances would leave nothing to
    // sum, so this suits neither case.
    const double limit = sorted.size() >= 16 ? sorted[15] : HUGE_VAL;
    double sum = 0.0;
    double weights = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (distances[i] >= limit) continue;
        sum += candidates[i].z / std::pow(distances[i], power);
        weights += 1.0 / std::pow(distances[i], power);
    }
    return sum / weights;
}

double ElevationAmong(const Points& points, const CDPoint& place) {
    CMapManage map;
    for (const CVector& p : points) map.m_arrPoint.Add(p);
    return map.GetElevationOnPoint(nullptr, MToMm(place));
}

TEST(MapInterpolation, GridQueriesAndSectionsMatchBruteForce) {
    const Points points = test::RandomPoints(700);
    CMapManage map;
    for (const CVector& p : points) map.m_arrPoint.Add(p);
    test::Triangulate(*map.m_pSimCom, points);
    map.SetGridRow(12);
    map.SetGridCol(17);
    map.MakeGridLine(test::kSite);
    map.DoInterpolation();
    const Points nodes(map.m_pGrid, map.m_pGrid + 12 * 17);
    // Grid nodes weigh by the inverse square of the distance, whereas the sections and single
    // places below use the inverse distance.
    for (const CVector& node : nodes) ASSERT_NEAR(node.z, BruteForce(points, node, 2), 1e-9);
    // The nodes are stored column by column, 12 to a column. Index 4 * 12 + 11 is column 4 of 0 to
    // 16 and row 11 of 0 to 11, which gives 4 / 16 of the side in x and the full side in y.
    EXPECT_THAT(CDPoint(nodes[4 * 12 + 11]), IsNear(test::kSiteOrigin + CDPoint(250, 1000), 1e-9));

    Points tinPoints;
    // The candidates are read back from the TIN, so that they are exactly the points it holds,
    // whatever was passed in.
    for (const auto& [id, p] : map.GetPointMap()) tinPoints.push_back(internal::PositionOf(p));
    const CDPoint from = MToMm(test::kSiteOrigin + CDPoint(-301, 17));
    const CDPoint step(13'001, 9'003);
    // 100 steps have 101 places, both ends included. The absurd elevation would show up wherever a
    // section failed to write one.
    Points byTin(101, {0, 0, -5e5});
    Points byGrid = byTin;
    map.IntpSectionForTri(from, from + step * 100, 100, byTin.data());
    map.IntpSectionForGrid(from, from + step * 100, 100, byGrid.data());
    for (int k = 0; k <= 100; ++k) {
        const CDPoint place = from + step * k;
        ASSERT_THAT(CDPoint(byTin[k]), IsNear(place, 1e-6));
        ASSERT_NEAR(byTin[k].z, BruteForce(tinPoints, MmToM(place), 1), 1e-7);
        ASSERT_NEAR(byGrid[k].z, BruteForce(nodes, MmToM(place), 1), 1e-7);
        ASSERT_NEAR(map.GetElevationOnPoint(nullptr, place), BruteForce(points, MmToM(place), 1),
                    1e-7);
    }
}

TEST(MapInterpolation, DistancesAreTakenInPlan) {
    Points slope;
    for (int i = 0; i < 41 * 41; ++i) {
        const double x = 5.0 * (i % 41 - 20);
        slope.emplace_back(x, 5.0 * (i / 41 - 20), 300.0 + 0.2 * x);
    }
    // The plane has 300 + 0.2 * 1 = 300.2 at this place. If elevations near 300 entered the
    // distances, they would swamp the few metres in plan that tell the neighbours apart.
    EXPECT_NEAR(ElevationAmong(slope, {1.0, 0.3}), 300.2, 0.15);
}

TEST(MapInterpolation, SettlesFewCandidatesTiesAndCoincidence) {
    EXPECT_EQ(ElevationAmong({}, {0, 0}), 0.0);
    // A place that is not a number gives 0, as an empty map does.
    EXPECT_EQ(ElevationAmong({{1, 0, 5}}, {NAN, 0}), 0.0);
    // The weights are 1 and 1 / 3, so (10 + 50 / 3) / (4 / 3) = 20. The point without a valid x
    // takes no part.
    EXPECT_DOUBLE_EQ(ElevationAmong({{1, 0, 10}, {-3, 0, 50}, {NAN, 0, 9}}, {0, 0}), 20.0);
    // At a point itself its elevation is returned, where the weight would be infinite.
    EXPECT_EQ(ElevationAmong({{1, 0, 10}, {-3, 0, 50}}, {-3, 0}), 50.0);

    // The fifteenth ties with the sixteenth, and both are left out.
    Points tied = {{20, 0, 1000}, {-20, 0, 1000}};
    for (int i = 1; i <= 14; ++i) tied.emplace_back(0, i, 7);
    EXPECT_EQ(ElevationAmong(tied, {0, 0}), 7.0);

    // Forty tie for the nearest, and all of them take part.
    Points ring = {{9, 9, 1000}};
    // The sixteenth distance equals the nearest one here, so the open limit alone would leave no
    // candidate. The mean of 0 to 39 is 19.5, and the point at (9, 9) stays out.
    for (int i = 0; i < 40; ++i) ring.emplace_back(i % 2 == 0 ? 3 : -3, 0, i);
    EXPECT_DOUBLE_EQ(ElevationAmong(ring, {0, 0}), 19.5);
}

TEST(MapInterpolation, SectionWithoutCandidatesKeepsItsElevations) {
    const CMapManage map;
    CVector out(0, 0, 42);
    // A negative count writes nothing at all. A count of 0 writes the start alone, without
    // dividing by the count, and leaves its elevation as it was.
    map.IntpSectionForTri({1, 2}, {3, 4}, -1, &out);
    EXPECT_THAT(out, IsNear(CVector(0, 0, 42), 0.0));
    map.IntpSectionForTri({1, 2}, {3, 4}, 0, &out);
    map.IntpSectionForGrid({1, 2}, {3, 4}, 0, &out);
    map.IntpSectionForTriExt({1, 2}, {3, 4}, 0, &out, nullptr);
    EXPECT_THAT(out, IsNear(CVector(1, 2, 42), 0.0));
}

TEST(MapInterpolation, SectionInTrianglesTakesTheHolderOfHighestId) {
    CMapManage map;
    SimCom& tin = *map.m_pSimCom;
    tin.NewForImport(8, 6);
    // Makes each elevation tell which corner it came from.
    for (auto& [id, point] : tin.m_mapPoint) point.m_dZ = 100.0 * id;
    tin.AddPoint(90, -90, 0);  // far off, but it leaves the index up to date
    const Points lower = {{0, 0, 100}, {8, 0, 200}, {0, 6, 300}};
    const Points upper = {{8, 0, 200}, {0, 6, 300}, {8, 6, 400}};

    for (const bool hasIndex : {true, false}) {
        Points out(7, {0, 0, -1});
        // Steps of (2, 1.5) m lead from outside through both triangles and out again. The fourth
        // place, (4, 3), lies on their shared edge, 5 m from every corner: the lower triangle
        // would give 200 and the upper one gives 300, so the expected 300 shows which was chosen.
        // Places outside keep their -1.
        map.IntpSectionForTriExt({-2000, -1500}, {10'000, 7500}, 6, out.data(), nullptr);
        const double expected[] = {
            -1, 100, BruteForce(lower, {2, 1.5}, 1), 300, BruteForce(upper, {6, 4.5}, 1), 400, -1};
        for (int k = 0; k <= 6; ++k) EXPECT_NEAR(out[k].z, expected[k], 1e-9) << k << hasIndex;
        // Marks the index as out of date, so the second round must reach the same results without
        // it.
        tin.SetChanged(true);
    }
}

TEST(MapInterpolation, SectionInTrianglesIsTheSameInACopiedTin) {
    CMapManage map;
    CMapManage copy;
    test::Triangulate(*map.m_pSimCom, test::RandomPoints(2000));
    *copy.m_pSimCom = *map.m_pSimCom;
    const CDPoint from = MToMm(test::kSiteOrigin + CDPoint(700, 1300));
    const CDPoint to = MToMm(test::kSiteOrigin + CDPoint(200, -300));
    Points walked(501);
    Points scanned(501);
    map.IntpSectionForTriExt(from, to, 500, walked.data(), nullptr);
    copy.IntpSectionForTriExt(from, to, 500, scanned.data(), nullptr);
    // Exact equality is intended: both ways must choose the same triangle and do the same
    // arithmetic, even on shared edges.
    for (int k = 0; k <= 500; ++k) ASSERT_EQ(walked[k].z, scanned[k].z) << k;
    EXPECT_NEAR(walked[250].z, test::OnHills({450, 500}).z, 3.0);

    // A host's writes let triangles overlap away from the points that they touch, and the one of
    // highest id decides there. The copy has no index, and passes over all triangles.
    const CDPoint across = CDPoint(1600, -500) * (1.0 / CDPoint(1600, -500).GetLength());
    const auto nearest = [&](const CDPoint& place) {
        return std::ranges::min_element(
                   map.m_pSimCom->m_mapPoint, {},
                   [&](const auto& p) { return (internal::PlaceOf(p.second) - place).GetLength(); })
            ->first;
    };
    const CDPoint middle = test::kSiteOrigin + CDPoint(450, 500);
    // About 120 m to one side of the section. The first write carries this point 240 m across to
    // the other side, dragging its triangles over the line.
    const int moved = nearest(middle + across * 120.0);
    const int far = nearest(middle - across * 150.0);
    const int changed = std::next(map.m_pSimCom->m_mapTriangle.begin(), 1500)->first;
    const std::vector<std::function<void(SimCom&)>> writes = {
        [&](SimCom& tin) {
            tin.m_mapPoint[moved].m_dX -= 240.0 * across.x;
            tin.m_mapPoint[moved].m_dY -= 240.0 * across.y;
        },
        [&](SimCom& tin) { tin.m_mapPoint[moved].m_dZ += 20.0; },
        [&](SimCom& tin) { tin.m_mapTriangle[changed].m_nP1 = far; },
    };
    // Within the TIN, where the index finds a triangle for every place.
    const CDPoint inFrom = MToMm(middle + CDPoint(140, 448));
    const CDPoint inTo = MToMm(middle - CDPoint(140, 448));
    // The writes build up, and both TINs get the same one before they are compared. They go
    // straight to the stored points and triangles, so an index that failed to notice them would
    // give old results.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i](*map.m_pSimCom);
        writes[i](*copy.m_pSimCom);
        map.IntpSectionForTriExt(inFrom, inTo, 500, walked.data(), nullptr);
        copy.IntpSectionForTriExt(inFrom, inTo, 500, scanned.data(), nullptr);
        for (int k = 0; k <= 500; ++k) ASSERT_EQ(walked[k].z, scanned[k].z) << i << ", " << k;
    }
}

TEST(MapInterpolation, QuickSortTakesAMillionEqualValuesAndPutsNotANumberLast) {
    struct DerivedMap : CMapManage {
        using CMapManage::QuickSort;
    };
    // Equal values are the hard case for a quicksort: a partition that puts them all on one side
    // takes quadratic time and recurses once per value. The three odd values start far from where
    // they belong.
    std::vector<double> values(1'000'000, 2.0);
    values.front() = NAN;
    values[1] = 3.0;
    values.back() = 1.0;
    DerivedMap::QuickSort(values.data(), static_cast<int>(values.size()));
    EXPECT_TRUE(std::isnan(values.back()));
    // Takes the NaN off the end, so that the largest real value, 3, comes last.
    values.pop_back();
    EXPECT_TRUE(std::ranges::is_sorted(values));
    EXPECT_EQ(values.front(), 1.0);
    EXPECT_EQ(values.back(), 3.0);
}

}  // namespace
}  // namespace kavrel
