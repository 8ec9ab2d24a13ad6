#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/drawings.h"

namespace kavrel {
namespace {

using namespace test;

constexpr CDPoint kSquare{0.0, 1.0};

CDPoint Skew(double degrees) {
    return GetAngVecByRadian(ToRadian(degrees));
}

/// An extension line of an alignment.
struct Taper {
    const CLineInfo& line;
    double from, to, fromOffset, toOffset;

    CDPoint OffsetPoint(double station) const {
        const double share = (station - from) / (to - from);
        return line.GetXyLineDis(station, std::lerp(fromOffset, toOffset, share));
    }
    int Find(double station, CDPoint skew, CDPoint& xy) const {
        return line.GetXyLineExtend(from, to, fromOffset, toOffset, station, xy, skew);
    }
    CDPoint Point(double station, CDPoint skew) const {
        CDPoint xy;
        EXPECT_EQ(Find(station, skew, xy), 1);
        return xy;
    }
    double Length() const { return line.GetLengthByDisExtend(from, to, fromOffset, toOffset); }
    void Draw(CSketra& drawing, CDPoint startSkew = kSquare, CDPoint endSkew = kSquare) const {
        line.DrawLSExtend(&drawing, from, to, fromOffset, toOffset, startSkew, endSkew);
    }
};

Taper Whole(const CLineInfo& line, double fromOffset, double toOffset) {
    return {line, line.m_dStaBp, line.GetStationEpLine(), fromOffset, toOffset};
}

/// The joints of a drawing's lines, polylines and arcs, which must be connected, and their length.
struct Path {
    std::vector<CDPoint> points;
    double length = 0.0;
};

Path Follow(const CSketra& drawing, CDPoint start) {
    Path path{{start}};
    for (const CDrawObject* entity : drawing.GetObjects()) {
        CDPoint a, b;
        if (const auto* arc = dynamic_cast<const CObArc*>(entity)) {
            a = arc->GetXyStt();
            b = arc->GetXyEnd();
            path.length += arc->m_dRadius * ToRadian(arc->m_dAngSweep);
        } else if (const auto* polyline = dynamic_cast<const CObPolyLine*>(entity)) {
            const auto& vertices = polyline->m_arrVertex;
            a = vertices[0];
            b = vertices[vertices.GetSize() - 1];
            for (long i = 1; i < vertices.GetSize(); ++i) {
                path.length += (Plan(vertices[i]) - Plan(vertices[i - 1])).GetLength();
            }
        } else {
            a = dynamic_cast<const CObLine&>(*entity).m_xyzStt;
            b = dynamic_cast<const CObLine&>(*entity).m_xyzEnd;
            path.length += (b - a).GetLength();
        }
        const CDPoint joint = path.points.back();
        if ((b - joint).GetLength() < (a - joint).GetLength()) std::swap(a, b);
        EXPECT_THAT(a, IsNear(joint, 0.001)) << "entity " << path.points.size() - 1;
        path.points.push_back(b);
    }
    return path;
}

/// A tight left or right curve between two flat ones, 2 m from each where they are there.
CLineInfo TightCurve(int turn, bool flatBefore, bool flatAfter) {
    std::vector<Curve> curves{Ordinary(turn * 0.8, 10000)};
    if (flatBefore) curves.insert(curves.begin(), Ordinary(turn * 0.5, 200000));
    if (flatAfter) curves.push_back(Ordinary(turn * 0.5, 200000));
    CLineInfo line = WithStraights(curves, 2000, Route(kMapOrigin, 1.0).Leg(100000));
    line.m_xyEp = line.GetXyLine(line.GetStationEpLine() + 100000);
    CString errors;
    line.SetDataIpLineOne(errors);
    return line;
}

/// Corners, a flat one among them, and curves that an offset of 20 m swallows.
CLineInfo Corners() {
    return WithStraights(
        {Ordinary(1.2, 0), Ordinary(-0.9, 0), Ordinary(1.0, 8000), Ordinary(-1.1, 9000, 4000, 4000),
         Ordinary(0.001, 0), Ordinary(0.7, 90000), Ordinary(0.0, 0), Ordinary(-0.6, 0)},
        120000, Route(kMapOrigin, 2.0, -50000));
}

TEST(Extension, SkewedPointLiesOnItsSkewLineAtTheOffsetOfItsFoot) {
    const CLineInfo line = EveryKind();
    for (const Taper& taper : {Whole(line, 4000, 19000), Whole(line, -15000, 6000)}) {
        for (double station = taper.from + 30000; station < taper.to - 30000; station += 17000) {
            SCOPED_TRACE(station);
            const CDPoint skew = Skew(std::fmod(station, 2000.0) == 0.0 ? 55 : -70);
            const CDPoint xy = taper.Point(station, skew);
            const Pose pose = line.GetPose(station);
            EXPECT_NEAR(pose.tangent.Rotate(skew).Cross(xy - pose.xy), 0, 0.001);

            double foot = 0.0;
            ASSERT_EQ(line.GetStationMatchByExtend(taper.from, taper.to, taper.fromOffset,
                                                   taper.toOffset, station, foot, skew),
                      1);
            EXPECT_NEAR(foot, station, 25000);
            EXPECT_THAT(xy, IsNear(taper.OffsetPoint(foot), 0.001));
        }
    }
}

TEST(Extension, CornerPointLiesOnTheStraightsBeforeAndAfterItsIp) {
    for (const CLineInfo& line : {EveryKind(), Corners()}) {
        const Taper taper = Whole(line, -9000, 14000);
        for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
            SCOPED_TRACE(ip);
            const CLineSplit& element = *line.GetLineSplitByIp(ip);
            const bool turns =
                std::fabs(element.GetEntryTangent().Cross(element.GetExitTangent())) > 1e-6;
            CDPoint xy;
            ASSERT_EQ(line.GetXyLineExtendByIp(taper.from, taper.to, -9000, 14000, ip, xy), turns);
            if (!turns) continue;
            for (const double station : {line.GetStationLinePointByIp(ip, LINE_BTC) - 100000,
                                         line.GetStationLinePointByIp(ip, LINE_ETC) + 1000}) {
                const CDPoint p = taper.OffsetPoint(station);
                EXPECT_NEAR((taper.OffsetPoint(station + 90000) - p).Unit().Cross(xy - p), 0,
                            0.001);
            }
        }
    }
}

TEST(Extension, AtAConstantOffsetCurvesAndCornersAreAsLongAsTheParallel) {
    const CLineInfo oneCorner = Route().Leg(1e5).At(Ordinary(kPi / 2, 0)).Leg(1e5).Build();
    const CLineInfo mixed = WithStraights(
        {Ordinary(1.0, 8000), Ordinary(-0.9, 0), Ordinary(3.0, 90000), Ordinary(-0.5, 300000)},
        120000, Route(kMapOrigin));
    // Railway transitions are left out: their parallels are measured by a formula of their own.
    const CLineInfo transitions = WithStraights(
        {Ordinary(0.6, 600000, 250000, 200000), Ordinary(-0.8, 400000, 200000, 200000),
         Egg(-1, 800000, 400000, 300000), Egg(1, 400000, 800000, 300000)},
        300000, Route(kMapOrigin, 0.3, 1000000));
    std::mt19937 random(3);
    int compared = 0;
    for (const CLineInfo* line : {&oneCorner, &mixed, &transitions}) {
        std::uniform_real_distribution<double> anywhere(line->m_dStaBp, line->GetStationEpLine());
        const double first = line->GetStationLinePointByIp(0, LINE_BTC);
        for (int i = 0; i < 200; ++i) {
            const double a = anywhere(random);
            const double b = i % 5 ? anywhere(random) : first;
            const double offset = i % 2 ? 20000 : -20000;
            // The parallel knows no corner that cuts an offset point off, and the IP station of a
            // corner ends the leg before it.
            const auto isOnLine = [&](double station) {
                CDPoint xy;
                return line->GetXyLineExtend(a, b, offset, offset, station, xy, kSquare) == 1 &&
                       (xy - line->GetXyLineDis(station, offset)).GetLength() < 1e-6;
            };
            if (!isOnLine(a) || !isOnLine(b)) continue;
            const double corner = line->GetLineSplitByIp(0)->m_dR > 0.0 ? std::nan("") : first;
            const auto before = [&](double station) {
                return station == corner ? station - 1e-6 : station;
            };
            EXPECT_NEAR(line->GetLengthByDisExtend(a, b, offset, offset),
                        line->GetLengthByDis(before(a), before(b), offset), 0.001)
                << a << " to " << b << " at " << offset;
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
}

TEST(Extension, PartOfACurveIsMeasuredOnceAlongItsParallel) {
    const CLineInfo line = EveryKind();
    const double start = line.GetStationLinePointByIp(1, LINE_BC) - 20000;
    const double etc = line.GetStationLinePointByIp(1, LINE_ETC);
    const Taper taper{line, start, etc + 50000, 0, 9000};
    // Chords of 10 mm fall short of the parallel by less than 0.00001 mm in all.
    double parallel = 0.0;
    for (double station = start; station < etc; station += 10) {
        parallel += (taper.OffsetPoint(std::min(station + 10, etc)) - taper.OffsetPoint(station))
                        .GetLength();
    }
    const double straight = (taper.OffsetPoint(taper.to) - taper.OffsetPoint(etc)).GetLength();
    EXPECT_NEAR(taper.Length(), parallel + straight, 0.001);
    EXPECT_NEAR(line.GetLengthByDisExtendMid(start, taper.to, 0, 9000, etc, start), parallel,
                0.001);
}

/// Carried back to the BTC, the offset of a steep taper inside a curve lies beyond the centre, so
/// the curve is cut off, also for a range that holds no more than a part of it clear of the centre.
TEST(Extension, SteepTaperThatPassesTheCentreInTheCurveCutsItOffForEveryRange) {
    const CLineInfo line = WithStraights({Ordinary(2.5, 30000)}, 50000);
    const Taper part{line, 110000, 115000, -3000, 0};
    const auto law = [](double station) { return 0.6 * (station - 115000); };
    const Taper whole = Whole(line, law(line.m_dStaBp), law(line.GetStationEpLine()));
    CDPoint corner;
    ASSERT_EQ(
        line.GetXyLineExtendByIp(part.from, part.to, part.fromOffset, part.toOffset, 0, corner), 1);
    CSketra drawing;
    whole.Draw(drawing);
    EXPECT_THAT(
        Follow(drawing, whole.OffsetPoint(whole.from)).points,
        testing::ElementsAre(IsNear(whole.OffsetPoint(whole.from), 0.001), IsNear(corner, 0.001),
                             IsNear(whole.OffsetPoint(whole.to), 0.001)));
    EXPECT_NEAR(part.Length() + line.GetLengthByDisExtend(115000, whole.to, 0, whole.toOffset),
                line.GetLengthByDisExtend(110000, whole.to, -3000, whole.toOffset), 0.001);
}

TEST(Extension, OuterCornerHasLegsAndInnerCornerIsCutOff) {
    const CLineInfo line = Route().Leg(1e5).At(Ordinary(kPi / 2, 0)).Leg(1e5).Build();
    const auto near = [](double x, double y) { return IsNear(CDPoint(x, y), 0.002); };
    CSketra outer, inner;
    Whole(line, 2000, 2000).Draw(outer);
    EXPECT_THAT(Follow(outer, {0, -2000}).points,
                testing::ElementsAre(near(0, -2000), near(1e5, -2000), near(102000, -2000),
                                     near(102000, 0), near(102000, 1e5)));
    EXPECT_THAT(&EntityAt<CObLine>(outer, 2),
                RunsBetween(CDPoint(102000, 0), CDPoint(102000, -2000), 0.002));
    Whole(line, -2000, -2000).Draw(inner);
    EXPECT_THAT(Follow(inner, {0, 2000}).points,
                testing::ElementsAre(near(0, 2000), near(98000, 2000), near(98000, 1e5)));

    EXPECT_THAT(Whole(line, 2000, 2000).Point(99000, Skew(-45)), near(101000, -2000));
    CDPoint xy;
    EXPECT_EQ(Whole(line, -2000, -2000).Find(99000, Skew(89), xy), 0);
    EXPECT_EQ(xy, CDPoint(-1e8, -1e8));
}

TEST(Extension, TaperThatReachesTheRadiusInsideTheCurveTurnsAtTheCorner) {
    // Toward 60 m the offset passes the radius of 30 m inside the curve, where its parallel would
    // turn back in a loop.
    for (const int turn : {1, -1}) {
        const CLineInfo line = WithStraights({Ordinary(turn * 1.5, 30000, 20000, 20000)}, 50000);
        const Taper taper = Whole(line, -turn * 10000, -turn * 60000);
        CDPoint corner;
        ASSERT_EQ(line.GetXyLineExtendByIp(taper.from, taper.to, taper.fromOffset, taper.toOffset,
                                           0, corner),
                  1);
        CSketra drawing;
        taper.Draw(drawing);
        EXPECT_THAT(Follow(drawing, taper.OffsetPoint(taper.from)).points,
                    testing::ElementsAre(IsNear(taper.OffsetPoint(taper.from), 0.001),
                                         IsNear(corner, 0.001),
                                         IsNear(taper.OffsetPoint(taper.to), 0.001)));
    }
}

TEST(Extension, CollapsedCurveCutsIntoTheArcsBesideIt) {
    const struct {
        bool before, after;
        std::vector<long> kinds;
    } cases[] = {{true, false, {ETT_LINE, ETT_ARC, ETT_LINE}},
                 {false, true, {ETT_LINE, ETT_ARC, ETT_LINE}},
                 {true, true, {ETT_LINE, ETT_ARC, ETT_ARC, ETT_LINE}}};
    for (const auto& [before, after, kinds] : cases) {
        for (const int turn : {1, -1}) {
            SCOPED_TRACE(testing::Message() << before << after << turn);
            const CLineInfo line = TightCurve(turn, before, after);
            const Taper taper = Whole(line, -turn * 50000, -turn * 50000);
            CSketra drawing;
            taper.Draw(drawing);
            EXPECT_EQ(Kinds(drawing), kinds);
            const Path path = Follow(drawing, taper.OffsetPoint(taper.from));
            EXPECT_NEAR(path.length, taper.Length(), 0.001);

            // A point in a part that is cut off would be nearer to the other side of the curve.
            // There a square skew gives the corner, which lies on the parallels beside it.
            std::vector<CDPoint> points = path.points;
            for (double station = 40000; station < taper.to - 40000; station += 3000) {
                for (const CDPoint skew : {Skew(80), kSquare}) {
                    CDPoint xy;
                    if (taper.Find(station, skew, xy)) points.push_back(xy);
                }
            }
            EXPECT_GT(points.size(), 40U);
            for (const CDPoint xy : points) {
                EXPECT_NEAR(line.GetDisMatchVerticalByXy(xy), taper.fromOffset, 0.001);
            }
        }
    }
}

/// Calls check(taper, startSkew, endSkew) for tapers over every kind of bend. Their ends lie on
/// straights and in arcs, clear of what a corner cuts off.
void ForManyTapers(const auto& check) {
    std::mt19937 random(9);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (const CLineInfo& line :
         {EveryKind(), Corners(), TightCurve(1, true, true), TightCurve(-1, false, true)}) {
        const auto station = [&] {
            for (;;) {
                const double s = between(line.m_dStaBp + 25000, line.GetStationEpLine() - 25000);
                const auto isTight = [&](long ip) {
                    return line.GetLineSplitByIp(ip)->m_dR < 50000 &&
                           std::fabs(s - line.GetStationLinePointByIp(ip, LINE_BC)) < 55000;
                };
                bool clear = true;
                for (long ip = 0; ip < line.GetQtyIp(); ++ip) clear = clear && !isTight(ip);
                if (clear) return s;
            }
        };
        for (int i = 0; i < 60; ++i) {
            const double a = station();
            const double b = station();
            if (std::fabs(b - a) < 40000) continue;
            const double offset = (i % 2 ? 1 : -1) * between(15000, 22000);
            const Taper taper{line, std::min(a, b), std::max(a, b), offset,
                              offset + between(-3000, 3000)};
            SCOPED_TRACE(testing::Message() << line.GetQtyIp() << " IPs, case " << i);
            const bool square = i % 3 == 0;
            check(taper, square ? kSquare : Skew(between(60, 120)),
                  square ? kSquare : Skew(between(60, 120)));
        }
    }
}

TEST(Extension, DrawingIsConnectedFromItsSkewedStartToItsSkewedEndAndAsLongAsMeasured) {
    ForManyTapers([](const Taper& taper, CDPoint startSkew, CDPoint endSkew) {
        CSketra drawing;
        taper.Draw(drawing, startSkew, endSkew);
        const Path path = Follow(drawing, taper.Point(taper.from, startSkew));
        EXPECT_THAT(path.points.back(), IsNear(taper.Point(taper.to, endSkew), 0.001));
        if (startSkew == kSquare) {
            // Chords of 600 mm fall short of a parallel of radius 23 m by 0.003 %.
            EXPECT_LE(path.length, taper.Length() + 0.001);
            EXPECT_GE(path.length, taper.Length() * (1.0 - 3e-5) - 0.001);
        }
    });
}

void ExpectElementsToDrawTheSame(const Taper& taper, CDPoint startSkew, CDPoint endSkew) {
    CSketra whole, shares;
    taper.Draw(whole, startSkew, endSkew);
    const CDPoint start = taper.Point(taper.from, startSkew);
    double station = taper.from;
    double offset = taper.fromOffset;
    for (long ip = 0; ip < taper.line.m_arrLineSplit.GetSize(); ++ip) {
        taper.line.GetLineSplitByIp(ip)->DrawLineSplitExtend(&shares, station, taper.to, offset,
                                                             taper.toOffset, startSkew, endSkew);
    }
    EXPECT_EQ(station, taper.to);
    EXPECT_EQ(Kinds(shares), Kinds(whole));
    EXPECT_NEAR(Follow(shares, start).length, Follow(whole, start).length, 0.001);
}

TEST(Extension, ElementsHandTheStartOnToEachOther) {
    ForManyTapers(ExpectElementsToDrawTheSame);
    // The skewed end lies in the curve that begins at the end station.
    const CLineInfo line = EveryKind();
    const Taper toBtc{line, 1100000, line.GetStationLinePointByIp(2, LINE_BTC), 5000, 9000};
    ExpectElementsToDrawTheSame(toBtc, kSquare, Skew(135));

    // The curve begins in the corner, so one station stands for both.
    const CLineInfo tight =
        WithStraights({Ordinary(0.6, 0), Ordinary(0.8, 90000)}, 0, Route().Leg(50000));
    for (const double offset : {4000, -4000}) {
        ExpectElementsToDrawTheSame(Whole(tight, offset, 2 * offset), kSquare, kSquare);
    }

    CSketra share;
    double station = 1100000;
    double offset = 5000;
    CDPoint skew = Skew(70);
    for (const long ip : {1, 0}) {
        line.GetLineSplitByIp(ip)->DrawLineSplitExtend(&share, station, toBtc.to, offset, 9000,
                                                       skew, kSquare);
    }
    EXPECT_EQ(Kinds(share),
              (std::vector<long>{ETT_LINE, ETT_POLYLINE, ETT_POLYLINE, ETT_POLYLINE, ETT_LINE}));
    EXPECT_EQ(station, line.GetStationLinePointByIp(1, LINE_BTC));
    EXPECT_THAT(line.GetXyLineDis(station, offset), IsNear(toBtc.OffsetPoint(station), 1e-6));
    EXPECT_EQ(skew, kSquare);
}

/// The drawing as one row of points in the order of travel: line ends, the vertices of polylines,
/// and points along arcs whose chords leave them by less than 0.0005 mm. The entities must join.
std::vector<CDPoint> Outline(const CSketra& drawing, CDPoint start) {
    constexpr double kArcSag = 0.0005;
    std::vector<CDPoint> outline{start};
    for (const CDrawObject* entity : drawing.GetObjects()) {
        std::vector<CDPoint> points;
        if (const auto* arc = dynamic_cast<const CObArc*>(entity)) {
            const double sweep = ToRadian(arc->m_dAngSweep);
            const double step = std::sqrt(8.0 * kArcSag / arc->m_dRadius);
            const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
            for (int i = 0; i <= steps; ++i) {
                const double angle = ToRadian(arc->m_dAngStt) + sweep * i / steps;
                points.push_back(Plan(arc->m_xyzCenter) +
                                 arc->m_dRadius * GetAngVecByRadian(angle));
            }
        } else if (const auto* polyline = dynamic_cast<const CObPolyLine*>(entity)) {
            for (const CVector& vertex : polyline->m_arrVertex) points.push_back(Plan(vertex));
        } else {
            const auto& line = dynamic_cast<const CObLine&>(*entity);
            points = {Plan(line.m_xyzStt), Plan(line.m_xyzEnd)};
        }
        const CDPoint joint = outline.back();
        if ((points.back() - joint).GetLength() < (points.front() - joint).GetLength()) {
            std::ranges::reverse(points);
        }
        EXPECT_THAT(points.front(), IsNear(joint, 0.001)) << "entity " << outline.size();
        outline.insert(outline.end(), points.begin() + 1, points.end());
    }
    return outline;
}

double DistanceToSegment(CDPoint xy, CDPoint a, CDPoint b) {
    const CDPoint ab = b - a;
    const double share = ab.IsNull() ? 0.0 : std::clamp((xy - a).Dot(ab) / ab.Dot(ab), 0.0, 1.0);
    return (a + share * ab - xy).GetLength();
}

/// How far the points of one row, and the chords between them, come from the chords of another.
double Deviation(const std::vector<CDPoint>& row, const std::vector<CDPoint>& reference) {
    // The chords of the reference by the cells of a grid in which points of them lie, every half
    // cell: any point within a quarter cell of a chord finds it among the nine cells around it.
    constexpr double kCell = 500.0;
    constexpr double kSample = 100.0;
    const auto cellOf = [&](CDPoint xy) {
        return std::pair(std::llround(std::floor(xy.x / kCell)),
                         std::llround(std::floor(xy.y / kCell)));
    };
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> cells;
    for (std::size_t j = 0; j + 1 < reference.size(); ++j) {
        const CDPoint chord = reference[j + 1] - reference[j];
        const int count = static_cast<int>(std::ceil(chord.GetLength() / (kCell / 2.0)));
        for (int k = 0; k <= count; ++k) {
            auto& cell = cells[cellOf(reference[j] + chord * (k / std::max(1.0, double(count))))];
            if (cell.empty() || cell.back() != j) cell.push_back(j);
        }
    }
    const auto distance = [&](CDPoint xy) {
        double nearest = std::numeric_limits<double>::infinity();
        const auto [cx, cy] = cellOf(xy);
        for (long long x = cx - 1; x <= cx + 1; ++x) {
            for (long long y = cy - 1; y <= cy + 1; ++y) {
                const auto cell = cells.find({x, y});
                if (cell == cells.end()) continue;
                for (const std::size_t j : cell->second) {
                    nearest =
                        std::min(nearest, DistanceToSegment(xy, reference[j], reference[j + 1]));
                }
            }
        }
        if (std::isinf(nearest)) {
            for (std::size_t j = 0; j + 1 < reference.size(); ++j) {
                nearest = std::min(nearest, DistanceToSegment(xy, reference[j], reference[j + 1]));
            }
        }
        return nearest;
    };
    double worst = distance(row.front());
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const CDPoint chord = row[i + 1] - row[i];
        const int samples = std::max(1, static_cast<int>(std::ceil(chord.GetLength() / kSample)));
        for (int k = 1; k <= samples; ++k) {
            const CDPoint xy = row[i] + chord * (k / double(samples));
            worst = std::max(worst, distance(xy));
        }
    }
    return worst;
}

/// The points that GetXyLineExtend gives, from its skewed start through its square points every
/// 50 mm to its skewed end.
std::vector<CDPoint> Scan(const Taper& taper, CDPoint startSkew, CDPoint endSkew) {
    constexpr double kScanStep = 50.0;
    const double low = std::min(taper.from, taper.to);
    const double high = std::max(taper.from, taper.to);
    const auto footOf = [&](double station, CDPoint skew) {
        double foot = 0.0;
        EXPECT_EQ(taper.line.GetStationMatchByExtend(taper.from, taper.to, taper.fromOffset,
                                                     taper.toOffset, station, foot, skew),
                  1);
        return foot;
    };
    const double first = footOf(low, startSkew);
    const double last = footOf(high, endSkew);
    std::vector<CDPoint> points{taper.Point(low, startSkew)};
    for (double station = first + kScanStep; station < last; station += kScanStep) {
        points.push_back(taper.Point(station, kSquare));
    }
    points.push_back(taper.Point(high, endSkew));
    return points;
}

/// The sag of a chord of the drawing step on the tightest parallel of these tests, and a margin
/// for the rounding at map coordinates.
double ChordSag(const CLineInfo& line, double tightestRadius) {
    const double step = line.m_dStepClothoid;
    return step * step / (8.0 * tightestRadius) + 0.002;
}

/// How far the offset points of a taper step at a key point, as they do where the approximation of
/// a railway transition leaves a kink.
double LargestStep(const Taper& taper) {
    double largest = 0.0;
    for (long ip = 0; ip < taper.line.GetQtyIp(); ++ip) {
        for (const auto point : CLineSplit::kKeyPoints) {
            const double key = taper.line.GetStationLinePointByIp(ip, LINE_POINT(point));
            const double step =
                (taper.OffsetPoint(key + 0.01) - taper.OffsetPoint(key - 0.01)).GetLength();
            largest = std::max(largest, step - 0.02);
        }
    }
    return largest;
}

/// Draws a taper and holds the drawing to the points of the line, both ways.
void ExpectDrawingOnItsPoints(const Taper& taper, CDPoint startSkew, CDPoint endSkew, double sag) {
    const double tolerance = sag + LargestStep(taper);
    CSketra drawing;
    taper.Draw(drawing, startSkew, endSkew);
    const std::vector<CDPoint> scan = Scan(taper, startSkew, endSkew);
    const std::vector<CDPoint> outline = Outline(drawing, scan.front());
    EXPECT_LE(Deviation(outline, scan), tolerance);
    EXPECT_LE(Deviation(scan, outline), tolerance);
}

/// Curves of every kind with room between them, and ranges whose ends lie on straights, in
/// transitions, in circles and at key points.
TEST(Extension, DrawingFollowsThePointsOfTheLineWithinTheChordSag) {
    const CLineInfo lines[] = {
        EveryKind(),
        WithStraights(CurvesOfEveryKindToBothSides(), 150000, Route(kMapOrigin, -1.0, 200000)),
        Route(kMapOrigin, 0.7, 50000).Leg(2000000).Build()};
    std::mt19937 random(5);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (const CLineInfo& line : lines) {
        std::vector<double> stations = StationOnEachPiece(line, 0.3);
        for (double s = line.m_dStaBp + 60000; s < line.GetStationEpLine(); s += 97000) {
            stations.push_back(s);
        }
        for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
            for (const auto point : CLineSplit::kKeyPoints) {
                const double key = line.GetStationLinePointByIp(ip, LINE_POINT(point));
                stations.insert(stations.end(), {key, key + 1.0});
            }
        }
        const double tolerance = ChordSag(line, 250000 - 25000);
        for (int i = 0; i < 80; ++i) {
            const double a = stations[random() % stations.size()];
            double b = stations[random() % stations.size()];
            if (i % 8 == 0) b = a + between(20000, 90000);  // often within one element
            const double length = std::fabs(b - a);
            if (length < 10000 || length > 1500000 || b > line.GetStationEpLine() - 60000) continue;
            const double offset = (i % 2 ? 1 : -1) * between(5000, 20000);
            const Taper taper{line, a, b, offset, offset + between(-5000, 5000)};
            const auto skew = [&] { return i % 3 == 0 ? kSquare : Skew(between(30, 150)); };
            SCOPED_TRACE(testing::Message() << line.GetQtyIp() << " IPs, " << a << " to " << b);
            ExpectDrawingOnItsPoints(taper, skew(), skew(), tolerance);
        }
    }
}

/// An IP, its curve and where it lies.
struct IpAt {
    CDPoint xy;
    double radius, a1 = 0.0, a2 = 0.0;
};

/// The alignment from the BP (0, 0) through IPs to an EP, at station 0, or its mirror image across
/// the x axis, which turns the other way.
CLineInfo Through(const std::vector<IpAt>& ips, CDPoint ep, bool mirrored) {
    const auto place = [&](CDPoint xy) { return mirrored ? CDPoint(xy.x, -xy.y) : xy; };
    CLineInfo line;
    line.m_xyEp = place(ep);
    line.SetValidLineInuptData(TRUE);
    for (const IpAt& ip : ips) {
        CIPRecord& record = line.m_pIPRecord[line.m_nQtyIp++];
        record.m_xyIp = place(ip.xy);
        record.m_dR = ip.radius;
        record.m_dA1 = ip.a1;
        record.m_dA2 = ip.a2;
        record.m_dSpeed = 100000.0;
    }
    CString errors;
    line.SetDataIpLineOne(errors);
    return line;
}

/// Cuts a taper at key stations, at a millimetre and a micrometre beside them, and between them,
/// and holds the parts to the whole: their lengths add up, and their drawings join at the points
/// of GetXyLineExtend. Where the offset points step at a key point, as the approximation of a
/// railway transition leaves them, the cuts keep a metre away from it.
void ExpectPartsToMakeTheWhole(const Taper& whole, double chordShortfall = 1e-4) {
    const CLineInfo& line = whole.line;
    std::vector<double> cuts{line.m_dStaBp, line.GetStationEpLine()};
    const bool steps = LargestStep(whole) > 0.001;
    std::vector<double> keys;
    for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
        for (const auto point : CLineSplit::kKeyPoints) {
            const double key = line.GetStationLinePointByIp(ip, LINE_POINT(point));
            keys.push_back(key);
            for (const double beside : steps ? std::vector{-1000.0, 1000.0}
                                             : std::vector{0.0, -0.001, 0.001, -1e-6, 1e-6}) {
                cuts.push_back(key + beside);
            }
        }
    }
    for (std::size_t i = 0, count = cuts.size(); i + 1 < count; ++i) {
        cuts.push_back((cuts[i] + cuts[i + 1]) / 2.0);
    }
    std::erase_if(cuts, [&](double s) { return s < whole.from || s > whole.to; });
    if (steps) {
        std::erase_if(cuts, [&](double s) {
            return std::ranges::any_of(keys, [&](double key) { return std::fabs(s - key) < 1.0; });
        });
    }
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const auto law = [&](double s) {
        return std::lerp(whole.fromOffset, whole.toOffset,
                         (s - whole.from) / (whole.to - whole.from));
    };
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double from = cuts[i];
        const double to = cuts[i + 1];
        SCOPED_TRACE(testing::Message() << std::setprecision(12) << from << " to " << to);
        const double length = line.GetLengthByDisExtendMid(whole.from, whole.to, whole.fromOffset,
                                                           whole.toOffset, from, to);
        sum += length;
        const CDPoint start = whole.Point(from, kSquare);
        const CDPoint end = whole.Point(to, kSquare);
        CSketra drawing;
        line.DrawLSExtendMid(&drawing, whole.from, whole.to, whole.fromOffset, whole.toOffset, from,
                             to, kSquare, kSquare);
        if (drawing.GetObjects().empty()) {
            EXPECT_LT(length, 0.001);
            EXPECT_THAT(end, IsNear(start, 0.001));
            continue;
        }
        const Path path = Follow(drawing, start);
        EXPECT_THAT(path.points.back(), IsNear(end, 0.001));
        // The chords of 600 mm fall short of the parallel.
        EXPECT_LE(path.length, length + 0.001);
        EXPECT_GE(path.length, length * (1.0 - chordShortfall) - 0.001);
        // Given by its own ends, a part long enough to carry the law is the same line.
        if (to - from > 1000) {
            const Taper part{line, from, to, law(from), law(to)};
            EXPECT_NEAR(part.Length(), length, 1e-6);
            EXPECT_THAT(part.Point(from, kSquare), IsNear(start, 1e-6));
        }
    }
    EXPECT_NEAR(sum, whole.Length(), 0.001 * cuts.size());
}

