/*
 * Checks the profile: elevations, grades, extremes, the ground line, and above all the search for
 * the point where a line meets the design line. The expected values come from independent
 * calculations: a sum of ramps for curves that do not overlap, and scans with halving, piece by
 * piece, for those that do. Random profiles use fixed seeds, so a failing round can be repeated.
 * Counters at the end of the random crossing tests make sure that enough of the rounds had
 * something to compare.
 */
#include "kavrel/alignment/profile/vertical_line.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/profiles.h"

namespace kavrel {
namespace {

using test::SetSlopes;
using test::SetVips;
using test::Vips;

/// Curves of all lengths, also none, that often touch each other or the next VIP.
Vips RandomProfile(std::mt19937& random) {
    // The grid of whole steps makes curves touch exactly, which continuous random numbers would
    // hardly ever do.
    const auto whole = [&](int limit) { return static_cast<double>(random() % limit); };
    Vips vips{{-300000, 50000, 0}};
    for (int i = 1; i < 8; ++i) {
        const auto [station, elevation, length] = vips.back();
        const double half = i < 7 ? 20000 * whole(4) : 0;
        // Two neighbours without curves and without a straight would share a station and leave the
        // grade undefined, so they get 1000 between them.
        const double straight = std::max(30000 * whole(3), half + length == 0 ? 1000.0 : 0.0);
        // The run covers both half curves, so curves can touch but not overlap. After a curve of
        // 80000, a half of 20000 and no straight give 60000: EVC and BVC both lie 40000 after the
        // previous VIP.
        const double run = length / 2 + straight + half;
        vips.push_back({station + run, elevation + run * (whole(1201) - 600) / 10000, 2 * half});
    }
    return vips;
}

/// The profile as a sum of ramps: each VIP adds its change of grade, eased in over its curve.
double SumOfRamps(const Vips& vips, double station) {
    const auto grade = [&](std::size_t i) {
        return (vips[i][1] - vips[i - 1][1]) / (vips[i][0] - vips[i - 1][0]);
    };
    // Before the first VIP the elevation stays level; after the last one the final grade runs on.
    double elevation = vips[0][1] + grade(1) * std::max(station - vips[0][0], 0.0);
    for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
        const double length = vips[i][2];
        const double x = station - vips[i][0] + length / 2;
        // x counts from the BVC. At the EVC both formulas give length / 2, so the ramp is
        // continuous, and with a length of 0 the middle case is never reached, which avoids the
        // division by zero.
        const double ramp = x <= 0 ? 0 : x < length ? x * x / (2 * length) : x - length / 2;
        elevation += (grade(i + 1) - grade(i)) * ramp;
    }
    return elevation;
}

TEST(Profile, ElevationsAgreeWithASumOfRampsAlsoBeyondItsEnds) {
    std::mt19937 random(1);
    CLineInfo line;
    for (int round = 0; round < 100; ++round) {
        const Vips vips = RandomProfile(random);
        SetVips(line, vips);
        // The scan starts 20 m before the first VIP and goes up to 30 m past the last. The second
        // station of each pair lies just beside the grid on which many curve ends fall.
        for (double chain = -320000; chain < vips.back()[0] + 30000; chain += 5000) {
            for (const double station : {chain, chain + 0.5}) {
                ASSERT_NEAR(line.GetElevationPlanEl(station), SumOfRamps(vips, station), 1e-8)
                    << "round " << round << ", station " << station;
            }
        }
    }
}

TEST(Profile, ACurveThatBeginsOnThePreviousVipJoinsItsOwnGrades) {
    CLineInfo line;
    // The BVC of the third VIP is 150000 - 50000, the station of the second. One millimetre on,
    // the grade of -0.02 must hold and not the 0.05 before that VIP. At the third VIP the curve
    // lies 0.04 · 100000 / 8 = 500 above it.
    SetVips(line, {{0, 0, 0}, {100000, 5000, 0}, {150000, 4000, 100000}, {300000, 7000, 0}});
    EXPECT_NEAR(line.GetElevationPlanEl(100001), 4999.98, 1e-6);
    EXPECT_NEAR(line.GetElevationPlanEl(150000), 4500, 1e-9);
}

TEST(Profile, TellsSegmentCurvePolygonAndGradeOfAStation) {
    CLineInfo line;
    SetVips(line, test::Crest());
    const struct {
        double station;
        long segment, vip, type;
        double polygon, grade;
    } cases[] = {
        {-1000, 1, 0, 0, 20, 0},        {80000, 1, 0, 0, 1600, 0.02},
        {90000, 1, 1, 1, 1800, 0.01},   {100000, 1, 1, 1, 2000, 0},
        {110000, 2, 1, 1, 1800, -0.01}, {120000, 2, 1, 0, 1600, -0.02},
        {200000, 2, 2, 0, 0, -0.02},    {250000, 3, 2, 0, -1000, -0.02},
    };
    // The curve runs from 80000 to 120000, and both of its ends still count as straight. Inside,
    // the grade falls evenly from 0.02 to -0.02, so it is 0.01 at 90000. A VIP belongs to the
    // segment that ends there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.station);
        EXPECT_EQ(line.GetJongDanVIP(c.station), c.segment);
        EXPECT_EQ(line.GetNumberVipByStation(c.station), c.vip);
        EXPECT_EQ(line.GetTypeLineJong(c.station), c.type);
        EXPECT_NEAR(line.GetJongDanElevByVIP(c.station), c.polygon, 1e-9);
        EXPECT_NEAR(line.GetJongDanGiul(c.station), c.grade, 1e-7);
    }
}

