/*
 * Round trips and brute-force walks check the searches that turn a point, a line, a segment or an
 * arc back into a station. A forward call such as GetXyLineDis places a point at a known station
 * and offset, and the search has to return them; elsewhere NearestRoot or ChosenCrossing walks the
 * alignment in small steps and halves each change of sign, and the search has to agree with that.
 * Lengths are in millimetres, so a tolerance of 0.01 is ten micrometres. The random engines have
 * fixed seeds, so a failing trial comes up again on the next run.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

/// The BP, the EP, every key point, and stations at random.
std::vector<double> StationsOf(const CLineInfo& line) {
    // BP and EP have to stay the first two entries, because the random distribution below takes
    // its bounds from them.
    std::vector<double> stations{line.m_dStaBp, line.GetStationEpLine()};
    for (const CLineSplit* element : line.m_arrLineSplit) {
        for (const auto pt : CLineSplit::kKeyPoints) {
            stations.push_back(element->GetStationByPointLineInfoIp(pt, line.m_dStaBp));
        }
    }
    // The engine starts from the same seed on each call, so two calls for one alignment give the
    // same stations. ThreadsShareABuiltAlignment thereby queries the same stations from both
    // threads.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> anywhere(stations[0], stations[1]);
    for (int i = 0; i < 100; ++i) stations.push_back(anywhere(random));
    return stations;
}

// Sends each station out to a point and back through both searches. It returns void because the
// ASSERT macros need that; a failed one ends this call, and the caller goes on with its next
// alignment. `widest` has to stay below the radii of the alignment: beyond a centre of curvature
// another station may be nearer to the point than the one it was made from. The hairpins with R
// 15000 therefore get 12000.
void ExpectRoundTrips(const CLineInfo& line, double widest, double tolerance) {
    for (const double station : StationsOf(line)) {
        for (const double offset : {0.0, widest, -widest, widest / 7}) {
            SCOPED_TRACE(testing::Message() << "station " << station << " offset " << offset);
            const CDPoint xy = line.GetXyLineDis(station, offset);
            double found = 0.0;
            ASSERT_EQ(line.GetStationMatchVerticalByXy(xy, found), 1);
            ASSERT_NEAR(found, station, tolerance);
            ASSERT_NEAR(line.GetDisMatchVerticalByXy(xy), offset, tolerance);

            // The vector (1, 3) turns the tangent by atan 3, about 71.6 degrees, so this line is
            // not the perpendicular. It passes through xy, which lies on the parallel at `offset`,
            // and therefore crosses that parallel at `station`.
            const CDPoint skew = line.GetAngleAzimuth(station).Rotate({1.0, 3.0});
            ASSERT_EQ(line.GetStationMatchByXyAndAngle(xy, skew, found, offset), 1);
            ASSERT_NEAR(found, station, tolerance);
        }
    }
}

TEST(Matching, ReturnsStationAndOffsetOnRandomRoadsAndRailways) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        ExpectRoundTrips(RandomAlignment(seed, 15), 30000, 0.01);
        // The tolerance is wider for railways because their tangent steps at PC and CP. On the
        // inner side of such a step the perpendiculars from both pieces overlap, so a point near
        // it can have two feet a little apart.
        ExpectRoundTrips(RandomAlignment(seed, 8, Traffic::kRailway), 30000, 2.5);
    }
}

// Deflections of 3.05 and -3.1 radians are about 175 and 178 degrees, so the straights before and
// after each hairpin run almost side by side. The second alignment has no straights between its
// curves: one curve ends where the next begins, and a station at the joint belongs to two
// elements.
TEST(Matching, ReturnsStationAndOffsetOnHairpinsAndCurvesBackToBack) {
    const Route start(kMapOrigin, 1.0);
    const std::vector hairpins{Ordinary(3.05, 20000, 25000, 20000), Ordinary(-3.1, 15000)};
    ExpectRoundTrips(WithStraights(hairpins, 60000, start), 12000, 0.01);
    const std::vector touching{Ordinary(0.7, 300000, 150000, 150000),
                               Ordinary(-0.9, 800000, 300000, 0), Egg(-1, 800000, 400000, 300000),
                               Ordinary(-0.4, 400000)};
    ExpectRoundTrips(WithStraights(touching, 0, start), 30000, 0.01);
}

/// The root of f nearest to xy, from a walk along the whole alignment in steps of `step`; only
/// where f falls when `falling`.
template <class Function>
std::optional<double> NearestRoot(const CLineInfo& line, CDPoint xy, const Function& f,
                                  bool falling = false, double step = 2000) {
    // Nearness is measured to the centre line, even where f describes a parallel at an offset.
    const auto distance = [&](double s) { return (line.GetXyLine(s) - xy).GetLength(); };
    std::optional<double> best;
    const double end = line.GetStationEpLine();
    for (double from = line.m_dStaBp; from < end; from += step) {
        double low = from;
        double high = std::min(from + step, end);
        const bool negative = f(low) < 0;
        // Zero counts as not negative, so a root that falls exactly on a step's end is taken by
        // one step and not by two. With `falling`, a step that starts negative can hold just a
        // rise and is passed over. Two roots within one step cancel out and go unseen, so `step`
        // must be shorter than the distance between roots that matter.
        if (negative == (f(high) < 0) || (falling && negative)) continue;
        // Forty halvings shrink a step of 2000 to about 2e-9, far below the tolerances of the
        // callers.
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            ((f(middle) < 0) == negative ? low : high) = middle;
        }
        // The strict comparison keeps the first of equally near roots, which is also what the
        // searches are expected to do.
        if (!best || distance(low) < distance(*best)) best = low;
    }
    return best;
}

TEST(Matching, ChoosesWhatAnExhaustiveSearchChooses) {
    // The second one spirals inwards, so that many elements are about equally near.
    const std::vector loops{Ordinary(2.0, 300000, 200000, 150000), Ordinary(2.2, 200000),
                            Egg(1, 400000, 150000, 180000),        Ordinary(2.5, 90000, 80000, 0),
                            Ordinary(2.4, 60000, 50000, 60000),    Ordinary(-1.0, 100000)};
    std::mt19937 random(2);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const CLineInfo& line : {RandomAlignment(4, 6), WithStraights(loops, 50000)}) {
        for (const double station : StationsOf(line)) {
            // The point lies up to 400 m from the station in x and in y, so the nearest foot or
            // crossing is often on another element than the one the station came from.
            const CDPoint xy = line.GetXyLine(station) + CDPoint(unit(random), unit(random)) * 4e5;
            const CDPoint direction = GetAngVecByRadian(kPi * unit(random));
            const double offset = 30000 * unit(random);
            SCOPED_TRACE(testing::PrintToString(xy));

            double found = 0.0;
            // The product is positive while the foot still lies ahead of s, zero at the foot and
            // negative past it. Rising roots, where the distance is greatest, are accepted here as
            // well.
            const auto foot = NearestRoot(line, xy, [&](double s) {
                return (xy - line.GetXyLine(s)).Dot(line.GetAngleAzimuth(s));
            });
            EXPECT_EQ(line.GetStationMatchVerticalByXy(xy, found), foot.has_value());
            // On a miss both sides are kNoStation, so this line also checks that the search writes
            // that value.
            EXPECT_NEAR(found, foot.value_or(kNoStation), 0.01);

            // The cross product is the signed distance of the parallel point from the line, so it
            // changes sign where the parallel crosses. Of several crossings the expected one has
            // the centre-line point nearest to xy, not the nearest parallel point.
            const auto crossing = NearestRoot(line, xy, [&](double s) {
                return direction.Cross(line.GetXyLineDis(s, offset) - xy);
            });
            EXPECT_EQ(line.GetStationMatchByXyAndAngle(xy, direction, found, offset),
                      crossing.has_value());
            EXPECT_NEAR(found, crossing.value_or(kNoStation), 0.01);
        }
    }
}

/// The nearest foot of the perpendicular from xy, by a walk in steps of half a metre.
std::optional<double> NearestFoot(const CLineInfo& line, CDPoint xy) {
    // This is minus half the derivative of the squared distance from xy. A fall through zero is
    // therefore a nearest point and a rise a farthest one, which is why the call below keeps the
    // falling roots.
    const auto ahead = [&](double s) {
        const auto [point, tangent] = line.GetPose(s);
        return (xy - point).Dot(tangent);
    };
    return NearestRoot(line, xy, ahead, true, 500);
}

TEST(Matching, FindsFeetFromBeyondTheCentresOfCurvature) {
    // The point is 750 m inside a curve of R 300 m, on the normal of the entry transition.
    const Curve curve = Ordinary(1.2, 300000, 250000, 250000);
    // The last leg of `line` is counted from the IP, so the length from the IP to the ETC must be
    // known before that leg can be chosen. This first build, with ample legs, measures it; adding
    // 1000 then leaves one metre of straight behind the curve.
    const CLineInfo alone = Route().Leg(1e6).At(curve).Leg(1e6).Build();
    const double etcToIp = (alone.GetIPObj(0)->m_xyEtc - alone.GetIPObj(0)->m_xyIp).GetLength();
    const CLineInfo line =
        Route({298000000, 400000000}).Leg(2000000).At(curve).Leg(etcToIp + 1000).Build();
    const double station = 1749403.138;
    // Guards the fixed station: if the route or the curve is changed and the station leaves the
    // entry transition, the test stops here instead of checking another case.
    ASSERT_EQ(line.GetTypeLine(station), 1);
    const CDPoint xy = line.GetXyLineDis(station, -750000);
    // The walk has to confirm first that this station is the nearest foot. At 2.5 times R inside
    // the curve several feet are possible, and the expectation on the search below rests on this
    // one.
    EXPECT_THAT(NearestFoot(line, xy), testing::Optional(testing::DoubleNear(station, 1e-4)));
    double found = 0.0;
    EXPECT_EQ(line.GetStationMatchVerticalByXy(xy, found), 1);
    EXPECT_NEAR(found, station, 1e-4);
    CDPoint normal;
    // TRUE selects the entry transition. The result is the tangent at the foot turned by Rotate90,
    // not the direction from the foot towards xy.
    EXPECT_EQ(line.GetIPObj(0)->GetAngleMatchVerticalByXyInClothoid(xy, TRUE, normal), 1);
    EXPECT_THAT(normal, IsNear(line.GetAngleAzimuth(station).Rotate90(), 1e-9));
}

// The third and fourth arguments of Ordinary are clothoid parameters, not lengths: for the last
// curve (170000 / 100000)² / 2 is 1.445 radians, the 83 degrees named below. Each curve is tried
// with 450 points on a grid and 300 at random.
TEST(Matching, FindsTheNearestFootOutToFourRadiiOfEveryKindOfCurve) {
    // The last one is a hairpin whose entry transition turns by 83 degrees.
    const std::vector curves{Ordinary(0.9, 300000, 200000, 250000),
                             Ordinary(-1.4, 250000, 300000, 150000),
                             Egg(1, 300000, 700000, 350000),
                             Egg(-1, 700000, 300000, 350000),
                             Railway(0.8, 400000),
                             Railway(-1.1, 600000),
                             Ordinary(3.05, 100000, 170000, 100000)};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const Curve& curve : curves) {
        const CLineInfo line = WithStraights({curve}, 300000, Route(kMapOrigin, 0.3, 1000000));
        const double radius = line.GetIPObj(0)->m_dR;
        const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
        const double etc = line.GetStationLinePointByIp(0, LINE_ETC);
        // Stations from before the BTC to beyond the ETC, at offsets of up to 4 R either side.
        std::vector<std::pair<double, double>> points;
        // i / 20 runs from -0.1 to 1.1 of the curve's length. The first curve is about 441 m long,
        // so its points reach some 44 m onto the straights of 300 m at both ends.
        for (int i = -2; i <= 22; ++i) {
            for (const double radii : {0.0, 0.3, 0.9, 1.1, 1.3, 1.7, 2.2, 3.0, 4.0}) {
                points.emplace_back(i / 20.0, radii);
                points.emplace_back(i / 20.0, -radii);
            }
        }
        for (int i = 0; i < 300; ++i)
            points.emplace_back(1.2 * unit(random) - 0.1, 8 * unit(random) - 4);
        int missed = 0;
        for (const auto& [along, radii] : points) {
            const double station = btc + (etc - btc) * along;
            const CDPoint xy = line.GetXyLineDis(station, radii * radius);
            SCOPED_TRACE(testing::Message() << "R " << radius << " station " << station
                                            << " offset " << radii << " R");
            const auto foot = NearestFoot(line, xy);
            double found = 0.0;
            const int result = line.GetStationMatchVerticalByXy(xy, found);
            // Ends of pieces and the far side of a circle are feet too, but no minima.
            if (result == 1) {
                const auto [point, tangent] = line.GetPose(found);
                EXPECT_NEAR((xy - point).Dot(tangent), 0.0, 1e-4);
            }
            // Without a foot from the walk there is nothing to compare. The search may still
            // report a station there, provided it passed the perpendicular check above.
            if (!foot) continue;
            missed += result == 0;
            const auto distance = [&](double s) { return (line.GetXyLine(s) - xy).GetLength(); };
            // Compares distances and not stations, because two feet can be equally near. The
            // search may also find something nearer than the walk does, such as the end of a
            // piece, hence the one-sided check.
            EXPECT_LE(distance(found), distance(*foot) + 1e-4) << *foot;
        }
        EXPECT_EQ(missed, 0);
    }
}

/// The station at which the line through xy along `direction` meets the parallel at `offset` of
/// an alignment with one curve: each piece offers the crossing nearest to xy of those that a walk
/// in steps of 5 cm finds on it (by its parallel point on the circle, by its centre-line point
/// elsewhere), and of those the one whose centre-line point is nearest wins, the first of equals.
/// The entry straight of a plain element offers its parallel point, and a circle that the offset
/// passes through the centre of offers nothing. Every crossing found goes into `all`.
std::optional<double> ChosenCrossing(const CLineInfo& line, CDPoint xy, CDPoint direction,
                                     double offset, std::vector<double>& all) {
    using Piece = CLineSplit::Piece;
    // The first element is the one that gets walked, so the alignment must have a single curve.
    const CLineSplit& element = *line.GetLineSplitStt();
    const double base = line.m_dStaBp + element.m_dLenStt;
    const auto side = [&](double s) { return direction.Cross(line.GetXyLineDis(s, offset) - xy); };
    // `from` is the offset at which the point is taken: 0 gives the centre line, `offset` the
    // parallel.
    const auto distance = [&](double s, double from) {
        return (line.GetXyLineDis(s, from) - xy).GetLength();
    };
    std::optional<double> chosen;
    double nearest = 0.0;
    for (const Piece piece : CLineSplit::kPieces) {
        const bool circle = piece == Piece::kCircle;
        // R + turn * offset is the radius of the parallel arc. With R 300000, a turn of 1 and an
        // offset of -400000 it is -100000, so the circle is skipped. The negated comparison also
        // skips a radius of zero.
        if (circle && !(element.m_dR + element.GetTurn() * offset > 0.0)) continue;
        const bool straight = piece == Piece::kEntryStraight || piece == Piece::kExitStraight;
        // The parallel of a straight is itself straight and meets a line once at most, so long
        // steps miss nothing. On curved pieces two crossings can lie close together, above all
        // near a cusp, and would cancel out within a long step.
        const double step = straight ? 10000.0 : 50.0;
        const auto [begin, end] = element.GetSpan(piece);
        std::optional<double> offered;
        for (double from = base + begin; from < base + end; from += step) {
            double low = from;
            double high = std::min(from + step, base + end);
            const bool negative = side(low) < 0.0;
            if (negative == (side(high) < 0.0)) continue;
            for (int i = 0; i < 50; ++i) {
                const double middle = (low + high) / 2.0;
                ((side(middle) < 0.0) == negative ? low : high) = middle;
            }
            // Keeps the crossings that lose the choice too, since the segment check in the test
            // needs all of them.
            all.push_back(low);
            // Within a circle the parallel points are compared, within other pieces the
            // centre-line points. The choice between pieces further down uses its own measure, so
            // the two must not be merged.
            const double within = circle ? offset : 0.0;
            if (!offered || distance(low, within) < distance(*offered, within)) offered = low;
        }
        if (!offered) continue;
        const bool byParallel =
            piece == Piece::kEntryStraight && element.GetType() == CLineSplit::LINESPLIT_NORMAL;
        const double apart = distance(*offered, byParallel ? offset : 0.0);
        if (!chosen || apart < nearest) {
            chosen = offered;
            nearest = apart;
        }
    }
    return chosen;
}

TEST(Matching, FindsEveryCrossingOfAParallelThatTurnsBack) {
    // Inside a curve and further from it than a radius of curvature the parallel of a transition
    // turns back at a cusp, where a line can cross it twice more.
    const std::vector<Curve> curves = CurvesOfEveryKindToBothSides();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const Curve& curve : curves) {
        const CLineInfo line = WithStraights({curve}, 300000, Route(kMapOrigin, 0.3, 1000000));
        const CLineSplit& element = *line.GetLineSplitStt();
        const double radius = element.m_dR;
        const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
        const double etc = line.GetStationLinePointByIp(0, LINE_ETC);
        int crossed = 0;
        for (int i = 0; i < 250; ++i) {
            // Offsets reach 2.5 R to either side, past the centre of curvature on the inner side.
            // The point is then moved up to R / 2 off the parallel, so the line does not start on
            // it.
            const double offset = (5.0 * unit(random) - 2.5) * radius;
            const double station = btc + (etc - btc) * (1.2 * unit(random) - 0.1);
            const CDPoint xy = line.GetXyLineDis(station, offset + (unit(random) - 0.5) * radius);
            const CDPoint direction = GetAngVecByRadian(2.0 * kPi * unit(random));
            SCOPED_TRACE(testing::Message() << "R " << radius << " station " << station
                                            << " offset " << offset / radius << " R direction "
                                            << testing::PrintToString(direction));
            std::vector<double> all;
            const auto expected = ChosenCrossing(line, xy, direction, offset, all);
            double found = 0.0;
            EXPECT_EQ(line.GetStationMatchByXyAndAngle(xy, direction, found, offset),
                      expected.has_value());
            EXPECT_NEAR(found, expected.value_or(kNoStation), 0.01);
            crossed += expected.has_value();

            // A segment ahead of xy holds the crossings ahead, also where a nearer one lies behind.
            // The parallel of a railway curve leaps where the tangent steps, at PC and CP; a
            // segment through the gap does not cross it.
            const CDPoint end = xy + 5.0 * radius * direction;
            // The last condition drops leaps of a railway parallel. The halving also closes in on
            // a leap, but the point it ends at does not lie on the line.
            const bool ahead = std::any_of(all.begin(), all.end(), [&](double s) {
                const CDPoint point = line.GetXyLineDis(s, offset);
                const double along = (point - xy).Dot(direction);
                return along > 1.0 && along < 5.0 * radius - 1.0 &&
                       std::fabs(direction.Cross(point - xy)) < 0.01;
            });
            // True when no crossing lies within 1 mm of either end of the segment. Closer than
            // that, rounding decides whether the segment reaches it, so such a trial is left out.
            // With no crossings at all it is true and `ahead` is false, so the segment search has
            // to return 0.
            const bool onSegment = std::all_of(all.begin(), all.end(), [&](double s) {
                const double along = (line.GetXyLineDis(s, offset) - xy).Dot(direction);
                return std::fabs(along) > 1.0 && std::fabs(along - 5.0 * radius) > 1.0;
            });
            if (!onSegment) continue;
            EXPECT_EQ(line.GetStationMatchSegment(xy, end, found, offset), ahead);
            if (ahead) {
                // Several crossings may lie on the segment, so the station is only required to be
                // on the line, not to be a particular one.
                EXPECT_NEAR(direction.Cross(line.GetXyLineDis(found, offset) - xy), 0.0, 0.01);
            }
        }
        // Keeps the test from passing on misses alone: more than 150 of the 250 trials per curve
        // must have a crossing.
        EXPECT_GT(crossed, 150);
    }
}

TEST(Matching, KeepsTheFirstOfEquallyNearFeet) {
    // Three sides of a square. The point is in the bounds of the second element only.
    CLineInfo line = Route().Leg(1).At({}).Leg(1).At({}).Leg(1).Build();
    // The route supplies two IP records without curves; their coordinates are overwritten here.
    // SetDataIpLineOne has to run afterwards, since the elements are computed from these points.
    line.m_pIPRecord[0].m_xyIp = {100000, 0};
    line.m_pIPRecord[1].m_xyIp = {100000, 100000};
    line.m_xyBp = {90000, 0};
    line.m_xyEp = {0, 100000};
    CString errors;
    line.SetDataIpLineOne(errors);
    double station = 0.0;
    // The point is 20000 from the second side, at station 10000 + 80000, and 20000 from the third,
    // at 110000 + 20000. The earlier station, 90000, has to win.
    ASSERT_EQ(line.GetStationMatchVerticalByXy({80000, 80000}, station), 1);
    EXPECT_EQ(station, 90000);
    // Here the first side, at station 5000, and the second, at 15000, are both 5000 away.
    ASSERT_EQ(line.GetStationMatchVerticalByXy({95000, 5000}, station), 1);
    EXPECT_EQ(station, 5000);
}

TEST(Matching, ACornerIsTheFootOfTheWedgeOutsideIt) {
    const CLineInfo line = WithStraights({Ordinary(0.8, 0), Ordinary(-2.0, 0), Ordinary(-0.1, 0)},
                                         200000, Route(kMapOrigin, 0.3, 5000));
    double station = 0.0;
    for (const CLineSplit* corner : line.m_arrLineSplit) {
        const double atCorner = line.m_dStaBp + corner->m_dLenStt;
        for (const double share : {0.0, 0.3, 0.9, 1.0}) {
            // A share of 0 gives the tangent before the corner and 1 the tangent after it; values
            // between point into the wedge that neither straight's perpendiculars reach.
            // Multiplying by the turn puts the point on the outer side for both directions of
            // deflection.
            const CDPoint tangent =
                (1.0 - share) * corner->GetEntryTangent() + share * corner->GetExitTangent();
            const CDPoint xy = Pose{corner->m_xyIp, tangent}.Offset(corner->GetTurn() * 20000.0);
            // The stations leave out the straight before the corner.
            ASSERT_EQ(line.GetStationMatchVerticalByXy(xy, station, atCorner, atCorner + 1), 1);
            EXPECT_NEAR(station, atCorner, 1e-6);
        }
    }
    const CLineInfo bent = Route().Leg(100000).At(Ordinary(0.5, 0)).Leg(100000).Build();
    // The wedge rule holds for corners and not for the BP: a point behind the beginning has no
    // foot, although the BP is the nearest point of the line.
    EXPECT_EQ(bent.GetStationMatchVerticalByXy({-5000, -5000}, station), 0) << "before the BP";
}

TEST(Matching, FindsALineThatCutsOnePieceTwice) {
    const CLineInfo line = EveryKind();
    // An entry transition, a circle, an exit transition, an egg and a railway circle.
    for (const auto& [ip, from] :
         {std::pair(0, LINE_BTC), std::pair(0, LINE_BC), std::pair(1, LINE_EC),
          std::pair(3, LINE_BTC), std::pair(5, LINE_BC)}) {
        const double begin = line.GetStationLinePointByIp(ip, from);
        // Both points lie on the same piece's parallel, so the line through them cuts it at a and
        // at b. Starting 40% of the way along makes a the nearer crossing, 60% makes b the nearer.
        // The pieces must be longer than 40000 for this.
        const CDPoint a = line.GetXyLineDis(begin + 10000, 2000);
        const CDPoint b = line.GetXyLineDis(begin + 40000, 2000);
        double station = 0.0;
        EXPECT_EQ(line.GetStationMatchByXyAndAngle(a + 0.4 * (b - a), b - a, station, 2000), 1);
        EXPECT_NEAR(station, begin + 10000, 0.01);
        EXPECT_EQ(line.GetStationMatchByXyAndAngle(a + 0.6 * (b - a), b - a, station, 2000), 1);
        EXPECT_NEAR(station, begin + 40000, 0.01);
    }
}

TEST(Matching, SearchesOnlyTheSelectedElements) {
    CLineInfo line = WithStraights(std::vector(6, Ordinary(0.1, 600000)), 300000);
    // A station 9 m past the BTC of a curve, which stands for that curve's element.
    const auto in = [&](long ip) { return line.GetStationLinePointByIp(ip, LINE_BTC) + 9000; };
    // Searches for a point on each of the six curves with one range of stations, and lists the
    // curves whose point was found: first by perpendicular, then by crossing line.
    const auto found = [&](double from, double to) {
        std::pair<std::vector<long>, std::vector<long>> feetAndCrossings;
        for (long ip = 0; ip < 6; ++ip) {
            const auto [xy, tangent] = line.GetPose(in(ip));
            double station = 0.0;
            if (line.GetStationMatchVerticalByXy(xy, station, from, to)) {
                feetAndCrossings.first.push_back(ip);
            }
            if (line.GetStationMatchByXyAndAngle(xy, tangent.Rotate90(), station, 0, from, to)) {
                feetAndCrossings.second.push_back(ip);
            }
        }
        return feetAndCrossings;
    };
    using testing::ElementsAre;
    using testing::Pair;
    // Given a range of stations, the perpendicular search also answers for the element after the
    // one that holds `to`, here 4; the line search stops at 3. The range up to station 5 has no
    // element left to add.
    EXPECT_THAT(found(in(2), in(3)), Pair(ElementsAre(2, 3, 4), ElementsAre(2, 3)));
    EXPECT_THAT(found(in(4), in(5)), Pair(ElementsAre(4, 5), ElementsAre(4, 5)));
    EXPECT_THAT(found(1000, 2000), Pair(ElementsAre(0, 1), ElementsAre()));
    // With 0 and 0 as stations the searches use the range stored by this call. FALSE stores just
    // the element of the stations; TRUE, below, adds the one after them.
    line.SetSearchIpBySta(in(3), in(3), FALSE);
    EXPECT_THAT(found(0, 0), Pair(ElementsAre(3), ElementsAre(3)));
    line.SetSearchIpBySta(in(0), in(1), TRUE);
    EXPECT_THAT(found(0, 0), Pair(ElementsAre(0, 1, 2), ElementsAre(0, 1, 2)));
    // A range written beyond the elements searches none.
    line.m_nSearchIpStt = std::numeric_limits<long>::max();
    // The start index is the largest long, so adding anything to it would overflow. The searches
    // have to come back empty from it.
    EXPECT_THAT(found(0, 0), Pair(ElementsAre(), ElementsAre()));
}

TEST(Matching, FailsBeyondTheEnds) {
    double station = 0.0;
    const CLineInfo curved = Route().Leg(500000).At(Ordinary(0.5, 600000)).Leg(500000).Build();
    // One millimetre before the BP is already a miss. An alignment with a curve then reports
    // kNoStation, whereas one without curves, further down, gives the station on its extended
    // straight.
    EXPECT_EQ(curved.GetStationMatchVerticalByXy({-1, 5000}, station), 0);
    EXPECT_EQ(station, kNoStation);
    // This line runs beside the first straight, 5 m to the side away from which the curve turns,
    // so it meets nothing.
    EXPECT_EQ(curved.GetStationMatchByXyAndAngle({0, -5000}, {1, 0}, station), 0);
    EXPECT_EQ(station, kNoStation);

    const CLineInfo straight = Route({}, 0.0, 1000).Leg(100000).Build();
    EXPECT_EQ(straight.GetStationMatchVerticalByXy({120000, 5000}, station), 0);
    // The result is 0, yet the station is that of the extended straight: 1000 + 120000. Callers
    // must test the result and not the station.
    EXPECT_EQ(station, 121000);
    EXPECT_EQ(straight.GetDisMatchVerticalByXy({20000, 5000}), -5000);
    EXPECT_EQ(straight.GetStationMatchVerticalByXy({-5000, 5000}, station), 0);
    EXPECT_EQ(station, 1000 - 5000);
    EXPECT_EQ(straight.GetDisMatchVerticalByXy({-5000, 5000}), -5000);
    // A positive offset lies towards negative y here, so the parallel is y = -2000. The line from
    // (-3000, 0) reaches it at x = -5000, before the BP, which gives station 1000 - 5000.
    EXPECT_EQ(straight.GetStationMatchByXyAndAngle({-3000, 0}, {1, 1}, station, 2000), 0);
    EXPECT_EQ(station, 1000 - 5000);
    // The stations select the straight from the BP alone.
    const double btc = curved.GetStationLinePointByIp(0, LINE_BTC);
    EXPECT_EQ(curved.GetStationMatchVerticalByXy({-3000, 5000}, station, 0, btc), 0);
    EXPECT_EQ(station, -3000);
    EXPECT_EQ(curved.GetStationMatchVerticalByXy({3000, 5000}, station, 0, btc), 1);
    EXPECT_EQ(station, 3000);
    EXPECT_EQ(straight.GetStationMatchByXyAndAngle({0, 0}, {1, -1}, station, 2000), 1);
    EXPECT_EQ(station, 3000);
}

TEST(Matching, ATransitionGivesTheNormalThroughAPoint) {
    const CLineInfo line = EveryKind();
    for (const auto& [ip, entry] :
         {std::pair(0, TRUE), std::pair(1, FALSE), std::pair(4, FALSE), std::pair(5, TRUE)}) {
        const CLineSplit& element = *line.GetIPObj(ip);
        // Takes a pose 30 m inside the transition, from its outer end: from the start of the curve
        // for an entry, back from its end for an exit.
        const Pose pose = element.GetPose(entry ? 30000 : element.m_dLenTotal - 30000);
        CDPoint normal;
        EXPECT_EQ(element.GetAngleMatchVerticalByXyInClothoid(pose.Offset(9000), entry, normal), 1);
        EXPECT_THAT(normal, IsNear(pose.tangent.Rotate90(), 1e-10));
        EXPECT_EQ(element.GetAngleMatchVerticalByXyInClothoid(element.m_xyPrev, entry, normal), 0);
    }
}

TEST(Matching, ThreadsShareABuiltAlignment) {
    const CLineInfo line = RandomAlignment(9, 4);
    // Declared after `line`, so the thread is joined before the alignment is destroyed. The two
    // calls use different offsets and hence different points; if a query kept changing state in
    // the alignment, one thread could spoil the other's result.
    const std::jthread other([&] { ExpectRoundTrips(line, 10000, 0.01); });
    ExpectRoundTrips(line, 20000, 0.01);
}

}  // namespace
}  // namespace kavrel

namespace kavrel {
namespace {

TEST(Matching, PointsThatAreNoNumbersOrOutOfReachMissEverything) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const CDPoint bad[] = {{nan, 0.0},     {0.0, nan},      {inf, 0.0},   {-inf, 5.0},  {0.0, -inf},
                           {1e300, 1e300}, {-1e300, 1e300}, {1e100, 0.0}, {0.0, -2e160}};
    const CLineInfo straight = test::Route(test::kMapOrigin, 0.4, 2000000).Leg(3e6).Build();
    for (const CLineInfo& line : {test::EveryKind(), straight}) {
        const CDPoint near = line.GetXyLineDis(line.m_dStaBp + 500000.0, 3000.0);
        const CDPoint inward = line.GetAngleAzimuth(line.m_dStaBp + 500000.0).Rotate90();
        for (const CDPoint value : bad) {
            SCOPED_TRACE(testing::PrintToString(value));
            // Picks the coordinate that makes the point bad, for use as a scalar: x for {1e100,
            // 0}, since 1e100 is not below the limit, and y for {0, nan}.
            const double number =
                std::isfinite(value.x) && std::fabs(value.x) < 1e100 ? value.y : value.x;
            // 7 is a marker: after a miss the searches by point or line must have replaced it with
            // kNoStation, while the arc searches below must have left it alone.
            double station = 7.0;
            EXPECT_EQ(line.GetStationMatchVerticalByXy(value, station), 0);
            EXPECT_EQ(station, kNoStation);
            EXPECT_EQ(line.GetDisMatchVerticalByXy(value), 0.0);
            for (const CLineSplit* element : line.m_arrLineSplit) {
                for (const int entry : {TRUE, FALSE}) {
                    CDPoint normal;
                    EXPECT_EQ(element->GetAngleMatchVerticalByXyInClothoid(value, entry, normal),
                              0);
                }
            }
            for (const auto& [xy, direction, offset] :
                 {std::tuple{value, inward, 0.0}, std::tuple{near, value, 0.0},
                  std::tuple{near, inward, number}}) {
                // A finite direction that is merely long is valid, so it is skipped here and
                // checked at the end of the test. A NaN does not equal itself, so those directions
                // are not skipped.
                if (direction == value && std::isfinite(number)) continue;  // long
                station = 7.0;
                EXPECT_EQ(line.GetStationMatchByXyAndAngle(xy, direction, station, offset), 0);
                EXPECT_EQ(station, kNoStation);
                for (const CLineSplit* element : line.m_arrLineSplit) {
                    station = 7.0;
                    EXPECT_EQ(element->GetStationMatchXyAndAngle(xy, direction, station, offset),
                              0);
                    EXPECT_EQ(station, kNoStation);
                }
            }
            // The arc through the point near the line, and arcs with a value that is none.
            const double radius = 100000.0;
            // The centre lies one radius from `near`, and start and end point to opposite sides of
            // it. The arc is a half circle with `near` at its middle.
            const CDPoint centre = near + radius * inward;
            const CDPoint start = inward.Rotate90();
            const CDPoint end = -inward.Rotate90();
            double other = 7.0;
            station = 7.0;
            // The arc with valid values must be found first; otherwise the zeros expected below
            // would prove nothing about the bad value.
            ASSERT_EQ(line.GetStationMatchArc(centre, radius, start, end, station, 0.0), 1);
            for (const auto& [c, r, s, e, offset] :
                 {std::tuple{value, radius, start, end, 0.0},
                  std::tuple{centre, number, start, end, 0.0},
                  std::tuple{centre, radius, value, end, 0.0},
                  std::tuple{centre, radius, start, value, 0.0},
                  std::tuple{centre, radius, start, end, number}}) {
                if ((s == value || e == value) && std::isfinite(value.x + value.y)) {
                    continue;  // an angle vector that is only long
                }
                station = other = 7.0;
                EXPECT_EQ(line.GetStationMatchArc(c, r, s, e, station, offset), 0);
                EXPECT_EQ(line.GetStationMatchArcFull(c, r, s, e, station, other, offset), 0);
                EXPECT_EQ(
                    line.GetLineSplitStt()->GetStationMatchArc_Split(c, r, s, e, station, offset),
                    0);
                EXPECT_EQ(station, 7.0);
                EXPECT_EQ(other, 7.0);
                CDPoint xy1(1, 2);
                CDPoint xy2(3, 4);
                EXPECT_EQ(
                    line.GetXyMatchArcAndArc(c, r, s, e, centre, radius, start, end, xy1, xy2), 0);
                EXPECT_EQ(xy1, CDPoint(1, 2));
                EXPECT_EQ(xy2, CDPoint(3, 4));
            }
            // A corner rounded against a line through a point that is none.
            CDPoint xyA(1, 2);
            CDPoint xyB(3, 4);
            station = 7.0;
            // Like the arc searches, the rounding functions must leave the station and both points
            // as they were when they fail; GetRadiusForGaGak reports failure by a radius of 0.
            EXPECT_EQ(line.GetXyForRc(0.0, 20000.0, near, value, TRUE, TRUE, station, xyA, xyB), 0);
            EXPECT_EQ(line.GetXyForRc(number, 20000.0, near, near + inward, TRUE, TRUE, station,
                                      xyA, xyB),
                      0);
            EXPECT_EQ(line.GetRadiusForGaGak(0.0, value, near, TRUE, TRUE, station, xyA, xyB), 0.0);
            EXPECT_EQ(station, 7.0);
            EXPECT_EQ(xyA, CDPoint(1, 2));
            EXPECT_EQ(xyB, CDPoint(3, 4));
        }
        // Only the direction of a direction counts, however long or short it is.
        double unit = 0.0;
        ASSERT_EQ(line.GetStationMatchByXyAndAngle(near, inward, unit), 1);
        // The square of 1e300 overflows to infinity and that of 1e-300 underflows to zero, so a
        // length taken straight from the squares would lose the direction.
        for (const double length : {1e300, 1e-300}) {
            SCOPED_TRACE(length);
            double station = 0.0;
            ASSERT_EQ(line.GetStationMatchByXyAndAngle(near, length * inward, station), 1);
            EXPECT_NEAR(station, unit, 1e-6);
            // The same for the angle vectors of an arc.
            double arc = 0.0;
            const CDPoint centre = near + 100000.0 * inward;
            ASSERT_EQ(line.GetStationMatchArc(centre, 100000.0, inward.Rotate90(),
                                              -inward.Rotate90(), arc, 0.0),
                      1);
            ASSERT_EQ(line.GetStationMatchArc(centre, 100000.0, length * inward.Rotate90(),
                                              -length * inward.Rotate90(), station, 0.0),
                      1);
            // Scaling the angle vectors must not change the station by even one bit, whereas the
            // line search above is allowed 1e-6.
            EXPECT_EQ(station, arc);
        }
    }
}

}  // namespace
}  // namespace kavrel