/// A corner that is drawn past the one that cuts it off leaves a spike: the drawing runs out and
/// back along itself.
void ExpectNoTurningBack(const Taper& taper) {
    CSketra drawing;
    taper.Draw(drawing);
    const std::vector<CDPoint> outline = Outline(drawing, taper.Point(taper.from, kSquare));
    std::optional<CDPoint> previous;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const CDPoint chord = outline[i + 1] - outline[i];
        if (chord.GetLength() < 1.0) continue;
        if (previous) {
            EXPECT_GT(previous->Dot(chord.Unit()), -0.98)
                << "at " << outline[i].x << ", " << outline[i].y;
        }
        previous = chord.Unit();
    }
}

TEST(Extension, PartsOfALineMakeTheWholeBesideCurvesThatTheOffsetSwallowsAndAtCorners) {
    const struct {
        std::vector<IpAt> ips;
        CDPoint ep;
        double from, to, fromOffset, toOffset;
    } cases[] = {
        // The taper reaches the radius inside the curve, just beyond the BTC at 100 m.
        {{{{127315.124492, 0}, 50000}},
         {196103.779827, -107131.983187},
         50000,
         100000,
         48300,
         49800},
        {{{{134206.840417, 0}, 50000}}, {182837.729746, 125086.020873}, 0, 260000, 25000, -105000},
        // Clothoids into a circle that the offset passes.
        {{{{146671.531394, 0}, 30000, 25000, 20000}},
         {224258.849400, 120835.088398},
         0,
         250000,
         -33000,
         -33000},
        // The corner cuts off the whole flat curve before it, and some of the straight before.
        {{{{100000, 0}, 500000}, {{106998.600047, 139.990667}, 0}},
         {112076.048540, 100011.005064},
         0,
         200000,
         -20000,
         -20000},
        {{{{100000, 0}, 0}}, {136235.775448, 93203.908597}, 0, 200000, 8000, 8000},
        // The same with a corner in place of the flat curve.
        {{{{100000, 0}, 0}, {{106998.600047, 139.990667}, 0}},
         {112076.048540, 100011.005064},
         0,
         200000,
         -20000,
         -20000},
    };
    for (const auto& c : cases) {
        for (const bool mirrored : {false, true}) {
            for (const double side : {1.0, -1.0}) {
                const CLineInfo line = Through(c.ips, c.ep, mirrored);
                const double sign = mirrored ? -side : side;
                const Taper taper{
                    line, line.m_dStaBp, line.GetStationEpLine(),
                    sign * std::lerp(c.fromOffset, c.toOffset,
                                     (line.m_dStaBp - c.from) / (c.to - c.from)),
                    sign * std::lerp(c.fromOffset, c.toOffset,
                                     (line.GetStationEpLine() - c.from) / (c.to - c.from))};
                SCOPED_TRACE(testing::Message()
                             << "case " << &c - cases << (mirrored ? " mirrored" : "") << " side "
                             << side);
                ExpectPartsToMakeTheWhole(taper);
                ExpectDrawingOnItsPoints(taper, kSquare, kSquare, ChordSag(line, 20000));
                // Skewed ends that meet the line before the EP, held to the sag of a chord on a
                // parallel of 10 m, for the steep taper.
                const double share = 60000 / (taper.to - taper.from);
                const Taper inner{line, taper.from + 60000, taper.to - 60000,
                                  std::lerp(taper.fromOffset, taper.toOffset, share),
                                  std::lerp(taper.fromOffset, taper.toOffset, 1 - share)};
                ExpectDrawingOnItsPoints(inner, Skew(70), Skew(115), ChordSag(line, 10000));
                ExpectNoTurningBack(taper);
            }
        }
    }
}