TEST(Profile, ExtremesAreThoseOfTheSpanningVipsOrOfTheDesignLine) {
    CLineInfo line;
    SetVips(line, test::Crest());
    // The polygon extremes come from the VIPs that enclose the range, so the VIP at 100000 counts
    // although the range ends at 20000.
    EXPECT_EQ(line.GetMaxJongDanEL(10000, 20000), 2000);
    EXPECT_EQ(line.GetMinJongDanEL(110000, 900000), 0);
    // The section extremes follow the design line within the range itself. Its top is 2000 - 0.04
    // · 40000 / 8 = 1800, and at 250000 the last grade has run on to -1000.
    EXPECT_NEAR(line.GetMaxSectionEL(80000, 120000), 1800, 1e-9);
    EXPECT_NEAR(line.GetMaxSectionEL(10000, 20000), 400, 1e-9);
    EXPECT_NEAR(line.GetMinSectionEL(50000, 250000), -1000, 1e-9);
}

TEST(Profile, ACountOutsideTheTableMeansNoProfile) {
    CLineInfo line;
    SetVips(line, {{0, 500, 0}, {1000, 900, 0}});
    // Each of these counts lies outside the table, the last one far beyond 32 bits. Elevations are
    // then 0, and the index queries return their first value.
    for (const long count : {-1L, 201L, 1L << 40}) {
        line.m_nVIPsu = count;
        EXPECT_EQ(line.GetElevationPlanEl(1e9), 0);
        EXPECT_EQ(line.GetJongDanElevByVIP(1e9), 0);
        EXPECT_EQ(line.GetMaxJongDanEL(0, 1e9), 0);
        EXPECT_EQ(line.GetJongDanVIP(1e9), 1);
        EXPECT_EQ(line.GetNumberVipByStation(1e9), 0);
        EXPECT_EQ(line.GetStationEvc(count), 0);
    }
    // A single VIP has no grade and gives a level profile at its own elevation.
    line.m_nVIPsu = 1;
    EXPECT_EQ(line.GetElevationPlanEl(1e9), 500);
}

