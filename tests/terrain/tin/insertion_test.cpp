/*
 * Checks how SimCom inserts points: against PlainScan, a slow reference; with IsDelaunay, for
 * awkward layouts, extreme coordinates and nets altered by the host; and on small nets whose ids
 * can be followed by hand. A TIN gets its frame from New or NewForImport, or goes without one when
 * a test sets m_bStarted itself, and then takes points one at a time. An insertion leaves its
 * working maps and the previous border behind, and several tests compare these as well as the net.
 */
#include <climits>
#include <functional>
#include <set>

#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/sim_com.h"

#include "net_checker.h"
#include "support/geometry.h"
#include "support/terrain.h"

namespace kavrel {
namespace {

using test::IsDelaunay;
using test::Triangles;
using test::TrianglesOf;
using test::Values;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Points = std::vector<CVector>;

/// The plain way to insert a point inside a frame: every triangle is tested against it.
struct PlainScan {
    // The in-circle determinant, with the places taken relative to p. Its sign depends on the
    // winding, so it is multiplied by the triangle's own. For (0, 0), (1, 0), (0, 1) the point
    // (0.5, 0.5) gives 0.5 * 1 and is held; (1, 1) lies on the circle, gives 0 and isn't.
    bool CircleHolds(const std::array<int, 3>& ids, const CDPoint& p) const {
        const CDPoint u = places.at(ids[0]) - p, v = places.at(ids[1]) - p,
                      w = places.at(ids[2]) - p;
        const double lifted = u.Dot(u) * v.Cross(w) + v.Dot(v) * w.Cross(u) + w.Dot(w) * u.Cross(v);
        return lifted * (v - u).Cross(w - u) > 0.0;
    }

    void Add(const CDPoint& p) {
        const int id = places.rbegin()->first + 1;
        places[id] = p;
        // cut and polygon stay filled until the next call, so that the test can compare them with
        // the TIN's working maps.
        cut.clear();
        polygon.clear();
        for (const auto& [triangle, ids] : triangles) {
            if (!CircleHolds(ids, p)) continue;
            cut[triangle] = ids;
            // Keyed by the bearing from p, the corners come out counterclockwise, and one shared
            // by several cut triangles is entered once.
            for (const int corner : ids) polygon[(places[corner] - p).GetAngleRadian()] = corner;
        }
        for (const auto& entry : cut) triangles.erase(entry.first);
        const std::vector<int> ring = Values(polygon);
        // Each side of the ring makes a triangle with the new point as its last corner, and the
        // modulo closes the ring. Two cut triangles leave a ring of four corners and so give four
        // new ones.
        for (std::size_t i = 0; i < ring.size(); ++i) {
            triangles[++lastTriangle] = {ring[i], ring[(i + 1) % ring.size()], id};
        }
    }