TEST(Extension, PartsOfALineMakeTheWholeOnCurvesOfEveryKind) {
    const CLineInfo lines[] = {
        EveryKind(), Corners(), TightCurve(1, true, true), TightCurve(-1, false, true),
        WithStraights(CurvesOfEveryKindToBothSides(), 150000, Route(kMapOrigin, -1.0, 200000))};
    for (const CLineInfo& line : lines) {
        for (const auto& [fromOffset, toOffset] :
             {std::pair(20000.0, 16000.0), std::pair(-15000.0, -22000.0),
              std::pair(-8000.0, 9000.0)}) {
            SCOPED_TRACE(testing::Message() << line.GetQtyIp() << " IPs at " << fromOffset);
            // Some parallels here turn within a few metres.
            ExpectPartsToMakeTheWhole(Whole(line, fromOffset, toOffset), 2e-3);
        }
    }
}

/// The skewed end of a range in a curve whose parallel the offset would turn back in a loop.
TEST(Extension, SkewedEndBesideACurveThatTheOffsetSwallowsDrawsNoLoop) {
    for (const bool mirrored : {false, true}) {
        const CLineInfo line = Through({{{146671.531394, 0}, 30000, 25000, 20000}},
                                       {224258.849400, 120835.088398}, mirrored);
        const double offset = mirrored ? 33000 : -33000;
        const Taper taper{line, 100000, 120001, offset, offset};
        // The points of the whole line, which turns at the corner instead.
        const std::vector<CDPoint> points = Scan(Whole(line, offset, offset), kSquare, kSquare);
        int drawn = 0;
        for (int i = 1; i < 144; ++i) {
            SCOPED_TRACE(testing::Message() << (mirrored ? "mirrored, " : "") << 1.25 * i << "°");
            CDPoint end;
            if (!taper.Find(taper.to, Skew(1.25 * i), end)) continue;
            CSketra drawing;
            taper.Draw(drawing, kSquare, Skew(1.25 * i));
            const std::vector<CDPoint> outline = Outline(drawing, taper.Point(taper.from, kSquare));
            EXPECT_THAT(outline.back(), IsNear(end, 0.001));
            EXPECT_LE(Deviation(outline, points), ChordSag(line, 20000));
            ++drawn;
        }
        EXPECT_GT(drawn, 60);
    }
}