TEST(Profile, TheGroundLineIsHalfOpenAndOutlastsAReset) {
    CLineInfo line;
    SetVips(line, test::Crest());
    SetSlopes(line.m_RSlop, {{0, 0.04}});
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 0.0, 10.0);
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 10000.0, 20.0);
    // The reset clears the VIPs and the cross slopes but leaves the ground rows.
    line.SetJongDanDefault();
    EXPECT_EQ(line.GetRSlopsu(), 0);
    EXPECT_EQ(line.GetElevationPlanEl(100000), 0);

    double elevation = 0;
    EXPECT_EQ(line.GetElevationErathOnStation(0, elevation), 1);
    EXPECT_EQ(line.GetElevationErathOnStation(5000, elevation), 1);
    // The last ground station is outside. A failed query leaves the elevation alone, so the 15
    // from station 5000 survives both failures.
    EXPECT_EQ(line.GetElevationErathOnStation(10000, elevation), 0);
    EXPECT_EQ(line.GetElevationErathOnStation(-1, elevation), 0);
    EXPECT_EQ(elevation, 15);
}

TEST(ProfileCrossing, FindsTheNearestOfAllCrossingsThatAScanFinds) {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> unit(-1, 1);
    CLineInfo line;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const Vips vips = RandomProfile(random);
        SetVips(line, vips);
        // The last argument of the search lifts the profile by 1000, so the point and the scan
        // work with the lifted profile too.
        const double x = 300000 * unit(random);
        const CDPoint xy(x, SumOfRamps(vips, x) + 1000 + 3000 * unit(random));
        // The search looks both ways along the line, whichever way the direction points. The
        // length of 3 shows that no unit vector is needed.
        const CDPoint direction(round % 2 == 0 ? 3 : -3, 0.1 * unit(random));
        const auto above = [&](double s) {
            return SumOfRamps(vips, s) + 1000 - xy.y - (s - xy.x) * direction.y / direction.x;
        };
        double nearest = INFINITY;
        for (double s = vips[0][0]; s < vips.back()[0]; s += 100) {
            // A change of sign places the crossing within 50 of the middle of the step, hence the
            // tolerance of 50.1 below.
            if (above(s) * above(s + 100) < 0) nearest = std::min(nearest, std::abs(s + 50 - x));
        }

        CDPoint match;
        ASSERT_EQ(line.GetXyMatchByJongDanXyAndAngle(xy, direction, match, 1000),
                  std::isfinite(nearest))
            << round;
        if (!std::isfinite(nearest)) {
            // A miss on a profile of more than two VIPs is marked by this point.
            EXPECT_EQ(match, CDPoint(-0.1, -0.1));
            continue;
        }
        ++found;
        EXPECT_NEAR(std::abs(match.x - x), nearest, 50.1) << round;
        EXPECT_NEAR(above(match.x), 0, 1e-6) << round;
        EXPECT_NEAR(match.y, SumOfRamps(vips, match.x) + 1000, 1e-6) << round;
    }
    EXPECT_GT(found, 150);
}

/// Curves so long that each often reaches past the BVC of the next one, where the elevation steps.
Vips OverlappingProfile(std::mt19937& random) {
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    Vips vips{{0, 50000, 0}};
    for (int i = 1; i < 8; ++i) {
        const auto [station, elevation, length] = vips.back();
        const double run = between(40000, 90000);
        vips.push_back({station + run, elevation + run * between(-0.06, 0.06), 0});
    }
    for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
        // Half a curve is at most the shorter of the two neighbouring runs, so it never passes the
        // next VIP, yet two halves can exceed the run between them. With a run of 50000 and halves
        // of 40000, the curves overlap for 30000.
        const double shorter = std::min(vips[i][0] - vips[i - 1][0], vips[i + 1][0] - vips[i][0]);
        vips[i][2] = 2 * shorter * between(0.3, 1.0);
    }
    return vips;
}

