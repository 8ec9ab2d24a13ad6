/*
 * Draws alignments into a CSketra and checks the entities that come out against positions computed
 * from stations. Helpers turn entities into points, either a few per piece or densely along arcs,
 * and follow them from one end of the drawing to the other. On these points the tests check that
 * pieces join, that stations only advance, and that parallels don't cross themselves. Lengths and
 * stations are in millimetres. A positive offset lies to the right of the direction of travel.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/drawings.h"

namespace kavrel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

using Points = std::vector<CDPoint>;

/// Points along an entity, from the end that is nearer to `start`.
Points PointsOf(const CDrawObject& entity, CDPoint start) {
    Points points;
    if (const auto* line = dynamic_cast<const CObLine*>(&entity)) {
        const CDPoint from = line->m_xyzStt;
        const CDPoint to = line->m_xyzEnd;
        points = {from, (from + to) / 2.0, to};
    } else if (const auto* arc = dynamic_cast<const CObArc*>(&entity)) {
        // Five points, at the quarters of the sweep. The arc keeps its angles in degrees.
        for (int i = 0; i <= 4; ++i) {
            const double angle = ToRadian(arc->m_dAngStt + arc->m_dAngSweep * i / 4.0);
            points.push_back(Plan(arc->m_xyzCenter) + arc->m_dRadius * GetAngVecByRadian(angle));
        }
        // Only an arc is turned round, since its sweep need not follow the direction of travel.
        // Lines and polylines keep their own order, so one drawn backwards fails in JoinedPoints.
        if ((points.back() - start).GetLength() < (points.front() - start).GetLength()) {
            std::reverse(points.begin(), points.end());
        }
    } else {
        // The cast to a reference throws for another kind of entity, so an unexpected one fails
        // the test instead of being passed over.
        const CVectorArray& vertices = dynamic_cast<const CObPolyLine&>(entity).m_arrVertex;
        for (int i = 0; i < vertices.GetSize(); ++i) points.push_back(vertices[i]);
    }
    return points;
}

/// The points along all entities, which must join end to end from `start` to `end`.
Points JoinedPoints(const CSketra& drawing, CDPoint start, CDPoint end) {
    // Starting from the given point makes the first entity subject to the same check as the joins.
    // An empty drawing passes only where start and end coincide.
    Points all{start};
    for (const CDrawObject* entity : drawing.GetObjects()) {
        // Follows the order in which the entities were added, so the pieces must be drawn along
        // the line as well as meet.
        const Points points = PointsOf(*entity, all.back());
        EXPECT_THAT(points.front(), IsNear(all.back(), 1e-4));
        // The first point repeats the end of the previous piece. Leaving it out lets a caller
        // demand that stations rise strictly.
        all.insert(all.end(), points.begin() + 1, points.end());
    }
    EXPECT_THAT(all.back(), IsNear(end, 1e-4));
    return all;
}

// Maps the drawn points back to stations and checks both that they lie on the parallel and that
// their stations rise. A piece drawn twice or backwards would bring a station that was already
// reached.
void ExpectParallelDrawnOnce(const CLineInfo& line, double from, double to, double offset) {
    SCOPED_TRACE(Formatted("%.3f to %.3f at %.0f", from, to, offset).View());
    CSketra drawing;
    line.DrawLS(&drawing, from, to, offset, 0.0);
    // Lies before the range, so that the first point, whose station is `from` itself, passes the
    // strict comparison.
    double reached = from - 1.0;
    for (const CDPoint point :
         JoinedPoints(drawing, line.GetXyLineDis(from, offset), line.GetXyLineDis(to, offset))) {
        double station = 0.0;
        ASSERT_EQ(line.GetStationMatchVerticalByXy(point, station), 1);
        // The foot is uncertain at the step that a cubic parabola leaves at the circle.
        ASSERT_THAT(point, IsNear(line.GetXyLineDis(station, offset),
                                  line.IsPabolaType(line.GetNumberIp(station)) ? 5.0 : 1e-3));
        ASSERT_GT(station, reached);
        reached = station;
    }
}

TEST(PlanLine, PiecesJoinOnTheParallelAndCoverNothingTwice) {
    CLineInfo line = EveryKind();
    // Steps of 30 m leave few vertices in the polylines, which matters for the number of ranges
    // drawn below.
    line.m_dStepClothoid = 30000.0;
    // Ranges that begin and end on every key point and inside every piece.
    std::vector<double> stations{line.m_dStaBp + 1000.0};
    for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
        for (const LINE_POINT point : {LINE_BTC, LINE_BC, LINE_EC, LINE_ETC}) {
            const double key = line.GetStationLinePointByIp(ip, point);
            // A key point at or before the last station is skipped. This keeps the list ascending
            // without duplicates, for example where a curve has no transition and its first two
            // key points coincide. The second station, 41 m on, falls beside the key points.
            if (key > stations.back()) stations.insert(stations.end(), {key, key + 41000.0});
        }
    }
    for (const double offset : {0.0, -7000.0, 12000.0}) {
        ExpectParallelDrawnOnce(line, stations.front(), line.GetStationEpLine() - 1000.0, offset);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            // Pairs a station with up to nine that follow it, so ranges cover from one piece to
            // several without trying all pairs.
            for (std::size_t j = i + 1; j < std::min(i + 10, stations.size()); ++j) {
                ExpectParallelDrawnOnce(line, stations[i], stations[j], offset);
            }
        }
    }
}

// The third case has no arc because its transitions use up the whole turn. Each is 200000 * 200000
// / 400000 = 100000 long and turns 100000 / (2 * 400000) = 0.125, together the full 0.25.
TEST(PlanLine, EachKindDrawsItsPiecesAndHandsOnTheStation) {
    const struct {
        Curve curve;
        std::vector<long> kinds;
    } cases[] = {
        {Ordinary(0.6, 600000, 250000, 200000),
         {ETT_LINE, ETT_POLYLINE, ETT_ARC, ETT_POLYLINE, ETT_LINE}},
        {Ordinary(-0.4, 500000), {ETT_LINE, ETT_ARC, ETT_LINE}},
        {Ordinary(0.25, 400000, 200000, 200000), {ETT_LINE, ETT_POLYLINE, ETT_POLYLINE, ETT_LINE}},
        {Egg(1, 400000, 800000, 300000), {ETT_LINE, ETT_POLYLINE, ETT_LINE}},
        {Railway(-0.7, 600000), {ETT_LINE, ETT_POLYLINE, ETT_ARC, ETT_POLYLINE, ETT_LINE}},
    };
    for (const auto& [curve, kinds] : cases) {
        // The second curve gives the element a successor, so its last straight has a place to end
        // before the end of the line.
        const CLineInfo line = WithStraights({curve, Ordinary(0.3, 500000)}, 100000);
        const CLineSplit& element = *line.GetLineSplitStt();
        CSketra drawing;
        double station = 0.0;
        // The station goes in as the start and comes out as the place where the next element takes
        // over: the start of the next curve, although the range reaches to the end of the line.
        element.DrawLineSplit(&drawing, station, line.GetStationEpLine(), 2000.0, 600.0);
        EXPECT_EQ(Kinds(drawing), kinds);
        EXPECT_EQ(station, line.GetStationLinePointByIp(1, LINE_BTC));

        // With a range that ends 500 mm behind the curve, a complex element hands back the end of
        // the range, the others the end of the curve. The drawing isn't examined again, so it may
        // be reused.
        const double etc = line.GetStationLinePointByIp(0, LINE_ETC);
        station = 0.0;
        element.DrawLineSplit(&drawing, station, etc + 500.0, 0.0, 600.0);
        EXPECT_EQ(station, element.IsTypeComplexLine_Split() ? etc + 500.0 : etc);
    }
}

// Covers corners with radius 0 and offsets beyond the centre on the inner side, such as 30000 for
// a radius of 20000. There the curve has no parallel to draw, and just the two straights remain.
TEST(PlanLine, StraightsMeetWhereTheParallelHasNoCurve) {
    const struct {
        Curve curve;
        double offset;
    } cases[] = {{Ordinary(kPi / 2.0, 0), 0.0},
                 {Ordinary(kPi / 2.0, 0), 5000.0},
                 {Ordinary(kPi / 2.0, 0), -5000.0},
                 {Ordinary(kPi / 2.0, 20000, 10000, 15000), -30000.0},
                 {Railway(kPi / 2.0, 200000), -210000.0},
                 {Railway(kPi / 2.0, 200000), -250000.0}};
    for (const auto& [curve, offset] : cases) {
        const CLineInfo line = Route().Leg(1e6).At(curve).Leg(1e6).Build();
        // The line runs along x to 1e6 and then along y, so the parallel is shifted by -offset in
        // y first and by +offset in x afterwards. An offset of -30000 puts the corner at (970000,
        // 30000).
        const CDPoint corner(1e6 + offset, -offset);
        CSketra drawing;
        line.DrawLS(&drawing, 0.0, 1e9, offset, 0.0);
        EXPECT_EQ(drawing.GetObjects().size(), 2U);
        EXPECT_THAT(Entities<CObLine>(drawing),
                    ElementsAre(RunsBetween(CDPoint(0, -offset), corner, 1e-6),
                                RunsBetween(corner, CDPoint(corner.x, 1e6), 1e-6)));

        // A range that begins after the corner doesn't reach back to it.
        const double ep = line.GetStationEpLine();
        ExpectParallelDrawnOnce(line, ep - 20000.0, ep - 10000.0, offset);
    }
}

// Both segments must have the other's ends strictly on opposite sides. Touching or collinear
// segments give a product of 0 and don't count. For (0, 0) to (2, 2) and (0, 2) to (2, 0) both
// products are -16.
bool Cross(CDPoint a, CDPoint b, CDPoint c, CDPoint d) {
    const auto side = [](CDPoint p, CDPoint q, CDPoint r) { return (q - p).Cross(r - p); };
    return side(a, b, c) * side(a, b, d) < 0.0 && side(c, d, a) * side(c, d, b) < 0.0;
}

TEST(PlanLine, ARailwayParallelNeverCrossesItself) {
    for (const double radius : {200000.0, 600000.0}) {
        for (const int turn : {1, -1}) {
            const CLineInfo line =
                Route().Leg(2e6).At(Railway(turn * 1.2, radius)).Leg(2e6).Build();
            for (const double inside : {0.5, 0.9, 1.05, 1.25, 2.0}) {
                // The sign puts the parallel on the inner side for either turn. With a radius of
                // 200000 and 1.05 it lies 210000 from the line, 10 m beyond the centre.
                const double offset = -turn * inside * radius;
                SCOPED_TRACE(testing::Message()
                             << radius << " turning " << turn << " at " << offset);
                CSketra drawing;
                const double ep = line.GetStationEpLine();
                line.DrawLS(&drawing, 0.0, ep, offset, 0.0);
                const Points points = JoinedPoints(drawing, line.GetXyLineDis(0.0, offset),
                                                   line.GetXyLineDis(ep, offset));
                for (std::size_t i = 1; i < points.size(); ++i) {
                    // Starts two further on, because neighbouring segments share a point. Earlier
                    // pairs were already compared.
                    for (std::size_t j = i + 2; j < points.size(); ++j) {
                        ASSERT_FALSE(Cross(points[i - 1], points[i], points[j - 1], points[j]))
                            << i << " and " << j << " of " << points.size();
                    }
                }
            }
        }
    }
}

/// The drawn line as points, its arcs in chords of at most 50 mm.
Points DensePoints(const CSketra& drawing) {
    Points all;
    for (const CDrawObject* entity : drawing.GetObjects()) {
        Points points;
        if (const auto* arc = dynamic_cast<const CObArc*>(entity)) {
            // Rounds down and adds one, so a chord never exceeds 50 mm: an arc 1000 mm long gets
            // 21 chords of about 47.6 mm.
            const int chords =
                1 + static_cast<int>(ToRadian(arc->m_dAngSweep) * arc->m_dRadius / 50);
            for (int i = 0; i <= chords; ++i) {
                const double angle = ToRadian(arc->m_dAngStt + arc->m_dAngSweep * i / chords);
                points.push_back(Plan(arc->m_xyzCenter) +
                                 arc->m_dRadius * GetAngVecByRadian(angle));
            }
        } else {
            // The start point doesn't matter here, since PointsOf uses it only for arcs.
            points = PointsOf(*entity, {});
        }
        // Turns a piece so that its nearer end follows the last point. The first piece has nothing
        // before it and keeps its own direction.
        if (!all.empty() &&
            (points.back() - all.back()).GetLength() < (points.front() - all.back()).GetLength()) {
            std::reverse(points.begin(), points.end());
        }
        // A join is kept as two points. The segment between them has next to no length, and one of
        // exactly zero length never counts as a crossing in Cross.
        all.insert(all.end(), points.begin(), points.end());
    }
    return all;
}

// Station and point are interpolated between two samples, so neither need be a sample itself.
struct OnCircle {
    double station;
    CDPoint point;
};

/// Where the parallel of a railway transition first meets the circle of `radius` about `centre`,
/// going from `key` along its stations in millimetres by `way`; none within 30 m.
std::optional<OnCircle> FirstOnCircle(const CLineInfo& line, double key, double way, double offset,
                                      CDPoint centre, double radius) {
    // Starts a hair beside the key, on the side of the transition. At the key the transition and
    // the circle can lie apart, and the position taken there could be the circle's.
    CDPoint before = line.GetXyLineDis(std::nextafter(key, key + way), offset);
    // The distance from the circle with its sign: negative inside, positive outside. A change of
    // sign between two samples is the crossing.
    double missBefore = (before - centre).GetLength() - radius;
    for (double station = key + way; std::fabs(station - key) < 30000; station += way) {
        const CDPoint point = line.GetXyLineDis(station, offset);
        const double miss = (point - centre).GetLength() - radius;
        if ((missBefore < 0.0) != (miss < 0.0)) {
            // The share of the step at which the distance is zero. With -3 at station 100 and 1 at
            // station 99 it is -3 / (-3 - 1) = 0.75, which gives station 99.25.
            const double share = missBefore / (missBefore - miss);
            return OnCircle{station - way + share * way, before + share * (point - before)};
        }
        before = point;
        missBefore = miss;
    }
    return {};
}

/// No two segments of the line within 10 m of `key` cross.
void ExpectNoCrossingNear(const Points& points, CDPoint key) {
    std::vector<std::size_t> near;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A segment belongs here if its end point is within 10 m. This keeps the comparison of
        // pairs small although the arcs are cut into short chords.
        if ((points[i] - key).GetLength() < 10000.0) near.push_back(i);
    }
    for (const std::size_t i : near) {
        for (const std::size_t j : near) {
            // Skips the segment itself, its neighbour, which shares a point with it, and pairs
            // that were compared the other way round.
            if (j < i + 2) continue;
            ASSERT_FALSE(Cross(points[i - 1], points[i], points[j - 1], points[j]))
                << i << " and " << j << " of " << points.size();
        }
    }
}

// On the outer side the parallel of a railway transition ends inside the circle's, and far out it
// runs back on itself there. The drawing joins the two where they cross.
TEST(PlanLine, ARailwayParallelOnTheOutsideJoinsItsTransitionsAndCircleWhereTheyCross) {
    // Counts the crossings that the sampling finds. Without the check at the end, the test could
    // pass by taking the branch for no crossing throughout.
    int joined = 0;
    for (const double radius : {150000.0, 200000.0, 400000.0, 600000.0, 1000000.0}) {
        for (const int turn : {1, -1}) {
            const CLineInfo line =
                Route().Leg(3e6).At(Railway(turn * 1.2, radius)).Leg(3e6).Build();
            const CLineSplit& rail = *line.GetLineSplitStt();
            const double pc = line.GetStationLinePointByIp(0, LINE_BC);
            const double cp = line.GetStationLinePointByIp(0, LINE_EC);
            const double ep = line.GetStationEpLine();
            for (const double outside : {0.0005, 0.01, 0.1, 0.15, 0.5, 1.0, 1.35, 1.5}) {
                // The sign puts the parallel on the outer side for either turn, where its radius
                // is larger than the line's.
                const double offset = turn * outside * radius;
                SCOPED_TRACE(testing::Message()
                             << radius << " turning " << turn << " at " << offset);
                CSketra drawing;
                line.DrawLS(&drawing, 0.0, ep, offset, 0.0);
                // Stops here if a piece is missing or extra, because the checks below take the
                // transitions by their places, 1 and 3.
                ASSERT_EQ(Kinds(drawing), (std::vector<long>{ETT_LINE, ETT_POLYLINE, ETT_ARC,
                                                             ETT_POLYLINE, ETT_LINE}));
                JoinedPoints(drawing, line.GetXyLineDis(0.0, offset),
                             line.GetXyLineDis(ep, offset));

                // Each join lies where the transition's parallel, sampled every millimetre from
                // PC or CP on, first meets the circle; or, where it doesn't, at PC or CP.
                const double parallel = radius + offset * turn;
                const Points entry = PointsOf(EntityAt<CDrawObject>(drawing, 1), {});
                const Points exit = PointsOf(EntityAt<CDrawObject>(drawing, 3), {});
                // From PC the search goes back into the first transition, from CP forward into the
                // second, away from the circle in both cases.
                const auto atPc = FirstOnCircle(line, pc, -1.0, offset, rail.m_xyCenter, parallel);
                const auto atCp = FirstOnCircle(line, cp, 1.0, offset, rail.m_xyCenter, parallel);
                // Where they graze, the place of the crossing is uncertain by centimetres.
                const auto expectJoin = [&](CDPoint drawn, std::optional<OnCircle> sampled,
                                            double key) {
                    // Without a crossing the transition isn't shortened, and the join must be the
                    // key point itself.
                    if (!sampled) {
                        EXPECT_THAT(drawn, IsNear(line.GetXyLineDis(key, offset), 1e-6));
                        return;
                    }
                    // Allows 100 mm along the line only if the drawn point is within 1e-5 of the
                    // circle; otherwise it must match the sample to 1e-3. In both cases the point
                    // has to lie on the circle.
                    const double miss = (drawn - rail.m_xyCenter).GetLength() - parallel;
                    EXPECT_THAT(drawn,
                                IsNear(sampled->point, std::fabs(miss) < 1e-5 ? 100.0 : 1e-3));
                    EXPECT_NEAR(miss, 0.0, 1e-3);
                };
                expectJoin(entry.back(), atPc, pc);
                expectJoin(exit.front(), atCp, cp);
                joined += atPc.has_value() + atCp.has_value();

                // Near PC and CP the line never crosses itself.
                const Points points = DensePoints(drawing);
                ExpectNoCrossingNear(points, line.GetXyLineDis(pc, offset));
                ExpectNoCrossingNear(points, line.GetXyLineDis(cp, offset));
            }
        }
    }
    // There are 5 radii, 2 turns, 8 offsets and 2 ends, so at most 160 crossings could be found.
    EXPECT_GT(joined, 60);
}

// Beyond the join the arc stands for the transition's parallel, where a range goes on past PC or
// comes from before CP. A range that stays on a transition draws it to its end.
TEST(PlanLine, ARailwayParallelOnTheOutsideJoinsAlsoWhereARangeEndsBesideTheCircle) {
    for (const int turn : {1, -1}) {
        const CLineInfo line = Route().Leg(3e6).At(Railway(turn * 1.2, 200000)).Leg(3e6).Build();
        const CLineSplit& rail = *line.GetLineSplitStt();
        const double pc = line.GetStationLinePointByIp(0, LINE_BC);
        const double cp = line.GetStationLinePointByIp(0, LINE_EC);
        for (const double offset : {turn * 200000.0, turn * 300000.0}) {
            const double radius = 200000.0 + turn * offset;
            // The point of the circle's parallel in the same direction from the centre as the
            // given station on the transition. It is where the arc has to begin or end when it
            // replaces that part of the transition.
            const auto onArc = [&](double station) {
                const CDPoint point = line.GetXyLineDis(station, offset) - rail.m_xyCenter;
                return rail.m_xyCenter + radius * point.Unit();
            };
            const auto entry = FirstOnCircle(line, pc, -1.0, offset, rail.m_xyCenter, radius);
            const auto exit = FirstOnCircle(line, cp, 1.0, offset, rail.m_xyCenter, radius);
            // The stations of both crossings are read below, so neither may be absent.
            ASSERT_TRUE(entry && exit);
            // Beside the circle, on the transitions' parallels that the line leaves.
            const double afterEntry = (entry->station + pc) / 2.0;
            const double beforeExit = (cp + exit->station) / 2.0;
            // Five ranges with the ends expected for them. The first and the fourth stay on one
            // side of the circle and keep the transition's own parallel at the end beside it. The
            // others cross PC or CP, or both, and have that end on the arc.
            const struct {
                double from;
                double to;
                CDPoint start;
                CDPoint end;
            } ranges[] = {
                {pc - 20000, afterEntry, line.GetXyLineDis(pc - 20000, offset),
                 line.GetXyLineDis(afterEntry, offset)},
                {afterEntry, pc + 20000, onArc(afterEntry), line.GetXyLineDis(pc + 20000, offset)},
                {cp - 20000, beforeExit, line.GetXyLineDis(cp - 20000, offset), onArc(beforeExit)},
                {beforeExit, cp + 20000, line.GetXyLineDis(beforeExit, offset),
                 line.GetXyLineDis(cp + 20000, offset)},
                {afterEntry, beforeExit, onArc(afterEntry), onArc(beforeExit)},
            };
            for (const auto& [from, to, start, end] : ranges) {
                SCOPED_TRACE(testing::Message() << turn << " at " << offset << " from " << from - pc
                                                << " to " << to - pc);
                CSketra drawing;
                line.DrawLS(&drawing, from, to, offset, 0.0);
                // The points returned aren't needed. The call checks that the pieces meet and that
                // the range has the expected ends.
                JoinedPoints(drawing, start, end);
                const Points points = DensePoints(drawing);
                ExpectNoCrossingNear(points, line.GetXyLineDis(pc, offset));
                ExpectNoCrossingNear(points, line.GetXyLineDis(cp, offset));
            }
        }
    }
}

// A corner has no curve of its own, so the piece before it must reach the corner of the parallel.
// For a turn of 1.0 that lies 5000 * tan(0.5) = 2732 mm along the straight from the station of the
// corner: earlier on the inner side, later on the outer.
TEST(PlanLine, EveryKindJoinsACornerThatFollows) {
    for (const Curve& curve : {Ordinary(0.4, 500000), Ordinary(0.4, 0), Railway(-0.7, 600000),
                               Egg(1, 400000, 800000, 300000)}) {
        const CLineInfo line = WithStraights({curve, Ordinary(-1.0, 0)}, 100000);
        const double ep = line.GetStationEpLine();
        for (const double offset : {-5000.0, 5000.0}) {
            CSketra drawing;
            line.DrawLS(&drawing, 0.0, ep, offset, 0.0);
            JoinedPoints(drawing, line.GetXyLineDis(0.0, offset), line.GetXyLineDis(ep, offset));
        }
    }
}

// The lines start at station 50000, which puts station 0 before them. DrawLS cuts such a range to
// the line, while DrawHoriAlignLine takes it as given.
TEST(PlanLine, OnlyDrawLSClipsItsRange) {
    for (const CLineInfo& line :
         {Route({}, 0.0, 50000).Leg(100000).Build(),
          WithStraights({Ordinary(0.6, 600000, 250000, 200000)}, 100000, Route({}, 0.0, 50000))}) {
        CSketra whole, reversed, outside, early;
        // Two ends of 0.0 ask for the whole line. The same bytes must come from DrawLS with a
        // range that is reversed and far too long at both ends.
        line.DrawHoriAlignLine(&whole, 0.0, 0.0, 1000.0, 600.0);
        line.DrawLS(&reversed, 1e9, -1e9, 1000.0, 0.0);
        EXPECT_EQ(BytesOf(reversed), BytesOf(whole));

        // One range before the line, one behind it and two with NAN. All go into one drawing,
        // which must stay empty.
        line.DrawLS(&outside, 0.0, 49000.0, 0.0, 0.0);
        line.DrawLS(&outside, 1e8, 1e9, 0.0, 0.0);
        line.DrawLS(&outside, NAN, 1e9, 0.0, 0.0);
        line.DrawHoriAlignLine(&outside, 0.0, NAN, 0.0, 600.0);
        EXPECT_THAT(Kinds(outside), IsEmpty());

        // Not clipped: the first straight is extended back by 50 m. Station 60000 lies 10000
        // behind the start, hence the end at x = 10000.
        line.DrawHoriAlignLine(&early, 0.0, 60000.0, 0.0, 600.0);
        EXPECT_THAT(Entities<CObLine>(early),
                    ElementsAre(RunsBetween(CDPoint(-50000, 0), CDPoint(10000, 0), 1e-9)));
    }
}

TEST(PlanLine, PolylinesStepFromTheirStartAndFinishOnTheirEnd) {
    const CLineInfo line = Route().Leg(100000).Build();
    const auto vertices = [&](double step) {
        CSketra drawing;
        // Draws along a straight, where the x of a vertex equals its station and the steps can be
        // read off directly.
        line.GetLineSplitStt()->DrawLSClothoid(&drawing, 100.0, 1300.0, 0.0, step);
        return Kinds(drawing).empty() ? Points() : PointsOf(EntityAt<CDrawObject>(drawing, 0), {});
    };
    // The last step is shortened to 200 so that the polyline ends on 1300 exactly.
    EXPECT_EQ(vertices(500.0), (Points{{100, 0}, {600, 0}, {1100, 0}, {1300, 0}}));
    // Here 1200 is two full steps, and the end must not appear twice.
    EXPECT_EQ(vertices(600.0), (Points{{100, 0}, {700, 0}, {1300, 0}}));
    EXPECT_EQ(vertices(INFINITY), (Points{{100, 0}, {1300, 0}}));
    // Such steps would never reach the end, so nothing is drawn. NAN is a float and is converted
    // to give the list a single type.
    for (const double step : {0.0, -1.0, double(NAN)}) EXPECT_THAT(vertices(step), IsEmpty());

    CSketra arch;
    // The crown is at (300, 7000), and the feet lie 10000 to either side and 5000 below: 300 -
    // 10000 = -9700 and 7000 - 5000 = 2000.
    line.DrawLineInArchByCatenary(&arch, -10000, 10000, 10000, 20000, 5000, 2.0, {300, 7000});
    EXPECT_THAT(PointsOf(EntityAt<CObPolyLine>(arch, 0), {}),
                ElementsAre(IsNear(CDPoint(-9700, 2000), 1e-3), CDPoint(300, 7000),
                            IsNear(CDPoint(10300, 2000), 1e-3)));
}

TEST(PlanLine, ADamagedStepIsReplacedOrRefusedBeforeAnythingIsDrawn) {
    CLineInfo line = EveryKind();
    CSketra usual;
    line.DrawLS(&usual, 0.0, 1e9, 0.0, 0.0);
    // A step that is zero, negative or NAN is replaced by the usual one, so the drawing matches to
    // the byte.
    for (const double step : {0.0, -5.0, double(NAN)}) {
        line.m_dStepClothoid = step;
        CSketra drawing;
        line.DrawLS(&drawing, 0.0, 1e9, 0.0, 0.0);
        EXPECT_TRUE(BytesOf(drawing) == BytesOf(usual)) << step;
    }

    // A step that is positive but tiny is refused, not replaced. The drawing must still be empty,
    // so the check has to come before the first piece is added.
    line.m_dStepClothoid = 0.05;
    CSketra drawing;
    EXPECT_THROW(line.DrawLS(&drawing, 0.0, 1e9, 0.0, 0.0), CInvalidArgException);
    EXPECT_THAT(Kinds(drawing), IsEmpty());
}

}  // namespace
}  // namespace kavrel