/// Without IP the line is straight, and its ends are where the skewed lines meet it.
TEST(Extension, WithoutIpATaperIsDrawnBetweenItsSkewedCrossings) {
    const CLineInfo line = Route({}, std::atan2(600.0, 800.0)).Leg(1e6).Build();
    const Taper taper{line, 100000, 500000, 10000, 15000};
    const double slope = (taper.toOffset - taper.fromOffset) / (taper.to - taper.from);
    for (const double startAngle : {30, 60, 90, 135}) {
        for (const double endAngle : {45, 90, 120, 135}) {
            SCOPED_TRACE(testing::Message() << startAngle << "° and " << endAngle << "°");
            // Along and to the left of the line, a skewed line from station t reaches
            // -d(x) = k (x - t) / tan a at the place x along it.
            const auto crossing = [&](double station, double degrees) {
                const double cot = std::cos(ToRadian(degrees)) / std::sin(ToRadian(degrees));
                const double offset = taper.fromOffset + slope * (station - taper.from);
                const double along = station - offset * cot / (1.0 + slope * cot);
                const double left = -(taper.fromOffset + slope * (along - taper.from));
                return line.GetPose(along).xy + left * line.GetAngleAzimuth(along).Rotate90();
            };
            const CDPoint start = crossing(taper.from, startAngle);
            const CDPoint end = crossing(taper.to, endAngle);
            EXPECT_THAT(taper.Point(taper.from, Skew(startAngle)), IsNear(start, 0.001));
            EXPECT_THAT(taper.Point(taper.to, Skew(endAngle)), IsNear(end, 0.001));
            CSketra drawing;
            taper.Draw(drawing, Skew(startAngle), Skew(endAngle));
            EXPECT_THAT(Entities<CObLine>(drawing),
                        testing::ElementsAre(RunsBetween(start, end, 0.001)));
        }
    }
    // Along the straight, a line of constant offset is never met.
    CSketra none;
    Taper{line, 100000, 500000, 10000, 10000}.Draw(none, kSquare, {1.0, 0.0});
    EXPECT_THAT(Kinds(none), testing::IsEmpty());
}