    std::map<int, CDPoint> places;
    // The frame's corners are 1 to 4, split along the diagonal from 1 to 3.
    Triangles triangles = {{1, {1, 2, 3}}, {2, {4, 1, 3}}};
    int lastTriangle = 2;
    Triangles cut;
    std::map<double, int> polygon;
};

SimCom Framed(const Points& points) {
    SimCom tin;
    test::Triangulate(tin, points);
    return tin;
}

TEST(TinInsertion, GivesTheIdsTrianglesAndWorkingMapsOfAPlainScan) {
    // Without points this is the bare frame, from which the scan starts as well.
    SimCom tin = Framed({});
    PlainScan scan;
    for (const auto& [id, point] : tin.GetPointMap()) {
        scan.places[id] = {point.getX(), point.getY()};
    }
    ASSERT_EQ(TrianglesOf(tin.GetTriangleMap()), scan.triangles);

    // Along a contour line each point cuts the fan of the one before; random points rarely do.
    Points points = test::HillPoints(500);
    for (const CVector& p : test::RandomPoints(1000)) points.push_back(p);
    for (const CVector& p : points) {
        tin.AddPoint(p.x, p.y, p.z);
        scan.Add(p);
        Triangles cut;
        std::map<int, int> deleted;
        std::map<int, int> pointsOfCut;
        // The TIN numbers the cut triangles from 1 in the order of their ids and puts those ids
        // into m_mapTriangleToDelete. m_mapPointOfCut holds each corner once, with the value 0.
        for (const auto& [id, ids] : scan.cut) {
            cut.emplace(cut.size() + 1, ids);
            deleted.emplace(deleted.size() + 1, id);
            for (const int corner : ids) pointsOfCut[corner] = 0;
        }
        ASSERT_EQ(TrianglesOf(tin.m_mapTriangleCut), cut);
        ASSERT_EQ(tin.m_mapTriangleToDelete, deleted);
        ASSERT_EQ(tin.m_mapPointOfCut, pointsOfCut);
        // Compares the corners and their order, not the bearings that serve as keys.
        ASSERT_EQ(Values(tin.m_mapPolygon), Values(scan.polygon));
    }
    EXPECT_EQ(TrianglesOf(tin.GetTriangleMap()), scan.triangles);
    EXPECT_EQ(tin.GetTLastID(), scan.lastTriangle);
    for (const auto& [id, t] : tin.GetTriangleMap()) {
        for (const int corner : scan.triangles[id]) {
            // The stored centre has to lie at the stored radius from all three corners.
            const double reach = (scan.places[corner] - CDPoint(t.getMx(), t.getMy())).GetLength();
            ASSERT_NEAR(reach, t.getRadius(), 1e-8);
        }
    }
}

Points Generate(int count, const std::function<CDPoint(int)>& offset) {
    Points points;
    for (int i = 0; i < count; ++i) points.push_back(test::OnHills(offset(i)));
    return points;
}

// Two of the sets walk a lattice of whole metres out of order. On the three lines, x goes 0, 7,
// 14, ... 49, 6 and meets each of the 50 places once, as 7 and 50 share no factor. The places of
// "on edges" have even offsets and would repeat only after 17 * 13 = 221 points, so the 200 are
// distinct.
std::map<std::string, Points> AwkwardPointSets() {
    const auto lattice = [](int x, int y) {
        return CDPoint(200500 + x, 501000 + y) - test::kSiteOrigin;
    };
    return {
        {"random", test::RandomPoints(300)},
        {"grid", test::GridPoints(256)},
        {"rotated grid", test::GridPoints(256, 0.3)},
        {"grid at 45 degrees", test::GridPoints(256, kPi / 4.0)},
        {"hill", test::HillPoints(300)},
        {"hillside", test::HillsidePoints(300)},
        {"circle",
         Generate(120, [](int i) { return GetAngVecByRadian(kTwoPi * i / 120) * 700.0; })},
        {"spiral", Generate(200, [](int i) { return GetAngVecByRadian(i) * std::pow(1.06, i); })},
        {"runs on three lines",
         Generate(150, [&](int i) { return lattice(i % 50 * 7 % 50, i / 50); })},
        {"on edges",
         Generate(200, [&](int i) { return lattice(i * 16 % 17 * 2, i * 5 % 13 * 2); })},
        {"cluster and outliers", Generate(150,
                                          [](int i) {
                                              // Every thirtieth point lies 1e7 from the middle,
                                              // while the others stay within 1e-4 * sqrt(148),
                                              // about 0.0012.
                                              return GetAngVecByRadian(i * 2.4) *
                                                     (i % 30 == 29 ? 1e7 : 1e-4 * std::sqrt(i));
                                          })},
    };
}

TEST(TinInsertion, KeepsADelaunayNetInAnyOrderWithAndWithoutAFrame) {
    const ScriptedBackend ui;
    std::mt19937 random(3);
    for (auto& [name, points] : AwkwardPointSets()) {
        // The points are shuffled at the end of the body, so the first pass sees them as made and
        // the second shuffled.
        for (const char* order : {"as made", "shuffled"}) {
            EXPECT_TRUE(IsDelaunay(Framed(points))) << name << ", " << order;
            SimCom bare;
            bare.m_bStarted = true;
            test::AddPoints(bare, points);
            EXPECT_TRUE(IsDelaunay(bare)) << name << ", " << order << ", without a frame";
            std::ranges::shuffle(points, random);
        }
    }
}

TEST(TinInsertion, CoordinatesOfAnySizeGiveADelaunayNet) {
    const ScriptedBackend ui;
    // From zero and the smallest positive double up to nearly the largest. The square of 1e160
    // overflows and that of 1e-200 becomes 0, so plain products of such coordinates lose their
    // meaning.
    const double sizes[] = {0.0, 5e-324, 1e-200, 1.0, 2.0, 3.0, 1e17, 1e160, 1e303, 1.7e308};
    std::mt19937 random(4);
    const auto any = [&] { return sizes[random() % std::size(sizes)] * (random() % 2 ? 1 : -1); };
    for (int run = 0; run < 10; ++run) {
        SimCom tin;
        for (int i = 0; i < 25; ++i) {
            // The first `run` points come before the start and the rest after it.
            tin.m_bStarted = i >= run;
            tin.AddPoint(any(), any(), 0);
        }
        ASSERT_TRUE(IsDelaunay(tin)) << run;
    }
}

TEST(TinInsertion, BorderFollowsTheHullAndRemembersItsLastState) {
    const ScriptedBackend ui;
    // Starts whose first three points are all but on a line leave the centre a rounding away
    // from the border, where bearings toward it don't order the border.
    const std::map<std::string, Points> sets = {
        {"random", test::RandomPoints(200)},
        {"nearly in line",
         {{0, 0, 0}, {3, 1, 0}, {6, std::nextafter(2.0, 3.0), 0}, {9, 3, 0}, {5, 7, 0}}},
        {"rows turned by 0.3", test::GridPoints(400, 0.3)},
        {"rows turned by a quarter", test::GridPoints(400, kPi / 4)},
    };
    for (const auto& [name, points] : sets) {
        SimCom tin;
        tin.m_bStarted = true;
        std::vector<CDPoint> places;
        for (const CVector& p : points) {
            const auto before = tin.m_mapBorder;
            // What the host writes into the copy doesn't last.
            if (places.size() % 3 == 1) tin.m_mapBorderOld.clear();
            if (places.size() % 3 == 2) tin.m_mapBorderOld[0.5] = 7;
            tin.AddPoint(p.x, p.y, p.z);
            places.push_back(p);
            // The copy shows the border before this insertion, so AddPoint has to write it anew
            // even after the host has emptied it or added to it.
            ASSERT_EQ(tin.m_mapBorderOld, before) << name;
        }
        std::vector<CDPoint> border;
        // Ids count from 1 in the order of insertion, so id - 1 is the index. This holds only if
        // no point was dropped.
        for (const int id : Values(tin.m_mapBorder)) border.push_back(places[id - 1]);
        // The border begins at its lowest bearing, the expected hull at its first point by
        // Precedes. Turning the cycle gives both the same start.
        std::rotate(border.begin(), std::ranges::min_element(border, internal::Precedes),
                    border.end());
        EXPECT_EQ(border, test::Hull(places)) << name;
        EXPECT_TRUE(IsDelaunay(tin)) << name;
    }
}

TEST(TinInsertion, PointOutsideJoinsTheEdgesThatItSees) {
    const ScriptedBackend ui;
    SimCom tin;
    tin.NewForImport(100, 50);
    // The corners run 1, 2, 4, 3 round the frame. The point is below the edge from 1 to 2 and to
    // the right of the one from 2 to 4, and makes a triangle with each.
    tin.AddPoint(300, -200, 0);
    EXPECT_EQ(TrianglesOf(tin.m_mapTriangle),
              (Triangles{{1, {1, 2, 3}}, {2, {2, 3, 4}}, {3, {5, 1, 2}}, {4, {5, 2, 4}}}));
    // Counts the seen edges that end at each corner. Corner 2 has two, so it is enclosed and
    // leaves the border; 1 and 4 have one each and become the neighbours of 5.
    EXPECT_THAT(tin.m_mapBorderTouch, ElementsAre(Pair(1, 1), Pair(2, 2), Pair(4, 1)));
    EXPECT_THAT(Values(tin.m_mapBorder), ElementsAre(1, 5, 4, 3));
    EXPECT_EQ(CDPoint(tin.GetMaxX(), tin.GetMinY()), CDPoint(300, -200));

    tin.AddPoint(-100, 25, 0);  // beyond the edge from the last border point to the first
    EXPECT_THAT(TrianglesOf(tin.m_mapTriangle).rbegin()->second, ElementsAre(6, 1, 3));
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST(TinInsertion, OnlyAPointOutsideThatCutsTrianglesIsReported) {
    const ScriptedBackend ui;
    SimCom tin;
    tin.NewForImport(100, 50);
    // This point cuts triangles too, but a point on the border isn't outside, so there is no
    // message.
    tin.AddPoint(50, 50, 0);  // on the border
    EXPECT_THAT(Values(tin.m_mapBorder), ElementsAre(1, 2, 4, 5, 3));
    EXPECT_THAT(ui.Messages(), IsEmpty());

    // The triangle 1, 2, 5 has a circle round (50, 0) with radius 50. The point is below the
    // border but only 5 from that centre, so it cuts the triangle and is reported.
    tin.AddPoint(50, -5, 0);
    EXPECT_TRUE(IsDelaunay(tin));
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_EQ(ToUtf8(ui.Messages()[0].text),
              "Der Punkt liegt außerhalb und in mindestens einem Umkreis!");
}

TEST(TinInsertion, DropsDuplicatesAndPointsThatAreNotFinite) {
    SimCom tin;
    tin.NewForImport(10, 10);
    tin.AddPoint(1.000001, 2, 0);
    tin.SetChanged(false);
    // 1.000009 is 8e-6 from the point at 1.000001 and counts as the same place, whatever its
    // elevation; 1.000011 below, 1e-5 away, is a new one. The second point here falls on the
    // corner at the origin in the same way.
    test::AddPoints(
        tin, {{1.000009, 2, 7}, {-1e-6, -0.0, 0}, {NAN, 1, 0}, {1, HUGE_VAL, 0}, {3, 3, NAN}});
    EXPECT_EQ(tin.GetPLastID(), 5);
    EXPECT_FALSE(tin.GetChanged());
    // The first insertion filled this map, and a dropped point leaves it empty.
    EXPECT_THAT(tin.m_mapTriangleCut, IsEmpty());

    tin.AddPoint(1.000011, 2, 0);
    EXPECT_EQ(tin.GetPLastID(), 6);
    EXPECT_TRUE(tin.GetChanged());

    // Beyond 1.8e303 the rounding overflows: the last point rounds as the first, far from it, and
    // lies inside the triangle of the others.
    SimCom far;
    far.m_bStarted = true;
    test::AddPoints(far, {{1.8e303, 5, 0},
                          {4e303, -1e302, 0},
                          {6e303, -1.1e302, 0},
                          {5e303, 1e302, 0},
                          {5e303, 5, 0}});
    EXPECT_EQ(far.GetPLastID(), 4);
}

TEST(TinInsertion, BeforeTheStartPointsOnlyExtendTheBorder) {
    const ScriptedBackend ui;
    SimCom tin;
    test::AddPoints(tin, {{0, 0, 0}, {0, 9, 0}});
    EXPECT_FALSE(tin.GetChanged());
    // (1, 1) falls inside the first triangle: it takes id 4 but changes no triangle. (5, 5) lies
    // beyond the edge from 2 to 3, as 5 + 5 > 9, and joins it as id 5.
    test::AddPoints(tin, {{9, 0, 0}, {1, 1, 0}, {5, 5, 0}});
    EXPECT_EQ(TrianglesOf(tin.m_mapTriangle), (Triangles{{1, {1, 2, 3}}, {2, {5, 3, 2}}}));
    // The mean of the first three points: (0 + 0 + 9) / 3 in x, and the same in y.
    EXPECT_EQ(CDPoint(tin.m_dCenterX, tin.m_dCenterY), CDPoint(3, 3));
    EXPECT_EQ(TrianglesOf(tin.m_mapTriangleCut), (Triangles{{1, {1, 2, 3}}}));
    EXPECT_THAT(tin.m_mapTriangleToDelete, IsEmpty());
    EXPECT_THAT(ui.Messages(), IsEmpty());

    // Points are in already, so New only gives its message and doesn't start the TIN.
    tin.New();
    EXPECT_FALSE(tin.m_bStarted);
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_EQ(ui.Messages()[0].text,
              "The first part of calculation can started only once. \nNow it's only possible to "
              "add points");
}

TEST(TinInsertion, FirstPointsOnALineWaitForOneOffIt) {
    SimCom tin;
    tin.SetBoundryRect({{0, 0}, {10, 10}}, 0);
    test::AddPoints(tin, {{2, 2, 0}, {8, 8, 0}, {5, 5, 0}});
    EXPECT_THAT(tin.GetTriangleMap(), IsEmpty());
    // The frame adds ids 4 to 7. Two of its corners lie off the line, which gives the waiting
    // points their triangles.
    tin.New();
    EXPECT_EQ(tin.GetPLastID(), 7);
    EXPECT_TRUE(IsDelaunay(tin));
}

TEST(TinInsertion, GoesOnAfterACopyAndAfterChangesByTheHost) {
    const Points first = test::GridPoints(100);
    const Points second = test::RandomPoints(50);
    // These changes upset the net or its records from outside, and the next insertions have to
    // find that out and mend it. Only "a moved point" calls SetChanged to tell of it.
    const std::map<std::string, std::function<void(SimCom&)>> changes = {
        {"a triangle twice",
         [](SimCom& tin) {
             const simplex2 t = tin.m_mapTriangle.begin()->second;
             tin.AddTriangle(t.m_nP1, t.m_nP2, t.m_nP3);
         }},
        {"a triangle across", [](SimCom& tin) { tin.AddTriangle(1, 2, 3); }},
        {"a flat triangle", [](SimCom& tin) { tin.AddTriangle(5, 5, 6); }},
        {"the fan again", [](SimCom& tin) { tin.AddNewTriangle(false); }},
        {"a hole", [](SimCom& tin) { tin.m_mapTriangle.erase(tin.GetTLastID() - 1); }},
        {"no triangles", [](SimCom& tin) { tin.m_mapTriangle.clear(); }},
        {"a point less", [](SimCom& tin) { tin.m_mapPoint.erase(50); }},
        {"no border", [](SimCom& tin) { tin.m_mapBorder.clear(); }},
        {"lower ids", [](SimCom& tin) { tin.m_nPLastID = tin.m_nTLastID = 0; }},
        {"a moved point",
         [](SimCom& tin) {
             tin.m_mapPoint[50].m_dX += 333.0;
             tin.SetChanged(true);
         }},
    };
    for (const auto& [name, change] : changes) {
        SimCom tin;
        test::Triangulate(tin, first);
        change(tin);
        test::AddPoints(tin, second);
        EXPECT_TRUE(IsDelaunay(tin)) << name;
        // 4 corners + 100 + 50. It has to come out the same after the host has lowered the last
        // ids or removed a point.
        EXPECT_EQ(tin.GetPLastID(), 154) << name;
        EXPECT_THAT(Values(tin.m_mapBorder), ElementsAre(1, 2, 3, 4)) << name;
    }

    SimCom source;
    test::Triangulate(source, first);
    SimCom copy = source;
    test::AddPoints(copy, second);
    // The copy holds these places already, so they are duplicates. None of its insertions may show
    // in the source, which then reaches the same net by itself.
    test::AddPoints(copy, first);
    EXPECT_EQ(source.GetPLastID(), 104);
    test::AddPoints(source, second);
    EXPECT_EQ(TrianglesOf(copy.GetTriangleMap()), TrianglesOf(source.GetTriangleMap()));
}

TEST(TinInsertion, MendsANetThatWindsTwice) {
    // A five-pointed star around its centre: every edge fits its neighbour, and all circles are
    // empty.
    SimCom tin;
    tin.m_bStarted = true;
    tin.m_mapPoint[6] = simplex0(6, 0, 0, 0);
    for (int id = 1; id <= 5; ++id) {
        // Each tip is 144 degrees from the one before, so the five triangles turn 720 degrees
        // round point 6.
        const CDPoint tip = GetAngVecByRadian(kTwoPi * 2 * id / 5);
        tin.m_mapPoint[id] = simplex0(id, tip.x, tip.y, 0);
    }
    for (int id = 1; id <= 5; ++id) tin.AddTriangle(id, id % 5 + 1, 6);
    tin.AddPoint(0.1, 0.2, 0);
    EXPECT_TRUE(IsDelaunay(tin));
}

TEST(TinInsertion, StepsTakenByTheHostDoWhatAddPointDoes) {
    // Inside, beyond one edge, beyond two, and beyond the closing edge.
    for (const CDPoint p :
         {CDPoint(30, 20), CDPoint(50, 400), CDPoint(300, -200), CDPoint(-99, 25)}) {
        SimCom whole;
        whole.NewForImport(100, 50);
        // Copied before the insertion, so that both start from the same frame and the same last
        // ids.
        SimCom steps = whole;
        whole.AddPoint(p.x, p.y, 0);

        steps.m_mapPoint[++steps.m_nPLastID] = simplex0(5, p.x, p.y, 0);
        // For a point outside, CheckBorder returns true and has joined it to the edges itself. For
        // one inside, the caller still has to cut and fill.
        if (!steps.CheckBorder(5, p.x, p.y, false)) {
            // The point lies in the circles of both triangles, so both are cut. The map is emptied
            // before AddNewTriangle puts the new triangles into it.
            for (const auto& [id, t] : std::exchange(steps.m_mapTriangle, {})) {
                steps.AddTriangleCut(t.getP1(), t.getP2(), t.getP3(), id);
                for (const int corner : internal::PointIds(t)) {
                    steps.AddPointPolygon(corner, p.x, p.y);
                }
            }
            steps.AddNewTriangle(false);
            EXPECT_EQ(steps.m_mapPointOfCut, whole.m_mapPointOfCut);
        }
        EXPECT_EQ(TrianglesOf(steps.m_mapTriangle), TrianglesOf(whole.m_mapTriangle));
        EXPECT_EQ(TrianglesOf(steps.m_mapTriangleCut), TrianglesOf(whole.m_mapTriangleCut));
        EXPECT_EQ(steps.m_mapTriangle[3].getRadius(), whole.m_mapTriangle[3].getRadius());
        EXPECT_EQ(steps.m_mapBorder, whole.m_mapBorder);
        EXPECT_EQ(steps.m_mapBorderTouch, whole.m_mapBorderTouch);
        EXPECT_EQ(steps.GetMaxX(), whole.GetMaxX());
    }
}

TEST(TinInsertion, TrianglesThatStayKeepTheirAddresses) {
    SimCom tin = Framed({});
    std::map<int, const simplex2*> addresses;
    for (const CVector& p : test::HillPoints(300)) {
        tin.AddPoint(p.x, p.y, p.z);
        for (const auto& [id, triangle] : tin.GetTriangleMap()) {
            // emplace keeps the address seen first for an id, so a triangle that was moved or made
            // again under its id fails here.
            ASSERT_EQ(addresses.emplace(id, &triangle).first->second, &triangle);
        }
    }
}

// The host gives a point the next id, in the triangles and the border too, and leaves the last id.
TEST(TinInsertion, GivesNoIdThatTheMapsHold) {
    SimCom tin;
    tin.NewForImport(100, 100);
    test::AddPoints(tin, {{20, 20, 0}, {80, 20, 0}, {50, 70, 0}, {30, 60, 0}});
    ASSERT_EQ(tin.GetPLastID(), 8);
    // m_nPLastID stays 8 while the map comes to hold 9. Counting on from 8 would give 9 a second
    // time, so the new point has to get 10.
    simplex0 renumbered = tin.m_mapPoint.at(5);
    renumbered.m_nID = 9;
    tin.m_mapPoint.erase(5);
    tin.m_mapPoint.emplace(9, renumbered);
    // Triangles and border follow the new number, so the maps agree with one another and only the
    // last id lags behind.
    for (auto& [id, t] : tin.m_mapTriangle) {
        for (int* corner : {&t.m_nP1, &t.m_nP2, &t.m_nP3}) {
            if (*corner == 5) *corner = 9;
        }
    }
    for (auto& [bearing, id] : tin.m_mapBorder) {
        if (id == 5) id = 9;
    }
    tin.AddPoint(90, 90, 3);
    EXPECT_EQ(tin.GetPLastID(), 10);
    ASSERT_TRUE(tin.m_mapPoint.contains(10));
    EXPECT_EQ(tin.m_mapPoint.at(10).m_dX, 90.0);
    EXPECT_EQ(tin.m_mapPoint.at(9).m_dX, 20.0);
    EXPECT_TRUE(IsDelaunay(tin));
}

TEST(TinInsertion, RunningOutOfIdsRaises) {
    SimCom tin = Framed({});
    // One id is left, but a point inside the frame needs at least three.
    tin.m_nTLastID = INT_MAX - 1;
    EXPECT_THROW(test::AddPoints(tin, test::RandomPoints(1)), CException);
}

TEST(TinFrame, CornersLieATenthBeyondTheRectangle) {
    // The second rectangle gives its y bounds in descending order and has to lead to the same
    // frame. A tenth of 100 by 50 is 10 by 5.
    for (const CDRect rect : {CDRect({0, 0}, {100, 50}), CDRect({0, 50}, {100, 0})}) {
        SimCom tin;
        tin.SetBoundryRect(rect, 7);
        tin.New();
        EXPECT_EQ(internal::PositionOf(tin.m_mapPoint[1]).z, 7);
        EXPECT_EQ(CDPoint(tin.GetMinX(), tin.GetMinY()), CDPoint(-10, -5));
        EXPECT_EQ(CDPoint(tin.GetMaxX(), tin.GetMaxY()), CDPoint(110, 55));
        EXPECT_EQ(tin.GetTriangleMap().size(), 2U);
    }
    // Without a rectangle New still starts the TIN, but leaves one point in place of four corners.
    SimCom unframed;
    unframed.New();
    EXPECT_TRUE(unframed.m_bStarted);
    EXPECT_EQ(unframed.GetPLastID(), 1);
}

TEST(TinFrame, CornersInSpaceAreTurnedLevel) {
    // along and up are at right angles, as 8 * -2.4 + 6 * 3.2 = 0, and 10 and 5 long. The frame
    // keeps these lengths and the x and y of the first corner, but lies parallel to the axes at
    // height 0.
    const CVector origin(10, 20, 30);
    const CVector along(8, 6, 0);
    const CVector up(-0.6 * 4, 0.8 * 4, 3);
    const CVector corners[] = {origin, origin + along, origin + along + up, origin + up};
    SimCom tin;
    tin.NewForImport(1, 1);
    tin.SetBoundryRectOrgin(corners);
    const CVector expected[] = {{10, 20, 0}, {20, 20, 0}, {20, 25, 0}, {10, 25, 0}};
    for (int id = 1; id <= 4; ++id) {
        EXPECT_THAT(internal::PositionOf(tin.m_mapPoint[id]), IsNear(expected[id - 1], 1e-12));
    }
    tin.AddPoint(12, 22, 0);
    EXPECT_TRUE(IsDelaunay(tin));
}

}  // namespace
}  // namespace kavrel

namespace kavrel {
namespace {

/// Two triangles that share an edge and whose corners are those of an axis-parallel square, so
/// that either diagonal gives a Delaunay net.
std::pair<int, int> SquareOfTwo(const SimCom& tin) {
    const auto& triangles = tin.GetTriangleMap();
    for (const auto& [first, t] : triangles) {
        for (const auto& [second, u] : triangles) {
            std::set<int> corners;
            for (const int id : internal::PointIds(t)) corners.insert(id);
            for (const int id : internal::PointIds(u)) corners.insert(id);
            std::set<double> xs, ys;
            for (const int id : corners) {
                xs.insert(tin.GetPointMap().at(id).getX());
                ys.insert(tin.GetPointMap().at(id).getY());
            }
            // Four different corners among six mean that two are shared; two values each of x and
            // y make them an upright rectangle. The first test reports a pair once, with the lower
            // id in front.
            if (first < second && corners.size() == 4 && xs.size() == 2 && ys.size() == 2) {
                return {first, second};
            }
        }
    }
    return {0, 0};
}

void FlipDiagonal(SimCom& tin) {
    const auto [first, second] = SquareOfTwo(tin);
    // No triangle has the id 0, which stands for a net without such a pair.
    ASSERT_NE(first, 0);
    const auto t = internal::PointIds(tin.m_mapTriangle[first]);
    const auto u = internal::PointIds(tin.m_mapTriangle[second]);
    std::vector<int> shared, apexes;
    // shared gets the ends of the present diagonal, apexes the two corners opposite it.
    for (const int id : t) (std::ranges::count(u, id) ? shared : apexes).push_back(id);
    for (const int id : u) {
        if (!std::ranges::count(t, id)) apexes.push_back(id);
    }
    // The new diagonal joins the apexes. The second triangle takes them in the other order,
    // because its third corner lies on the other side, and so both wind the same way. CalcMid then
    // renews the circles for the new corners.
    tin.m_mapTriangle[first] = simplex2(first, apexes[0], apexes[1], shared[0]);
    tin.m_mapTriangle[second] = simplex2(second, apexes[1], apexes[0], shared[1]);
    for (const int id : {first, second}) tin.CalcMid(id);
}

/// Points on whole metres, whose squares are cocircular, inserted in either direction.
SimCom Lattice(bool reversed) {
    SimCom tin;
    tin.NewForImport(1000, 1000);
    Points points;
    // 20 by 20 points, 45 apart, from 50 to 905 in both directions and so inside the frame.
    for (int i = 0; i < 400; ++i)
        points.push_back({50.0 + 45 * (i % 20), 50.0 + 45 * (i / 20), 0.5 * i});
    if (reversed) std::ranges::reverse(points);
    test::AddPoints(tin, points);
    return tin;
}

TEST(TinInsertion, GoesOnRightAfterEveryHostWriteThatKeepsANet) {
    const std::map<std::string, std::function<void(SimCom&)>> writes = {
        {"triangles assigned a copy",
         [](SimCom& tin) { tin.m_mapTriangle = std::map<int, simplex2>(tin.m_mapTriangle); }},
        {"points cleared and put back",
         [](SimCom& tin) {
             const auto points = tin.m_mapPoint;
             // The entries come back the same but in new map nodes, so addresses taken before
             // don't hold any more.
             tin.m_mapPoint.clear();
             for (const auto& entry : points) tin.m_mapPoint.emplace(entry);
         }},
        {"triangles put back in reverse",
         [](SimCom& tin) {
             const auto triangles = tin.m_mapTriangle;
             tin.m_mapTriangle.clear();
             for (auto t = triangles.rbegin(); t != triangles.rend(); ++t) {
                 tin.m_mapTriangle.emplace(*t);
             }
         }},
        {"triangles renumbered",
         [](SimCom& tin) {
             std::vector<simplex2> triangles;
             for (const auto& [id, t] : tin.m_mapTriangle) triangles.push_back(t);
             std::vector<int> ids;
             for (const auto& [id, t] : tin.m_mapTriangle) ids.push_back(id);
             std::ranges::reverse(ids);
             tin.m_mapTriangle.clear();
             for (std::size_t i = 0; i < ids.size(); ++i) {
                 // The key and the triangle's own id have to change together.
                 triangles[i].m_nID = ids[i];
                 tin.m_mapTriangle.emplace(ids[i], triangles[i]);
             }
         }},
        {"a diagonal flipped", FlipDiagonal},
        {"points and centre twice as far from the origin",
         [](SimCom& tin) {
             // The border is keyed by bearings seen from the centre. Doubling points and centre
             // alike leaves those bearings as they were.
             for (auto& [id, p] : tin.m_mapPoint) p = simplex0(id, 2 * p.m_dX, 2 * p.m_dY, p.m_dZ);
             tin.m_dCenterX *= 2;
             tin.m_dCenterY *= 2;
         }},
        {"heights raised",
         [](SimCom& tin) {
             for (auto& [id, p] : tin.m_mapPoint) p.m_dZ += 7.0;
         }},
        {"swapped with the net of the points in reverse",
         [](SimCom& tin) {
             SimCom other = Lattice(true);
             // Both nets have the same frame as their border, so border and centre can stay. The
             // last point id stays too: it already covers 100 points more than the net swapped in.
             std::swap(tin.m_mapPoint, other.m_mapPoint);
             std::swap(tin.m_mapTriangle, other.m_mapTriangle);
             std::swap(tin.m_nTLastID, other.m_nTLastID);
         }},
    };
    const SimCom lattice = Lattice(false);
    ASSERT_TRUE(IsDelaunay(lattice));
    Points more;
    for (const CVector& p : test::RandomPoints(300)) more.push_back(p - test::kSiteOrigin);
    const CDPoint from(-10000, 20000), to(990000, 970000);  // in millimetres
    for (const auto& [name, write] : writes) {
        // The result must not depend on whether the host reports its write.
        for (const bool tells : {false, true}) {
            CMapManage map;
            SimCom& tin = *map.m_pSimCom;
            tin = lattice;
            // Inserted before the write, so that the TIN has already worked on the net that the
            // host then changes.
            test::AddPoints(tin, Points(more.begin(), more.begin() + 100));
            write(tin);
            if (tells) tin.SetChanged(true);
            ASSERT_TRUE(IsDelaunay(tin)) << name;

            // A copy has no index, and reads the maps afresh.
            CMapManage plain;
            *plain.m_pSimCom = tin;
            const auto sectionsAgree = [&] {
                Points section(201), expected(201);
                map.IntpSectionForTriExt(from, to, 200, section.data(), nullptr);
                plain.IntpSectionForTriExt(from, to, 200, expected.data(), nullptr);
                for (std::size_t k = 0; k < section.size(); ++k) {
                    // Compared without a tolerance: the same net has to give the very same
                    // elevations.
                    if (section[k].z != expected[k].z) return false;
                }
                return true;
            };
            EXPECT_TRUE(sectionsAgree()) << name;
            // The TIN that went through the write and the fresh copy get the same points, and must
            // then agree in ids and corners, not merely both be Delaunay.
            for (SimCom* each : {&tin, plain.m_pSimCom}) {
                test::AddPoints(*each, Points(more.begin() + 100, more.end()));
            }
            EXPECT_TRUE(IsDelaunay(tin)) << name << (tells ? ", told" : "");
            EXPECT_EQ(TrianglesOf(tin.GetTriangleMap()),
                      TrianglesOf(plain.m_pSimCom->GetTriangleMap()))
                << name << (tells ? ", told" : "");
            EXPECT_EQ(tin.m_mapBorder, plain.m_pSimCom->m_mapBorder) << name;
            EXPECT_TRUE(sectionsAgree()) << name;
        }
    }
}

}  // namespace
}  // namespace kavrel