/// The crossings of a line with the profile found by scanning each piece between its BVCs, VIPs and
/// EVCs strictly inside, where one formula holds, and halving where the side changes.
std::vector<double> ScannedCrossings(const CVLine& line, const Vips& vips, CDPoint xy,
                                     CDPoint direction) {
    std::vector<double> ends;
    for (const auto& [station, elevation, length] : vips) {
        for (const double end : {station - length / 2, station, station + length / 2}) {
            // Curve ends beyond the first or last VIP are dropped, as the search covers just the
            // stations between them.
            if (vips.front()[0] <= end && end <= vips.back()[0]) ends.push_back(end);
        }
    }
    // Where curves overlap, the BVC of one comes before the EVC of the one before it, so the ends
    // are not collected in order.
    std::ranges::sort(ends);
    const auto side = [&](double s) {
        // Positive where the profile is to the left of the line; this works for any direction.
        return direction.Cross(CDPoint(s, line.GetElevationPlanEl(s)) - xy);
    };
    std::vector<double> crossings;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        // Staying a hair inside keeps a step in elevation at an end from looking like a crossing.
        const double from = ends[i - 1] + 1e-6;
        const double to = ends[i] - 1e-6;
        // The 1 gives even a very short piece one step. Otherwise a step is at most 20 long.
        const int steps = static_cast<int>((to - from) / 20) + 1;
        for (int k = 0; k < steps; ++k) {
            double a = from + (to - from) * k / steps;
            double b = from + (to - from) * (k + 1) / steps;
            if (side(a) * side(b) > 0) continue;
            const bool aLeft = side(a) > 0;
            for (int halving = 0; halving < 60; ++halving) {
                // The end on the same side as a moves up, so the change of side stays between a
                // and b. Sixty halvings bring 20 down below the resolution of a double.
                const double middle = (a + b) / 2;
                ((side(middle) > 0) == aLeft ? a : b) = middle;
            }
            crossings.push_back(a);
        }
    }
    return crossings;
}

TEST(ProfileCrossing, JudgesEachPieceOfOverlappingCurvesByItsOwnFormula) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    CLineInfo line;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const Vips vips = OverlappingProfile(random);
        SetVips(line, vips);
        // Half the lines pass through a step at an EVC, the others anywhere.
        double x = vips.back()[0] * (0.5 + 0.5 * unit(random));
        double y = line.GetElevationPlanEl(x) + 2000 * unit(random);
        // Only inner VIPs have a curve and so an EVC.
        const auto& vip = vips[1 + random() % (vips.size() - 2)];
        const double evc = vip[0] + vip[2] / 2;
        const double step = line.GetElevationPlanEl(evc) - line.GetElevationPlanEl(evc - 1e-6);
        if (round % 4 < 2 && std::abs(step) > 1) {
            x = evc;
            // The elevation at the EVC is that after the step. Taking off between none and all of
            // the step puts the point in the gap, where the line must not be given a crossing.
            y = line.GetElevationPlanEl(evc) - step * (0.5 + 0.5 * unit(random));
        }
        const CDPoint xy(x, y);
        const CDPoint direction = GetAngVecByRadian(0.08 * unit(random) + (round % 2 ? kPi : 0));
        const auto distance = [&](double s) {
            return (CDPoint(s, line.GetElevationPlanEl(s)) - xy).GetLength();
        };
        const std::vector<double> scanned = ScannedCrossings(line, vips, xy, direction);

        CDPoint match;
        // The nearest crossing counts in either direction, so the distance to the nearest scanned
        // one is compared and not the station, which may differ when two are equally far.
        const int result = line.GetXyMatchByJongDanXyAndAngle(xy, direction, match, 0);
        EXPECT_EQ(result, !scanned.empty()) << round;
        if (scanned.empty() || result == 0) continue;
        ++found;
        const double nearest = distance(std::ranges::min(scanned, {}, distance));
        EXPECT_NEAR((match - xy).GetLength(), nearest, 1e-6) << round;
        EXPECT_NEAR(direction.Cross(match - xy), 0, 1e-6) << round;
    }
    EXPECT_GT(found, 150);
}