/// As the skew turns square, its crossing runs into the offset point of the station.
TEST(Extension, SkewedCrossingsRunIntoTheSquarePoint) {
    const CLineInfo line = EveryKind();
    for (const double station : StationOnEachPiece(line, 0.6)) {
        for (const double offset : {-18000.0, 12000.0}) {
            const Taper taper{line, station - 50000, station + 80000, offset, offset + 4000};
            const CDPoint square = taper.Point(station, kSquare);
            EXPECT_THAT(square, IsNear(taper.OffsetPoint(station), 1e-6));
            for (const double degrees : {1.0, 0.01, -0.01, -1.0}) {
                SCOPED_TRACE(testing::Message() << station << " at " << offset << ", " << degrees);
                // Along the skewed line the offset line lies about |d| tan(angle) beside the square
                // point.
                const double reach = std::max(std::fabs(offset), std::fabs(offset + 4000));
                const double apart =
                    (taper.Point(station, Skew(90 + degrees)) - square).GetLength();
                EXPECT_LE(apart, 1.2 * reach * std::tan(ToRadian(std::fabs(degrees))) + 0.001);
            }
        }
    }
}

TEST(Extension, SkewedEndsReachBeyondTheBpAndTheEp) {
    const CLineInfo corner = Route().Leg(1e5).At(Ordinary(kPi / 2, 0)).Leg(1e5).Build();
    CSketra drawing;
    Whole(corner, 2000, 2000).Draw(drawing, Skew(45), Skew(135));
    EXPECT_THAT(Follow(drawing, {-2000, -2000}).points.back(),
                IsNear(CDPoint(102000, 102000), 0.001));
}

