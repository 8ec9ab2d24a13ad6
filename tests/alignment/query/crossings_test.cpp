/*
 * Searches for where a parallel of one alignment meets a parallel of another, an arc, a segment or
 * the end of a chord, and holds the answers against ones found in another way. Many tests choose
 * the crossing first: Placed moves a target so that its parallel passes through a known point of
 * the line, and the search must return that station. Where several crossings are possible,
 * PiecesOf samples both parallels as polylines, and Crossings intersects them and refines each
 * hit. When a target meets the line more than once, the order along the target decides, not that
 * along the line. Lengths and stations are in millimetres.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

/// The alignment moved and turned so that its parallel at a station has the given pose.
CLineInfo Placed(CLineInfo line, double station, double offset, const Pose& pose) {
    // The pivot is read before anything moves, and the turn takes the alignment's direction there
    // to the wanted one. Every point then goes through the same rotation about the pivot and the
    // same shift to pose.xy, so lengths and stations stay as they were.
    const CDPoint pivot = line.GetXyLineDis(station, offset);
    const CDPoint turn = line.GetAngleAzimuth(station).BetweenAngle(pose.tangent);
    const auto move = [&](CDPoint& xy) { xy = pose.xy + (xy - pivot).Rotate(turn); };
    move(line.m_xyBp);
    move(line.m_xyEp);
    for (long i = 0; i < line.GetQtyIp(); ++i) move(line.m_pIPRecord[i].m_xyIp);
    // Only the BP, the EP and the IPs were moved, so what is derived from them must be computed
    // anew before any query. The error text is dropped: a caller notices a failed rebuild only
    // through its own checks.
    CString errors;
    line.SetDataIpLineOne(errors);
    return line;
}

TEST(Crossings, EveryPieceMeetsEveryPieceOfTheTarget) {
    const CLineInfo line = EveryKind();
    // The target crosses at 1.5 rad, about 86 degrees. Since both parallels run through pose.xy,
    // the station to find is the loop's own, and the angle to find is this turn from the line to
    // the target.
    const CDPoint angle = GetAngVecByRadian(1.5);
    for (const Curve& curve :
         {Ordinary(0.6, 600000, 250000, 200000), Ordinary(-0.6, 300000, 150000, 120000),
          Egg(1, 800000, 400000, 300000), Egg(-1, 400000, 800000, 300000), Railway(-0.7, 600000)}) {
        const CLineInfo alone = WithStraights({curve}, 50000);
        for (const double targetStation : StationOnEachPiece(alone, 0.7)) {
            for (const double station : StationOnEachPiece(line)) {
                SCOPED_TRACE(testing::Message() << station << " " << targetStation);
                const Pose pose{line.GetXyLineDis(station, 6000),
                                line.GetAngleAzimuth(station).Rotate(angle)};
                const CLineInfo target = Placed(alone, targetStation, -8000, pose);
                double found = 0;
                ASSERT_EQ(line.GetStationMatchLine(6000, &target, -8000, found), 1);
                EXPECT_NEAR(found, station, 0.001);
                CDPoint between;
                ASSERT_EQ(line.GetAngleMatchLine(6000, &target, -8000, between), 1);
                EXPECT_THAT(between, IsNear(angle, 1e-8));
            }
        }
    }
}

/// A point of a parallel, with the piece of its one-element alignment that it lies on.
struct Sampled {
    int piece;
    // The parameter of the sampled figure: a station on an alignment, but an angle in radians on
    // an arc, where Crossings steps it in the same way.
    double station;
    CDPoint xy;
};

/// The parallel of an alignment with one curve, piece by piece, as polylines with steps of 20 cm.
/// A railway parallel leaps at PC and CP, so the pieces' ends are a micrometre inside them. A
/// circle's parallel beyond its centre is left out.
std::vector<std::vector<Sampled>> PiecesOf(const CLineInfo& line, double offset) {
    const CLineSplit& element = *line.GetLineSplitStt();
    const double base = line.m_dStaBp + element.m_dLenStt;
    std::vector<std::vector<Sampled>> pieces;
    for (int piece = 0; piece < std::ssize(CLineSplit::kPieces); ++piece) {
        // An entry is added even for a piece that is then skipped, so that the index in the result
        // stays equal to the piece's number.
        pieces.emplace_back();
        const CLineSplit::Piece kind = CLineSplit::kPieces[piece];
        // The parallel of a circle has the radius R + turn · offset. With R = 300000, turn = 1 and
        // an offset of -350000 that is -50000, beyond the centre, and the entry stays empty.
        // Written as a negation, the test also skips a NaN.
        if (kind == CLineSplit::Piece::kCircle &&
            !(element.m_dR + element.GetTurn() * offset > 0.0)) {
            continue;
        }
        const auto [begin, end] = element.GetSpan(kind);
        // Both ends are drawn in by 0.001 below, and std::clamp needs a lower bound that is not
        // above the upper one, so a piece of 0.002 or less, such as an absent transition, stays
        // empty.
        if (!(begin + 0.002 < end)) continue;
        const int steps = int(std::ceil((end - begin) / 200.0));
        for (int i = 0; i <= steps; ++i) {
            const double at =
                std::clamp(begin + (end - begin) * i / steps, begin + 0.001, end - 0.001);
            pieces.back().push_back({piece, base + at, line.GetXyLineDis(base + at, offset)});
        }
    }
    return pieces;
}

using Figure = std::function<CDPoint(double)>;

/// Where two sets of polylines cross: pairs of points, one of each, made exact by Newton's method
/// on the figures that they were sampled from.
std::vector<std::pair<Sampled, Sampled>> Crossings(const std::vector<std::vector<Sampled>>& ours,
                                                   const Figure& our,
                                                   const std::vector<std::vector<Sampled>>& theirs,
                                                   const Figure& their) {
    constexpr double kCell = 2000.0;
    // std::floor, not a plain cast, because a cast rounds toward zero and would put -500 and 500
    // into the same cell.
    const auto cell = [](CDPoint xy) {
        return std::pair{long(std::floor(xy.x / kCell)), long(std::floor(xy.y / kCell))};
    };
    std::map<std::pair<long, long>, std::vector<std::pair<int, int>>> grid;
    // Each target segment is entered in every cell that its bounding box touches. Two segments
    // that cross share the cell of the crossing, so looking up the cells of our own segment's box
    // misses no pair.
    for (int p = 0; p < std::ssize(theirs); ++p) {
        for (int i = 0; i + 1 < std::ssize(theirs[p]); ++i) {
            const auto [x0, y0] = cell(theirs[p][i].xy);
            const auto [x1, y1] = cell(theirs[p][i + 1].xy);
            for (long x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                for (long y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
                    grid[{x, y}].push_back({p, i});
                }
            }
        }
    }
    std::vector<std::pair<Sampled, Sampled>> found;
    for (const std::vector<Sampled>& piece : ours) {
        for (int i = 0; i + 1 < std::ssize(piece); ++i) {
            const Sampled& a = piece[i];
            const Sampled& b = piece[i + 1];
            std::vector<std::pair<int, int>> near;
            const auto [x0, y0] = cell(a.xy);
            const auto [x1, y1] = cell(b.xy);
            for (long x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                for (long y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
                    const auto at = grid.find({x, y});
                    if (at != grid.end())
                        near.insert(near.end(), at->second.begin(), at->second.end());
                }
            }
            // A pair can share several cells, and without this its crossing would be reported once
            // for each of them.
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            for (const auto& [p, j] : near) {
                const Sampled& c = theirs[p][j];
                const Sampled& d = theirs[p][j + 1];
                const CDPoint ab = b.xy - a.xy;
                const CDPoint cd = d.xy - c.xy;
                const double across = ab.Cross(cd);
                if (across == 0.0) continue;
                // Solves a + u·ab = c + v·cd. For a = (0, 0), b = (2, 0), c = (1, -1) and d = (1,
                // 1) the divisor is 4 and both numerators are 2, so the segments cross at their
                // middles, u = v = 0.5.
                const double u = (c.xy - a.xy).Cross(cd) / across;
                const double v = (c.xy - a.xy).Cross(ab) / across;
                // The ranges are half open, so a crossing at a vertex shared by two segments of a
                // polyline counts for the one that begins there, not for both.
                if (u < 0.0 || u >= 1.0 || v < 0.0 || v >= 1.0) continue;
                double s = a.station + u * (b.station - a.station);
                double t = c.station + v * (d.station - c.station);
                // Newton's method on miss = 0 in the two unknowns s and t. The derivatives are
                // central differences over 0.02; dt is taken backwards because their figure enters
                // miss with a minus sign, and the two quotients over det are Cramer's rule.
                for (int k = 0; k < 8; ++k) {
                    const CDPoint miss = our(s) - their(t);
                    const CDPoint ds = (our(s + 0.01) - our(s - 0.01)) / 0.02;
                    const CDPoint dt = (their(t - 0.01) - their(t + 0.01)) / 0.02;
                    const double det = ds.Cross(dt);
                    if (det == 0.0) break;
                    const double ns = s - miss.Cross(dt) / det;
                    const double nt = t - ds.Cross(miss) / det;
                    // A step that leaves our segment by more than 1 mm heads for another crossing
                    // or diverges, so the last values are kept. A NaN fails the comparison and
                    // stops here too.
                    if (!(std::min(a.station, b.station) - 1.0 <= ns &&
                          ns <= std::max(a.station, b.station) + 1.0)) {
                        break;
                    }
                    s = ns;
                    t = nt;
                }
                // Where the refinement did not close the gap to a micrometre, as may happen near a
                // cusp, the crossing of the two polyline segments stands instead.
                if (!((our(s) - their(t)).GetLength() < 0.001)) {
                    s = a.station + u * (b.station - a.station);
                    t = c.station + v * (d.station - c.station);
                }
                const CDPoint xy = our(s);
                found.push_back({{a.piece, s, xy}, {c.piece, t, xy}});
            }
        }
    }
    return found;
}

/// A curve alone between straights of 300 m, at map coordinates and from station 1000 m.
CLineInfo Alone(const Curve& curve) {
    return WithStraights({curve}, 300000, Route(kMapOrigin, 0.3, 1000000));
}

/// CurvesOfEveryKindToBothSides, each alone.
std::vector<CLineInfo> EachCurveAlone() {
    std::vector<CLineInfo> lines;
    for (const Curve& curve : CurvesOfEveryKindToBothSides()) lines.push_back(Alone(curve));
    return lines;
}

/// The sharpest radius of an alignment's first curve.
double SharpestRadius(const CLineInfo& line) {
    const CLineSplit& element = *line.GetLineSplitStt();
    return element.m_dR2 > 0 ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
}

/// The station a fraction of the way from a tenth of its curve before the BTC of an alignment's
/// first curve to a tenth after its ETC.
double NearTheCurve(const CLineInfo& line, double fraction) {
    const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
    const double etc = line.GetStationLinePointByIp(0, LINE_ETC);
    return btc + (etc - btc) * (1.2 * fraction - 0.1);
}

TEST(Crossings, MeetParallelsAndArcsWhereTheParallelsTurnBack) {
    // Inside a curve and further from it than a radius of curvature the parallel of a transition
    // turns back at a cusp. Each alignment and target is one of these, at an inner offset of up
    // to 2.5 radii, and each crossing is held against that of polylines: on the first piece of the
    // target (of this alignment, for an arc) that is crossed.
    const std::vector<CLineInfo> lines = EachCurveAlone();
    // The seed is fixed, and each statement of the loop draws at most one number, so the
    // unspecified order in which arguments are evaluated cannot change the cases.
    std::mt19937 random(13);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto inner = [&](const CLineInfo& line) {
        return -line.GetLineSplitStt()->GetTurn() * 2.5 * unit(random) * SharpestRadius(line);
    };
    const auto inCurve = [&](const CLineInfo& line) { return NearTheCurve(line, unit(random)); };
    int met = 0;
    int arcs = 0;
    for (int i = 0; i < 240; ++i) {
        const CLineInfo& line = lines[i % lines.size()];
        const double offset = inner(line);
        const double station = inCurve(line);
        const CDPoint xy = line.GetXyLineDis(station, offset);
        const CDPoint direction = GetAngVecByRadian(2.0 * kPi * unit(random));
        const CLineInfo& other = lines[i / lines.size() % lines.size()];
        const double targetOffset = inner(other);
        const CLineInfo target = Placed(other, inCurve(other), targetOffset, {xy, direction});
        SCOPED_TRACE(testing::Message() << i << ": station " << station << " offset " << offset
                                        << " target offset " << targetOffset);

        const auto ours = PiecesOf(line, offset);
        const Figure our = [&](double s) { return line.GetXyLineDis(s, offset); };
        const auto crossings = Crossings(ours, our, PiecesOf(target, targetOffset), [&](double s) {
            return target.GetXyLineDis(s, targetOffset);
        });
        int first = 5;
        for (const auto& [mine, theirs] : crossings) first = std::min(first, theirs.piece);
        double found = 0.0;
        // Both parallels pass through xy, yet no crossing is expected where xy lies on a circle's
        // parallel beyond its centre, which PiecesOf leaves out.
        EXPECT_EQ(line.GetStationMatchLine(offset, &target, targetOffset, found),
                  !crossings.empty());
        if (!crossings.empty()) {
            ++met;
            const CDPoint at = line.GetXyLineDis(found, offset);
            EXPECT_TRUE(std::any_of(crossings.begin(), crossings.end(), [&](const auto& c) {
                return c.second.piece == first && (c.first.xy - at).GetLength() < 1.0;
            })) << found;
        }

        // An arc through xy, which sweeps from either side of it.
        const double radius = (0.2 + 2.0 * unit(random)) * line.GetLineSplitStt()->m_dR;
        const CDPoint centre = xy + radius * GetAngVecByRadian(2.0 * kPi * unit(random));
        const double middle = (xy - centre).GetAngleRadian() + unit(random) - 0.5;
        const double sweep = 0.5 + 2.0 * unit(random);
        std::vector<Sampled> arc;
        for (int j = 0; j <= 4000; ++j) {
            const double angle = middle + sweep * (j / 4000.0 - 0.5);
            arc.push_back({0, angle, centre + radius * GetAngVecByRadian(angle)});
        }
        const auto onArc = Crossings(ours, our, {arc}, [&](double angle) {
            return centre + radius * GetAngVecByRadian(angle);
        });
        int firstPiece = 5;
        for (const auto& [mine, theirs] : onArc) firstPiece = std::min(firstPiece, mine.piece);
        EXPECT_EQ(line.GetStationMatchArc(centre, radius, GetAngVecByRadian(middle - sweep / 2),
                                          GetAngVecByRadian(middle + sweep / 2), found, offset),
                  !onArc.empty());
        // The arc reaches 0.25 to 1.25 rad to either side of its middle, while xy lies up to 0.5
        // rad from it, so an arc can end short of xy and cross nothing. Such a round has been
        // checked above and does not count toward the minimum.
        if (onArc.empty()) continue;
        ++arcs;
        const CDPoint at = line.GetXyLineDis(found, offset);
        EXPECT_TRUE(std::any_of(onArc.begin(), onArc.end(), [&](const auto& c) {
            return c.first.piece == firstPiece && (c.first.xy - at).GetLength() < 1.0;
        })) << found;
    }
    EXPECT_GT(met, 150);
    EXPECT_GT(arcs, 150);
}

TEST(Crossings, TargetsTransitionGivesItsFirstCrossing) {
    // Each alignment and target has one curve, with a parallel on either side at up to 2.5 radii,
    // and the crossing is held against those of polylines. On a transition of the target it is
    // the first along it of those that cross clearly, not where the parallels all but coincide.
    // At a cusp the polylines may miss a crossing: there the target's parallel is scanned.
    const std::vector<CLineInfo> lines = EachCurveAlone();
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto offsetOf = [&](const CLineInfo& line) {
        return (5.0 * unit(random) - 2.5) * SharpestRadius(line);
    };
    const auto inCurve = [&](const CLineInfo& line) { return NearTheCurve(line, unit(random)); };
    /// The piece, numbered as by PiecesOf, and the station of the target's parallel at xy.
    const auto onTarget = [](const CLineInfo& target, double offset, CDPoint xy) {
        double station = target.m_dStaBp;
        double distance = std::numeric_limits<double>::infinity();
        const auto offer = [&](double s) {
            const double d = (target.GetXyLineDis(s, offset) - xy).GetLength();
            if (d < distance) std::tie(station, distance) = std::pair{s, d};
        };
        // Finds the nearest point in two rounds: samples every 10 mm, then steps halved down to
        // 1e-7 around the best so far. Because offer changes station, at holds the middle still
        // while both sides are tried.
        for (double s = target.m_dStaBp; s <= target.GetStationEpLine(); s += 10) offer(s);
        for (double step = 10; step > 1e-7; step /= 2) {
            const double at = station;
            offer(at - step);
            offer(at + step);
        }
        // Counts the key points passed: 0 is the straight before the curve, 1 and 3 are the
        // transitions, 2 is the circle and 4 the straight after it.
        int piece = 0;
        for (const LINE_POINT key : {LINE_BTC, LINE_BC, LINE_EC, LINE_ETC}) {
            piece += station > target.GetStationLinePointByIp(0, key);
        }
        return std::tuple{piece, station, distance};
    };
    int onTransitions = 0;
    for (int i = 0; i < 600; ++i) {
        const CLineInfo& line = lines[i % lines.size()];
        const double offset = offsetOf(line);
        const CDPoint xy = line.GetXyLineDis(inCurve(line), offset);
        const CDPoint direction = GetAngVecByRadian(2.0 * kPi * unit(random));
        const CLineInfo& other = lines[i / lines.size() % lines.size()];
        const double targetOffset = offsetOf(other);
        const CLineInfo target = Placed(other, inCurve(other), targetOffset, {xy, direction});
        SCOPED_TRACE(testing::Message()
                     << i << ": offset " << offset << " target offset " << targetOffset);

        const Figure our = [&](double s) { return line.GetXyLineDis(s, offset); };
        const Figure their = [&](double s) { return target.GetXyLineDis(s, targetOffset); };
        const auto crossings =
            Crossings(PiecesOf(line, offset), our, PiecesOf(target, targetOffset), their);
        int first = 5;
        for (const auto& [mine, theirs] : crossings) first = std::min(first, theirs.piece);
        double earliest = std::numeric_limits<double>::infinity();
        for (const auto& [mine, theirs] : crossings) {
            // The sine of the angle between the two parallels, from differences over 0.02. Above
            // 0.01, about 0.6 degrees, a crossing counts as clear. Flatter ones are left out of
            // earliest, which stays infinite if none is clear, and then the last check holds for
            // any station.
            const double sine =
                (our(mine.station + 0.01) - our(mine.station - 0.01))
                    .Unit()
                    .Cross((their(theirs.station + 0.01) - their(theirs.station - 0.01)).Unit());
            if (theirs.piece == first && std::fabs(sine) > 0.01) {
                earliest = std::min(earliest, theirs.station);
            }
        }

        double found = 0.0;
        // If the search finds nothing, the polylines must have found nothing either. The reverse
        // is not demanded: a station found where they have no crossing is judged below by its
        // distance from the target.
        if (!line.GetStationMatchLine(offset, &target, targetOffset, found)) {
            EXPECT_TRUE(crossings.empty());
            continue;
        }
        const CDPoint at = line.GetXyLineDis(found, offset);
        const auto match = std::find_if(crossings.begin(), crossings.end(), [&](const auto& c) {
            return (c.first.xy - at).GetLength() < 0.01;
        });
        auto [piece, station, distance] =
            match != crossings.end() ? std::tuple{match->second.piece, match->second.station, 0.0}
                                     : onTarget(target, targetOffset, at);
        EXPECT_LT(distance, 0.01);
        EXPECT_LE(piece, first);
        // earliest was collected on the piece first, so it can be compared only if the found
        // crossing lies there too. An earlier piece passes the check above, since the polylines
        // may have missed a crossing on it.
        if (piece == first && (piece == 1 || piece == 3)) {
            ++onTransitions;
            EXPECT_LE(station, earliest + 0.01);
        }
    }
    EXPECT_GT(onTransitions, 250);
}

TEST(Crossings, CrossingBeforeACuspIsFoundFromEitherSide) {
    // Inner parallels of an egg and of a railway curve, crossed by that of a clothoid at the point
    // of the given stations, before the cusps of the first two.
    const std::vector<Curve> curves = CurvesOfEveryKindToBothSides();
    struct Case {
        int curve;
        double offset;
        double station;
        double heading;
        int other;
        double otherOffset;
        double otherStation;
    };
    for (const Case& c :
         {Case{3, 338840.923, 1441543.295, 5.22009065, 0, 243584.639, 1383702.990},
          Case{5, 286739.688, 1457193.391, 0.76766961, 0, 107227.880, 1370166.445}}) {
        const CLineInfo line = Alone(curves[c.curve]);
        const CLineInfo target =
            Placed(Alone(curves[c.other]), c.otherStation, c.otherOffset,
                   {line.GetXyLineDis(c.station, c.offset), GetAngVecByRadian(c.heading)});
        double station = 0;
        ASSERT_EQ(line.GetStationMatchLine(c.offset, &target, c.otherOffset, station), 1)
            << c.curve;
        EXPECT_NEAR(station, c.station, 1e-3);
        ASSERT_EQ(target.GetStationMatchLine(c.otherOffset, &line, c.offset, station), 1);
        EXPECT_NEAR(station, c.otherStation, 1e-3);
    }
}

TEST(Crossings, RampsThatCrossAtAFlatAngleOrBeginOnTheLineAreFound) {
    const CLineInfo line = EveryKind();
    const CLineInfo ramp = WithStraights({Ordinary(0.9, 100000, 70000, 70000)}, 10000);
    for (const double station : StationOnEachPiece(line)) {
        SCOPED_TRACE(station);
        const Pose pose = line.GetPose(station);
        double found = 0;
        // These stations are joins: the BP, where the ramp begins on the line itself, the end of
        // its first straight, and the start of its circle. A search that takes the end of a piece
        // to be outside it could lose them.
        for (const double key : {0.0, 10000.0, ramp.GetStationLinePointByIp(0, LINE_BC)}) {
            const CLineInfo junction = Placed(ramp, key, 0, {pose.xy, pose.tangent.Rotate90()});
            ASSERT_EQ(line.GetStationMatchLine(0, &junction, 0, found), 1);
            EXPECT_NEAR(found, station, 0.002);
        }
        // The sharper ramp dips across the line and back within some 250 mm.
        const CDPoint flat = pose.tangent.Rotate(GetAngVecByRadian(-0.0007));
        // At 45000 the ramp is 35000 into a clothoid with A = 70000, so its radius there is 4.9e9
        // / 35000 = 140000. From a straight line, left at 0.0007 rad, it would come back after 2 ·
        // 0.0007 · 140000 = 196 mm, so a tolerance of 0.1 tells the two crossings apart.
        const CLineInfo grazing = Placed(ramp, 45000, 0, {pose.xy, flat});
        ASSERT_EQ(line.GetStationMatchLine(0, &grazing, 0, found), 1);
        EXPECT_NEAR(found, station, 0.1);
    }
}

TEST(Crossings, StepOfARailwayCurveGivesNoFalseStation) {
    const CLineInfo line = WithStraights({Railway(0.7, 600000)}, 50000);
    const Pose pc = line.GetPose(line.GetStationLinePointByIp(0, LINE_BC));
    for (double ahead = -4; ahead <= 1; ahead += 0.25) {
        // The target starts 5000 to the right and runs 10000 to the left, square to the line, so
        // it reaches 5000 beyond it on either side. Quarters are exact in binary, so ahead takes
        // its 21 values without drift.
        const Pose square{pc.Ahead(ahead).Offset(5000), pc.tangent.Rotate90()};
        const CLineInfo target = Route(square.xy, square.tangent.GetAngleRadian()).Leg(1e4).Build();
        double station = 0;
        if (line.GetStationMatchLine(0, &target, 0, station)) {
            EXPECT_NEAR((line.GetXyLine(station) - square.xy).Cross(square.tangent), 0, 0.01);
        } else {
            // Only a target that falls within these 3 mm before the PC, at the step, may meet
            // nothing. Missing one anywhere else fails.
            EXPECT_TRUE(-3 < ahead && ahead < 0) << ahead;
        }
    }
}

TEST(Crossings, TargetThatCrossesOnlyTheChordIsNotMet) {
    const CLineInfo line = WithStraights({Ordinary(2.0, 600000)}, 300000);
    // The middle of the chord lies some 528 m from the curve: the IP stands 1039 m off the chord,
    // and the curve passes 510 m short of the IP. The target is only about 160 m long.
    const Pose chord{(line.m_xyBp + line.m_xyEp) / 2, (line.m_xyEp - line.m_xyBp).Unit()};
    const CLineInfo target = Placed(WithStraights({Ordinary(0.9, 100000, 70000, 70000)}, 10000),
                                    30000, 0, {chord.xy, chord.tangent.Rotate({0.8, 0.6})});
    double station = 0;
    CDPoint angle;
    EXPECT_EQ(line.GetStationMatchLine(0, &target, 0, station), 0);
    EXPECT_EQ(line.GetAngleMatchLine(0, &target, 0, angle), 0);
    EXPECT_EQ(line.GetStationMatchLine(0, nullptr, 0, station), 0);
    EXPECT_EQ(station, kNoStation);
}

TEST(Crossings, TargetThatEndsShortLeavesTheStationItPointsAt) {
    const CLineInfo line = WithStraights({Ordinary(0.5, 600000)}, 300000);
    const CLineInfo target = Route({70000, -50000}, kPi / 2).Leg(20000).Build();
    double station = 0;
    EXPECT_EQ(line.GetStationMatchLine(0, &target, 1000, station), 0);
    // The target ends at y = -30000, short of the line at y = 0. Its parallel 1000 to the right
    // has x = 71000, so carried straight on it would meet the line at 71000. The result is 0, and
    // the station is set all the same.
    EXPECT_NEAR(station, 71000, 1e-6);
}

TEST(Crossings, FirstInTheTargetsOrderWins) {
    // The line runs against the target, and cuts off its curve at two places.
    const CLineInfo curve = WithStraights({Ordinary(0.8, 400000, 200000, 200000)}, 100000);
    const std::vector<double> on = StationOnEachPiece(curve);
    for (const auto& [first, second] : {std::pair{0, 2}, {1, 2}, {1, 3}, {2, 3}, {3, 4}}) {
        const CDPoint from = curve.GetXyLine(on[second]);
        const CDPoint chord = curve.GetXyLine(on[first]) - from;
        // The line starts 1000 before the later crossing and runs back to the earlier one. A
        // search in the line's own order would therefore give 1000 instead of 1000 plus the
        // chord's length.
        const CLineInfo line =
            Route(from - 1000 * chord.Unit(), chord.GetAngleRadian()).Leg(900000).Build();
        double station = 0;
        ASSERT_EQ(line.GetStationMatchLine(0, &curve, 0, station), 1);
        EXPECT_NEAR(station, 1000 + chord.GetLength(), 0.001) << first << " " << second;
    }
}

TEST(Crossings, AgreeWithPolylinesOnWindingAlignments) {
    int met = 0;
    for (unsigned seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const CLineInfo line = RandomAlignment(seed, 3, Traffic(seed % 2));
        const CLineInfo other = RandomAlignment(seed + 100, 3, Traffic(seed / 2 % 2));
        const Pose middle = line.GetPose((line.m_dStaBp + line.GetStationEpLine()) / 2);
        // The target's parallel at 700000 is laid on the line's middle, so the target itself runs
        // 700 m to the left there, and only bends can bring the two together. That leaves both
        // outcomes in the sample, which the two counts at the end demand.
        const CLineInfo target =
            Placed(other, (other.m_dStaBp + other.GetStationEpLine()) / 2, 700000, middle);
        const auto polyline = [](const CLineInfo& l, double offset) {
            std::vector<CDPoint> points;
            const double step = (l.GetStationEpLine() - l.m_dStaBp) / 200;
            for (int i = 0; i <= 200; ++i) {
                points.push_back(l.GetXyLineDis(l.m_dStaBp + i * step, offset));
            }
            return points;
        };
        const std::vector<CDPoint> ours = polyline(line, 5000);
        const std::vector<CDPoint> theirs = polyline(target, -3000);
        bool cross = false;
        for (int i = 0; i < 200 && !cross; ++i) {
            CDPoint xy;
            cross = GetXyMatchPolylineAndSeg(theirs[i], theirs[i + 1], ours.data(), 201, xy);
        }

        double station = 0;
        ASSERT_EQ(line.GetStationMatchLine(5000, &target, -3000, station), cross);
        if (!cross) continue;
        ++met;
        EXPECT_NEAR(target.GetDisMatchVerticalByXy(line.GetXyLineDis(station, 5000)), -3000, 0.01);
    }
    EXPECT_GT(met, 5);
    EXPECT_LT(met, 35);
}

TEST(Crossings, SegmentIsMetThoughItsLineHasANearerCrossing) {
    const CLineInfo line = WithStraights({Ordinary(1.5, 200000)}, 100000);
    const CDPoint behind = line.GetXyLineDis(150000, 3000);
    const CDPoint ahead = line.GetXyLineDis(350000, 3000);
    // The segment's line cuts the parallel at both 150000 and 350000. Starting 100 beyond the
    // first leaves only the second, starting 100 before it makes the first the answer, and cutting
    // the far end short by 1 as well leaves none. An end lying on the parallel counts as met.
    const CDPoint along = (ahead - behind).Unit();
    double station = 7;
    EXPECT_EQ(line.GetStationMatchSegment(ahead, ahead, station, 3000), 0);
    EXPECT_EQ(station, 7);
    EXPECT_EQ(line.GetStationMatchSegment(behind + 100 * along, ahead, station, 3000), 1);
    EXPECT_NEAR(station, 350000, 1e-5);
    EXPECT_EQ(line.GetStationMatchSegment(behind - 100 * along, ahead, station, 3000), 1);
    EXPECT_NEAR(station, 150000, 1e-5);
    EXPECT_EQ(line.GetStationMatchSegment(behind + 100 * along, ahead - along, station, 3000), 0);
}

TEST(Crossings, SkewedLineReachesTheTarget) {
    const CLineInfo line = Route().Leg(100000).Build();
    const CLineInfo right = Route({0, -8000}).Leg(100000).Build();
    const CDPoint skew{0.6, 0.8};
    // From (50000, 0) the direction (0.6, 0.8) has to be followed back by 15000 to come down to y
    // = -8000 - 4000, which gives x = 50000 - 9000 = 41000.
    EXPECT_THAT(line.GetXyMatchLineDis(50000, skew, &right, 4000),
                IsNear(CDPoint(41000, -12000), 1e-9));
    // Both distances are 8000 / 0.8 = 10000, measured against the given direction, yet their signs
    // differ: positive where the target lies to the right, negative where it lies to the left.
    EXPECT_NEAR(line.GetDisMatchAngByTargetLine(&right, 50000, skew, 0, 0), 10000, 1e-9);
    EXPECT_NEAR(right.GetDisMatchAngByTargetLine(&line, 50000, -skew, 0, 0), -10000, 1e-9);

    // From station 1000 the skewed lines reach the targets' level at x = -8000 and x = -5000,
    // before the BP, so nothing is met and the results are a default point and 0.
    EXPECT_EQ(line.GetXyMatchLineDis(1000, skew, &right, 4000), CDPoint());
    EXPECT_EQ(line.GetDisMatchAngByTargetLine(&right, 1000, skew, 0, 0), 0);
    EXPECT_EQ(line.GetDisMatchAngByTargetLine(nullptr, 50000, skew, 0, 0), 0);
}

TEST(Crossings, ChordHasItsLengthInBothDirections) {
    const CLineInfo line = EveryKind();
    for (const double from : StationOnEachPiece(line)) {
        for (const double length : {-90000.0, 90000.0}) {
            const double to = line.GetStationBySegment(from, length, -7000);
            const CDPoint chord = line.GetXyLineDis(to, -7000) - line.GetXyLineDis(from, -7000);
            EXPECT_NEAR(std::copysign(chord.GetLength(), to - from), length, 0.01) << from;
        }
    }
}

/// The chord that the end of a segment is promised, in mm.
constexpr double kChord = 0.01;

TEST(Crossings, ChordOnACircleIsThatOfItsParallel) {
    // Any parallel of a circle is a circle of radius |R + turn·d|, on which a chord of length
    // q·2ρ spans the angle 2·asin(q), and so the stations 2R·asin(q). Beyond the centre the
    // parallel runs back, and beyond twice the radius faster than the centre line.
    constexpr double kRadius = 300000.0;
    for (const double deflection : {3.0, -3.0}) {
        const CLineInfo line = Route().Leg(1e6).At(Ordinary(deflection, kRadius)).Leg(1e6).Build();
        const double bc = line.GetStationLinePointByIp(0, LINE_BC);
        const double ec = line.GetStationLinePointByIp(0, LINE_EC);
        const double turn = deflection > 0 ? 1 : -1;
        for (const double side : {1.0, -1.0}) {
            // A factor of exactly 1 is not among these: on the inner side the parallel would
            // shrink to the centre, where every chord has length 0.
            for (const double times : {0.0, 0.5, 0.99, 1.01, 1.5, 1.99, 2.01, 3.5, 20.0}) {
                const double offset = side * times * kRadius;
                const double parallel = std::fabs(kRadius + turn * offset);
                for (const auto& [from, sense] : {std::pair{bc, 1.0},
                                                  {ec, -1.0},
                                                  {(bc + ec) / 2, 1.0},
                                                  {(bc + ec) / 2, -1.0}}) {
                    for (const double q : {0.001, 0.3, 0.6, 0.95, 0.995}) {
                        // With an inner offset of 450000 the parallel has the radius 150000. For q
                        // = 0.6 the chord is 180000 long, and the station moves by 600000 ·
                        // asin(0.6) = 386101.
                        const double along = 2 * kRadius * std::asin(q);
                        // Skips a chord that would run past the end of the circle, where the
                        // formula no longer holds. From the middle only 450000 is left in either
                        // direction, too little for q = 0.95 and 0.995.
                        if (sense * (from + sense * along - (bc + ec) / 2) > (ec - bc) / 2)
                            continue;
                        SCOPED_TRACE(testing::Message() << deflection << " " << offset << " "
                                                        << from << " " << sense << " " << q);
                        const double to =
                            line.GetStationBySegment(from, sense * q * 2 * parallel, offset);
                        // The change of the chord with the station.
                        const double rate = parallel / kRadius * std::sqrt(1 - q * q);
                        // The chord 2ρ·sin(s / 2R) grows by ρ/R · sqrt(1 - q²) for each unit of
                        // station. Near a full diameter that is small, about 0.1 for q = 0.995 on
                        // the centre line, so a chord within 0.01 leaves the station free by 0.1.
                        EXPECT_NEAR(to, from + sense * along, kChord / rate);
                    }
                }
            }
        }
    }
}

TEST(Crossings, ChordGoesOnWhereTheParallelCannotHoldIt) {
    // Longer than the circle's diameter, the chord reaches its length on the exit straight, where
    // it solves |D + u·T|² = l² with D from the start to the straight's first point.
    const CLineInfo line = Route().Leg(1e6).At(Ordinary(3.0, 300000)).Leg(1e6).Build();
    const double bc = line.GetStationLinePointByIp(0, LINE_BC);
    const double ec = line.GetStationLinePointByIp(0, LINE_EC);
    const CDPoint tangent = line.GetAngleAzimuth(ec);
    for (const double offset : {-250000.0, -400000.0, 40000.0}) {
        const double parallel = std::fabs(300000 + offset);
        const double length = 2.2 * parallel;
        const CDPoint chord = line.GetXyLineDis(ec, offset) - line.GetXyLineDis(bc, offset);
        const double p = chord.Dot(tangent);
        // The quadratic u² + 2pu + |D|² - l² = 0 has a root on each side of zero, because the
        // length exceeds the diameter and so |D|. The positive one lies ahead on the straight.
        const double u = -p + std::sqrt(p * p - chord.Dot(chord) + length * length);
        EXPECT_NEAR(line.GetStationBySegment(bc, length, offset), ec + u, 1e-6) << offset;
    }

    // The straights go on beyond the BP and the EP.
    const double ep = line.GetStationEpLine();
    for (const double offset : {0.0, 3000.0}) {
        EXPECT_NEAR(line.GetStationBySegment(ep - 10000, 50000, offset), ep + 40000, 1e-6);
        EXPECT_NEAR(line.GetStationBySegment(10000, -50000, offset), -40000, 1e-6);
        EXPECT_NEAR(line.GetStationBySegment(ep + 10000, -50000, offset), ep - 40000, 1e-6);
    }

    // At a corner the outer parallel leaps, and a length that it leaps over ends at the corner.
    const CLineInfo corner = Route().Leg(1e6).At(Ordinary(1.0, 0)).Leg(1e6).Build();
    // Up to the corner the chord grows to 10000, and just past it the chord is about 14392. A
    // length halfway, 12196, falls into the leap and must give the corner's own station.
    const CDPoint from = corner.GetXyLineDis(990000, 5000);
    const double after = (corner.GetXyLineDis(1e6 + 1e-6, 5000) - from).GetLength();
    EXPECT_NEAR(corner.GetStationBySegment(990000, 9999, 5000), 999999, 1e-6);
    EXPECT_NEAR(corner.GetStationBySegment(990000, (10000 + after) / 2, 5000), 1e6, 1e-6);
    const double to = corner.GetStationBySegment(990000, after + 1000, 5000);
    EXPECT_GT(to, 1e6);
    EXPECT_NEAR((corner.GetXyLineDis(to, 5000) - from).GetLength(), after + 1000, kChord);
}

TEST(Crossings, ChordEndIsTheFirstThatAScanFinds) {
    // Walk each parallel in steps that its chord cannot outrun: no chord grows faster than the
    // parallel runs, 1 + κ|d| times as fast as the centre line. Each curve alone, and alignments
    // of several, from before the first curve to beyond the last.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int far = 0;
    std::vector<CLineInfo> lines = EachCurveAlone();
    lines.push_back(EveryKind());
    lines.push_back(RandomAlignment(1, 6, Traffic::kRailway));
    for (const CLineInfo& line : lines) {
        double sharpest = std::numeric_limits<double>::infinity();
        for (const CLineSplit* element : line.m_arrLineSplit) {
            sharpest = std::min(
                {sharpest, element->m_dR, element->m_dR2 > 0 ? element->m_dR2 : element->m_dR});
        }
        const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
        const double etc = line.GetStationLinePointByIp(line.GetQtyIp() - 1, LINE_ETC);
        for (int i = 0; i < 150; ++i) {
            const double from = btc + (etc - btc) * (1.2 * unit(random) - 0.1);
            const double offset = (5 * unit(random) - 2.5) * sharpest;
            const double length = (unit(random) < 0.5 ? -1 : 1) * 1.5 * (etc - btc) * unit(random) *
                                  std::max(1.0, std::fabs(offset) / sharpest);
            SCOPED_TRACE(testing::Message() << line.GetQtyIp() << " IPs from " << from << " offset "
                                            << offset << " length " << length);
            // The factor 1.2 is a margin over that bound. At an offset of twice the sharpest
            // radius the speed is 3.4, so a chord that is still 34000 short moves the scan on by
            // 10000.
            const double speed = 1.0 + 1.2 * std::fabs(offset) / sharpest;
            const CDPoint start = line.GetXyLineDis(from, offset);
            const auto chord = [&](double s) {
                return (line.GetXyLineDis(s, offset) - start).GetLength();
            };
            const double sense = length > 0 ? 1 : -1;
            double before = from;
            double at = from;
            for (int step = 0; step < 1000000 && chord(at) < std::fabs(length) - 1e-6; ++step) {
                before = at;
                at += sense * std::max((std::fabs(length) - chord(at)) / speed, 0.01);
            }
            // The scan may step over the length: halve back to it.
            for (int k = 0; k < 60 && chord(at) > std::fabs(length) + 1e-6; ++k) {
                const double middle = (before + at) / 2;
                (chord(middle) < std::fabs(length) ? before : at) = middle;
            }

            const double to = line.GetStationBySegment(from, length, offset);
            EXPECT_NEAR(chord(to), std::fabs(length), kChord);
            // A chord of the right length is not enough, since the parallel may reach that
            // distance several times: the point must also be where the scan first arrived.
            EXPECT_THAT(line.GetXyLineDis(to, offset), IsNear(line.GetXyLineDis(at, offset), 0.1))
                << to << " " << at;
            far += std::fabs(offset) * line.GetCurveRate(to) > 1;
        }
    }
    EXPECT_GT(far, 100);
}

TEST(Crossings, ChordOfNoNumberIsNoStation) {
    const double inf = std::numeric_limits<double>::infinity();
    const CLineInfo line = WithStraights({Ordinary(0.8, 300000, 200000, 200000)}, 100000);
    // Each row has exactly one value that is NaN or infinite, in the offset, the length or the
    // station, so an argument that goes unchecked shows up by itself.
    for (const auto& [station, length, offset] : {std::tuple{2e5, 1e4, std::nan("")},
                                                  {2e5, 1e4, inf},
                                                  {2e5, 1e4, -inf},
                                                  {2e5, std::nan(""), 0.0},
                                                  {2e5, inf, 3000.0},
                                                  {2e5, -inf, 0.0},
                                                  {std::nan(""), 1e4, 0.0},
                                                  {inf, 1e4, 0.0}}) {
        EXPECT_EQ(line.GetStationBySegment(station, length, offset), kNoStation)
            << station << " " << length << " " << offset;
        EXPECT_EQ(Route().Leg(1e6).Build().GetStationBySegment(station, length, offset),
                  kNoStation);
    }
    // Parallels of a million kilometres still give a chord within its tolerance.
    for (const double offset : {1e12, -1e12}) {
        // Near 1e12 neighbouring doubles are about 0.00012 apart, so coordinates there still
        // resolve the tolerance of 0.01.
        const double to = line.GetStationBySegment(3e5, 1e4, offset);
        EXPECT_NEAR((line.GetXyLineDis(to, offset) - line.GetXyLineDis(3e5, offset)).GetLength(),
                    1e4, kChord);
    }
}

TEST(Crossings, SearchesEndOnAnyNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const CLineInfo unbuilt;
    // inf - inf is NaN. Each value serves as a transition's parameter, an offset, a coordinate and
    // a length. No particular result is expected, only that the calls return and that a station
    // reported as found is finite.
    for (const double x : {0.0, -1e9, 1e300, inf, inf - inf}) {
        const CLineInfo odd = Route().Leg(3e5).At(Ordinary(0.5, 2e5, x, 1e5)).Leg(3e5).Build();
        const CLineInfo sound = WithStraights({Railway(0.7, 600000)}, 50000);
        for (const CLineInfo* line : {&odd, &sound, &unbuilt}) {
            double station = 0;
            if (line->GetStationMatchLine(x, &odd, x, station)) {
                EXPECT_TRUE(std::isfinite(station));
            }
            if (line->GetStationMatchArc({x, 0}, x, {1, 0}, {x, 1}, station, x)) {
                EXPECT_TRUE(std::isfinite(station));
            }
            line->GetStationBySegment(1000, x, x);
            line->GetStationByScInLine(250000, x, {1, x}, x);
        }
    }

    // The parallels of an alignment, or of a copy of it, at two offsets never meet, but run
    // beside each other all along.
    double station = 0;
    for (const CLineInfo& line : {test::RandomAlignment(3, 12), EveryKind()}) {
        // The copy has the same geometry at another address, so comparing pointers is not enough
        // to recognise it.
        const CLineInfo copy = line;
        for (const auto& [offset, other] :
             {std::pair{0.225, -1.0}, {3000.0, -2000.0}, {0.0, 5.0}}) {
            for (const CLineInfo* target : {&line, &copy}) {
                EXPECT_EQ(line.GetStationMatchLine(offset, target, other, station), 0);
                CDPoint angle;
                EXPECT_EQ(line.GetAngleMatchLine(offset, target, other, angle), 0);
            }
        }
    }

    // Searching every stretch of every pair of transitions would take minutes.
    const CLineInfo longest = test::RandomAlignment(0, kMaxIps);
    EXPECT_EQ(longest.GetStationMatchLine(1e9, &longest, inf, station), 0);
    EXPECT_EQ(longest.GetStationMatchLine(1e15, &longest, 1.001e15, station), 0);
}

// A transition that winds round more than four times, as no road does, crosses nothing: its
// parallel crosses its own windings ever more often toward their middle. One that turns by less
// than half a turn is crossed from either side.
TEST(Crossings, TransitionThatWindsRoundFourTimesCrossesNothing) {
    constexpr double kRadius = 100000.0;
    for (const double turns : {0.4, 2.5}) {
        SCOPED_TRACE(turns);
        // A clothoid from a straight turns by A² / (2R²) into its circle.
        const double a = kRadius * std::sqrt(2.0 * kPi * 2.0 * turns);
        const CLineInfo wound = Route().Leg(1e6).At(Ordinary(0.5, kRadius, a, 0)).Leg(1e6).Build();
        const CLineSplit& element = *wound.GetLineSplitStt();
        const double middle = wound.m_dStaBp + element.m_dLenStt + element.m_dL1 / 2.0;
        // The crossing line starts 20000 to the right of the transition's middle and runs 40000
        // square to it, so the middle itself lies on it.
        const Pose square{wound.GetXyLineDis(middle, 20000.0),
                          wound.GetAngleAzimuth(middle).Rotate90()};
        const CLineInfo across =
            Route(square.xy, square.tangent.GetAngleRadian()).Leg(40000).Build();
        double station = 0;
        const int found = wound.GetStationMatchLine(0, &across, 0, station);
        const CDPoint crossing = wound.GetXyLineDis(station, 0);
        double stationBack = 0;
        const int foundBack = across.GetStationMatchLine(0, &wound, 0, stationBack);
        if (turns < 1.0) {
            EXPECT_EQ(found, 1);
            EXPECT_EQ(foundBack, 1);
            EXPECT_LT(std::fabs(across.GetDisMatchVerticalByXy(crossing)), 1e-3);
        } else {
            EXPECT_EQ(found, 0);
            EXPECT_EQ(foundBack, 0);
        }
    }
}

}  // namespace
}  // namespace kavrel