/// The profile as pieces between its BVCs, VIPs and EVCs, each the parabola through three of its
/// inner points. Each reaches its ends, also where overlapping curves make the elevation step.
class ClosedPieces {
public:
    // Builds the pieces from elevations alone. Samples at the middle and a quarter of the length
    // to each side stay clear of the ends, where the elevation may belong to the neighbouring
    // piece.
    ClosedPieces(const CVLine& line, const Vips& vips) {
        std::vector<double> ends;
        for (const auto& [station, elevation, length] : vips) {
            for (const double end : {station - length / 2, station, station + length / 2}) {
                if (vips.front()[0] <= end && end <= vips.back()[0]) ends.push_back(end);
            }
        }
        std::ranges::sort(ends);
        for (std::size_t i = 1; i < ends.size(); ++i) {
            // A curve without length puts its BVC, VIP and EVC on one station; such empty pieces
            // are skipped, as h would be 0.
            if (ends[i] - ends[i - 1] < 1) continue;
            const double middle = (ends[i - 1] + ends[i]) / 2;
            const double h = (ends[i] - ends[i - 1]) / 4;
            const double before = line.GetElevationPlanEl(middle - h);
            const double at = line.GetElevationPlanEl(middle);
            const double after = line.GetElevationPlanEl(middle + h);
            // The central and second differences are exact for a parabola: for t² they give a
            // slope of 0 and a bend of 2h² / (2h²) = 1.
            m_pieces.push_back({ends[i - 1], ends[i], middle, at, (after - before) / (2 * h),
                                (after - 2 * at + before) / (2 * h * h)});
        }
    }

    /// The elevations of the pieces that end and that start at a station.
    std::pair<double, double> Sides(double station) const {
        // A side stays NaN if no piece ends or starts there. The exact comparison works because
        // callers compute the station with the same expression as the constructor.
        std::pair<double, double> sides(NAN, NAN);
        for (const Piece& piece : m_pieces) {
            if (piece.to == station) sides.first = piece(station);
            if (piece.from == station) sides.second = piece(station);
        }
        return sides;
    }

    // Ends count for both neighbours, so at a step the point may lie on either side of it but not
    // in the gap.
    bool Holds(CDPoint point, double tolerance) const {
        return std::ranges::any_of(m_pieces, [&](const Piece& piece) {
            return piece.from <= point.x && point.x <= piece.to &&
                   std::abs(piece(point.x) - point.y) <= tolerance;
        });
    }

    /// Where a line that is not upright meets the pieces, by a scan of each and halving, or
    /// touches one at an end.
    std::vector<CDPoint> Crossings(CDPoint xy, CDPoint direction) const {
        std::vector<CDPoint> crossings;
        for (const Piece& piece : m_pieces) {
            const auto above = [&](double s) {
                return piece(s) - xy.y - (s - xy.x) * direction.y / direction.x;
            };
            for (const double end : {piece.from, piece.to}) {
                // The scan below needs a true change of sign and would overlook a line that just
                // reaches an end. A crossing listed twice does no harm, as callers take the
                // nearest.
                if (std::abs(above(end)) <= 1e-7) crossings.emplace_back(end, piece(end));
            }
            constexpr int kSteps = 500;
            for (int k = 0; k < kSteps; ++k) {
                double a = piece.from + (piece.to - piece.from) * k / kSteps;
                double b = piece.from + (piece.to - piece.from) * (k + 1) / kSteps;
                // Written as a negation so that NaN is skipped as well.
                if (!(above(a) * above(b) < 0)) continue;
                const bool aAbove = above(a) > 0;
                for (int halving = 0; halving < 60; ++halving) {
                    const double middle = (a + b) / 2;
                    ((above(middle) > 0) == aAbove ? a : b) = middle;
                }
                crossings.emplace_back(a, piece(a));
            }
        }
        return crossings;
    }

private:
    struct Piece {
        double from, to, middle, at, slope, bend;