/// A line that nearly touches a parallel crosses it twice close together. On the outer side of a
/// curve they lie further apart along the parallel than along the stations: here less than a metre
/// of station, between two halvings of the curve, and more than a metre along the parallel.
TEST(Extension, LineFindsBothCrossingsOfAChordOnAnOuterParallel) {
    for (const int turn : {1, -1}) {
        const CLineInfo line = WithStraights({Ordinary(turn * 1.5, 30000)}, 50000);
        const Taper taper = Whole(line, turn * 30000, turn * 30000);
        const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
        double halved = line.GetStationLinePointByIp(0, LINE_ETC) - btc;
        while (halved > 1000) halved /= 2.0;
        const double from = btc + std::ceil(10000 / halved) * halved + 0.05 * halved;
        const CDPoint a = taper.OffsetPoint(from);
        const CDPoint b = taper.OffsetPoint(from + 0.9 * halved);
        SCOPED_TRACE(testing::Message() << turn << ", " << (b - a).GetLength() << " mm apart");
        const CDPoint along = (b - a).Unit();
        for (const auto& [base, nearest] :
             {std::pair(a - 5000 * along, a), std::pair(b + 5000 * along, b)}) {
            CDPoint xy;
            ASSERT_EQ(line.GetLineSplitByIp(0)->GetXyLineSplitExtend(
                          taper.from, taper.to, taper.fromOffset, taper.toOffset, base, along, xy),
                      1);
            EXPECT_THAT(xy, IsNear(nearest, 0.001));
        }
    }
}