        double operator()(double s) const {
            // Counting from the middle keeps the terms small where stations are large.
            const double t = s - middle;
            return at + t * slope + t * t * bend;
        }
    };

    std::vector<Piece> m_pieces;
};

/// Lines through the BVCs, VIPs and EVCs of a profile: through either side of a step, through its
/// gap, and a hair beside each; level, rising and falling, pointing either way.
std::vector<std::pair<CDPoint, CDPoint>> LinesThroughKeyPoints(const ClosedPieces& pieces,
                                                               const Vips& vips,
                                                               std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<std::pair<CDPoint, CDPoint>> lines;
    for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
        const auto& [station, elevation, length] = vips[i];
        for (const double s : {station - length / 2, station, station + length / 2}) {
            const auto [left, right] = pieces.Sides(s);
            // Seven heights come from each key point: the middle of the gap, then each side
            // exactly, a little above and a little below. Without a step the two sides coincide
            // and the middle lies on the profile.
            std::vector<double> heights{(left + right) / 2};
            for (const double side : {left, right}) {
                for (const double hair : {0.0, 1e-3, -1e-3}) heights.push_back(side + hair);
            }
            for (const double height : heights) {
                // Each height gets six grades, the last drawn anew every time, and the sign picks
                // one of the two ways to point.
                for (const double grade : {0.0, 0.001, -0.001, 0.03, -0.03, 0.08 * unit(random)}) {
                    lines.emplace_back(CDPoint(s, height),
                                       CDPoint(1, grade) * (random() % 2 ? 1 : -1));
                }
            }
        }
    }
    return lines;
}

TEST(ProfileCrossing, ACrossingLiesOnTheLineAndOnTheFormulaThatMeetsIt) {
    std::mt19937 random(5);
    CLineInfo line;
    int crossings = 0;
    int misses = 0;
    for (int round = 0; round < 16; ++round) {
        // Curves that overlap, and in every second round some that have no length.
        Vips vips = OverlappingProfile(random);
        for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
            // A VIP without a curve adds a kink, where two grades meet without a parabola.
            if (round % 2 == 1 && random() % 3 == 0) vips[i][2] = 0;
        }
        SetVips(line, vips);
        // Built after SetVips, since the pieces are sampled from the line.
        const ClosedPieces pieces(line, vips);
        for (const auto& through : LinesThroughKeyPoints(pieces, vips, random)) {
            const CDPoint xy = through.first;
            const CDPoint direction = through.second;
            const std::vector<CDPoint> scanned = pieces.Crossings(xy, direction);
            CDPoint match;
            const int result = line.GetXyMatchByJongDanXyAndAngle(xy, direction, match, 0);
            ASSERT_EQ(result, !scanned.empty())
                << "round " << round << " at " << xy.x << ", " << xy.y << " towards " << direction.x
                << ", " << direction.y;
            if (result == 0) {
                ++misses;
                continue;
            }
            ++crossings;
            // The unit vector makes this the distance in millimetres between the crossing and the
            // line, whatever the grade.
            ASSERT_NEAR(direction.Unit().Cross(match - xy), 0, 1e-6)
                << "round " << round << " at " << xy.x << ", " << xy.y;
            // Together with the check before it, this rules out a point that is on the line but in
            // the gap of a step.
            ASSERT_TRUE(pieces.Holds(match, 1e-6))
                << "round " << round << " at " << xy.x << ", " << xy.y;
            const auto distance = [&](CDPoint p) { return (p - xy).GetLength(); };
            ASSERT_NEAR(distance(match), distance(std::ranges::min(scanned, {}, distance)), 1e-6)
                << "round " << round << " at " << xy.x << ", " << xy.y;
        }
    }
    // Both outcomes must be frequent, or the comparison of hits and misses would prove little.
    EXPECT_GT(misses, 100);
    EXPECT_GT(crossings, 1000);
}

TEST(ProfileCrossing, AtAStepTheCrossingIsThatOfTheCurveThatReachesIt) {
    // The curves of the middle VIPs overlap from 120 m to 150 m, where the elevation steps from
    // 1000 to 1300.
    CLineInfo line;
    SetVips(line, {{0, 0, 0}, {100000, 2000, 100000}, {150000, 1000, 60000}, {250000, 3000, 0}});
    // Through the gap, the line meets nothing at the step: it leaves the first curve, 1000 +
    // 0.02·t - 2e-7·t² from 50 m on, where 2e-7·t² - 0.019·t + 50 = 0.
    const double leaves = 50000 + (0.019 + std::sqrt(0.019 * 0.019 - 4e-5)) / 4e-7;
    // At 150000 the first curve ends at 1000 and the second stands at 1000 + 0.04 · 60000 / 8 =
    // 1300; a line through either height meets it there. The larger root puts the crossing of the
    // last case near 142291; the other, near 52709, is farther from the point.
    const struct {
        CDPoint xy, direction, match;
    } cases[] = {
        {{150000, 1000}, {1, 0.001}, {150000, 1000}},
        {{150000, 1300}, {1, 0.001}, {150000, 1300}},
        {{150000, 1000}, {-1, 0}, {150000, 1000}},
        {{150000, 1300}, {-1, -0.02}, {150000, 1300}},
        {{150000, 1150}, {1, 0.001}, {leaves, 1150 + 0.001 * (leaves - 150000)}},
    };
    for (const auto& c : cases) {
        CDPoint match;
        EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle(c.xy, c.direction, match, 0), 1);
        EXPECT_THAT(match, IsNear(c.match, 1e-6)) << c.xy.y;
    }
}

TEST(ProfileCrossing, MeetsOneCurveTwiceTouchesItAndTakesUprightLines) {
    CLineInfo line;
    SetVips(line, test::Crest());
    // Around its top the curve is 1800 - 5e-7 · d², so height 1750 is met at d = 10000 on both
    // sides. From 101000 the right one is nearer, 9000 against 11000. An upright line also meets
    // the grade beyond the last VIP at 200000, as at 250000, while the level line from 300000 is
    // answered at that VIP.
    const struct {
        CDPoint xy, direction, match;
    } cases[] = {
        {{0, 1750}, {1, 0}, {90000, 1750}},     {{101000, 1750}, {1, 0}, {110000, 1750}},
        {{0, 1800}, {1, 0}, {100000, 1800}},    {{50000, 0}, {0, -1}, {50000, 1000}},
        {{250000, 0}, {0, 2}, {250000, -1000}}, {{300000, 0}, {1, 0}, {200000, 0}},
    };
    for (const auto& c : cases) {
        CDPoint match;
        EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle(c.xy, c.direction, match, 0), 1);
        // Where the line only touches the top, a height error of 5e-11 already moves the station
        // by 0.01.
        EXPECT_THAT(match, IsNear(c.match, 0.01));
    }
}