TEST(Extension, SearchRangeLimitsTheCrossingsAndEndsTheDrawing) {
    CLineInfo line = WithStraights({Ordinary(0.3, 300000), Ordinary(-0.3, 300000)}, 100000);
    const Taper taper = Whole(line, 3000, 5000);
    const double inSecond = line.GetStationLinePointByIp(1, LINE_BTC) + 40000;
    const Pose pose = line.GetPose(inSecond);
    const auto crossElement = [&](long ip, CDPoint& xy) {
        return line.GetLineSplitByIp(ip)->GetXyLineSplitExtend(
            taper.from, taper.to, 3000, 5000, pose.xy, pose.tangent.Rotate(Skew(80)), xy);
    };
    CDPoint xy;
    EXPECT_EQ(crossElement(0, xy), 0);
    EXPECT_EQ(xy, CDPoint(-1e7, -1e8));
    EXPECT_EQ(crossElement(1, xy), 1);
    EXPECT_THAT(xy, IsNear(taper.Point(inSecond, Skew(80)), 0.001));

    line.SetSearchIpBySta(0, 1000, FALSE);
    EXPECT_EQ(taper.Find(inSecond, Skew(80), xy), 0);
    CSketra drawing;
    taper.Draw(drawing, kSquare, Skew(80));
    EXPECT_EQ(Kinds(drawing), (std::vector<long>{ETT_LINE, ETT_POLYLINE, ETT_LINE}));
}

TEST(Extension, RangeIsOrderedAndCutOffAndTheLawGoesOnBeyondIt) {
    const CLineInfo line = EveryKind();
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    const Taper whole = Whole(line, 2000, 3000);
    const Taper wider{line, 2 * bp - ep, 2 * ep - bp, 1000, 4000};
    const Taper reversed{line, ep, bp, 3000, 2000};
    EXPECT_NEAR(wider.Length(), whole.Length(), 1e-6);
    EXPECT_EQ(reversed.Length(), whole.Length());

    const Taper brief{line, bp, bp + 1000, 0, 1};
    const CDPoint nearlySquare{0.000005, 1.0};
    EXPECT_THAT(brief.Point(bp + 400000, nearlySquare),
                IsNear(line.GetXyLineDis(bp + 400000, 400), 1e-6));
    EXPECT_EQ(line.GetLengthByDisExtend(ep + 5000, ep + 1000, 0, 0), 4000);
    EXPECT_EQ(line.GetLengthByDisExtendMid(0, 1, 0, 0, 700, 200), 500);
}

TEST(Extension, GivesNothingWithoutARangeOnTheAlignment) {
    const CLineInfo line = EveryKind();
    const CLineInfo unbuilt;
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Taper tapers[] = {{line, bp - 9, bp - 1, 1, 2}, {line, ep + 1, ep + 9, 1, 2},
                            {line, ep + 1, bp, 1, 2},     {line, bp + 5, bp + 5, 1, 2},
                            {line, ep, ep + 9, 1, 2},     {line, nan, ep, 1, 2},
                            {line, bp, ep, nan, 2},       {unbuilt, 0, 9, 1, 2}};
    for (const Taper& t : tapers) {
        SCOPED_TRACE(&t - tapers);
        CDPoint xy;
        double station = 7;
        EXPECT_EQ(t.Find(bp, kSquare, xy), 0);
        EXPECT_EQ(t.line.GetXyLineExtendByIp(t.from, t.to, t.fromOffset, t.toOffset, 0, xy), 0);
        EXPECT_EQ(t.line.GetStationMatchByExtend(t.from, t.to, t.fromOffset, t.toOffset, bp,
                                                 station, Skew(80)),
                  0);
        EXPECT_EQ(station, 7);
        EXPECT_EQ(t.Length(), 0);
        CSketra drawing;
        t.Draw(drawing);
        EXPECT_THAT(Kinds(drawing), testing::IsEmpty());
    }

    CDPoint xy;
    EXPECT_EQ(line.GetXyLineExtendByIp(bp, ep, 1, 2, -1, xy), 0);
    EXPECT_EQ(line.GetXyLineExtendByIp(bp, ep, 1, 2, line.GetQtyIp(), xy), 0);
    EXPECT_EQ(Route().Leg(9000).Build().GetXyLineExtendByIp(0, 9000, 1, 2, 0, xy), 0);
}

}  // namespace
}  // namespace kavrel