TEST(ProfileCrossing, ANearlyLevelLineCrossesWhereItDoes) {
    CLineInfo line;
    // A level top from 120 m to 180 m, which the line crosses in the middle at 1e-9.
    SetVips(line, {{0, 0, 0}, {100000, 1000, 40000}, {200000, 1000, 40000}, {300000, 0, 0}});
    CDPoint match;
    ASSERT_EQ(line.GetXyMatchByJongDanXyAndAngle({150000, 1000}, {1, 1e-9}, match, 0), 1);
    EXPECT_THAT(match, IsNear(CDPoint(150000, 1000), 1e-6));

    // Lines through the profile or a hair beside it, along its tangent there but for a slight
    // turn, against a scan in 10 mm steps with halving.
    std::mt19937 random(9);
    std::uniform_real_distribution<double> unit(0, 1);
    int rounds = 0;
    for (int round = 0; round < 60; ++round) {
        const Vips vips = RandomProfile(random);
        SetVips(line, vips);
        const auto elevation = [&](double s) { return line.GetElevationPlanEl(s); };
        for (int i = 0; i < 12; ++i) {
            const double s0 = vips.front()[0] + (vips.back()[0] - vips.front()[0]) * unit(random);
            const double offsets[] = {0.0, 1e-4, -1e-4, 0.1};
            const CDPoint xy(s0, elevation(s0) + offsets[i % 4]);
            // The turns range from 1e-12 to 1e-6, evenly by their exponent, and every third one is
            // negative.
            const double turn = std::pow(10.0, -12 + 6 * unit(random)) * (i % 3 == 0 ? -1 : 1);
            // The difference over 1 mm to each side is the tangent, also on a curve.
            const double grade = (elevation(s0 + 1) - elevation(s0 - 1)) / 2 + turn;
            const CDPoint direction = CDPoint(1, grade) * (i % 2 == 0 ? 1.0 : -1.0);
            const auto above = [&](double s) { return elevation(s) - xy.y - (s - xy.x) * grade; };

            std::vector<double> scanned;
            for (double a = vips.front()[0]; a < vips.back()[0]; a += 10) {
                double from = a;
                double to = std::min(a + 10, vips.back()[0]);
                // Zero counts as a crossing here, as an offset of 0 puts the line exactly on the
                // profile.
                if (!(above(from) * above(to) <= 0)) continue;
                const bool fromAbove = above(from) > 0;
                for (int halving = 0; halving < 60; ++halving) {
                    const double middle = (from + to) / 2;
                    ((above(middle) > 0) == fromAbove ? from : to) = middle;
                }
                scanned.push_back(from);
            }
            const auto distance = [&](double s) {
                return std::abs(s - xy.x) * std::hypot(1, grade);
            };

            CDPoint match;
            const int result = line.GetXyMatchByJongDanXyAndAngle(xy, direction, match, 0);
            SCOPED_TRACE(testing::Message() << "round " << round << " at " << xy.x << ", " << xy.y
                                            << " turned " << turn);
            // Two crossings within one step of 10 leave no change of sign, so an empty scan does
            // not prove a miss and the result is not judged.
            if (scanned.empty()) continue;
            ++rounds;
            ASSERT_EQ(result, 1);
            // Nearly parallel, the crossing moves by the rounding of the elevation over the turn.
            const double reach = 1e-6 + 1e-10 / std::abs(turn);
            // With a turn of 1e-12 the allowance is 100 mm, with 1e-6 only about 0.0001 mm. The
            // heights are held to 1e-8 in both cases.
            EXPECT_LE(distance(match.x), distance(std::ranges::min(scanned, {}, distance)) + reach);
            EXPECT_NEAR(above(match.x), 0, 1e-8);
            EXPECT_NEAR(match.y, elevation(match.x), 1e-8);
        }
    }
    EXPECT_GT(rounds, 500);
}

TEST(ProfileCrossing, WithTwoVipsAMissLeavesTheCrossingOfTheExtendedGrade) {
    CLineInfo line;
    SetVips(line, {{0, 0, 0}, {100000, 1000, 0}});
    CDPoint match;
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 500}, {1, 0}, match, 0), 1);
    EXPECT_THAT(match, IsNear(CDPoint(50000, 500), 1e-6));
    // The profile ends at 100000, so this is a miss. With two VIPs the point is still set, to
    // where the grade of 0.01 would reach 2000.
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 2000}, {1, 0}, match, 0), 0);
    line.m_nVIPsu = 1;
    // With one VIP the search leaves the point untouched, so the values of the previous call
    // remain.
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 0}, {1, 0}, match, 0), 0);
    EXPECT_THAT(match, IsNear(CDPoint(200000, 2000), 1e-6));
}

}  // namespace
}  // namespace kavrel
