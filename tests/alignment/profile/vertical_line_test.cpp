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
    const auto whole = [&](int limit) { return static_cast<double>(random() % limit); };
    Vips vips{{-300000, 50000, 0}};
    for (int i = 1; i < 8; ++i) {
        const auto [station, elevation, length] = vips.back();
        const double half = i < 7 ? 20000 * whole(4) : 0;
        const double straight = std::max(30000 * whole(3), half + length == 0 ? 1000.0 : 0.0);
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
    double elevation = vips[0][1] + grade(1) * std::max(station - vips[0][0], 0.0);
    for (std::size_t i = 1; i + 1 < vips.size(); ++i) {
        const double length = vips[i][2];
        const double x = station - vips[i][0] + length / 2;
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
    EXPECT_EQ(line.GetMaxJongDanEL(10000, 20000), 2000);
    EXPECT_EQ(line.GetMinJongDanEL(110000, 900000), 0);
    EXPECT_NEAR(line.GetMaxSectionEL(80000, 120000), 1800, 1e-9);
    EXPECT_NEAR(line.GetMaxSectionEL(10000, 20000), 400, 1e-9);
    EXPECT_NEAR(line.GetMinSectionEL(50000, 250000), -1000, 1e-9);
}

TEST(Profile, ACountOutsideTheTableMeansNoProfile) {
    CLineInfo line;
    SetVips(line, {{0, 500, 0}, {1000, 900, 0}});
    for (const long count : {-1L, 201L, 1L << 40}) {
        line.m_nVIPsu = count;
        EXPECT_EQ(line.GetElevationPlanEl(1e9), 0);
        EXPECT_EQ(line.GetJongDanElevByVIP(1e9), 0);
        EXPECT_EQ(line.GetMaxJongDanEL(0, 1e9), 0);
        EXPECT_EQ(line.GetJongDanVIP(1e9), 1);
        EXPECT_EQ(line.GetNumberVipByStation(1e9), 0);
        EXPECT_EQ(line.GetStationEvc(count), 0);
    }
    line.m_nVIPsu = 1;
    EXPECT_EQ(line.GetElevationPlanEl(1e9), 500);
}

TEST(Profile, TheGroundLineIsHalfOpenAndOutlastsAReset) {
    CLineInfo line;
    SetVips(line, test::Crest());
    SetSlopes(line.m_RSlop, {{0, 0.04}});
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 0.0, 10.0);
    AddNewObject<CVEarthLine>(line.m_VEarthLine, 10000.0, 20.0);
    line.SetJongDanDefault();
    EXPECT_EQ(line.GetRSlopsu(), 0);
    EXPECT_EQ(line.GetElevationPlanEl(100000), 0);

    double elevation = 0;
    EXPECT_EQ(line.GetElevationErathOnStation(0, elevation), 1);
    EXPECT_EQ(line.GetElevationErathOnStation(5000, elevation), 1);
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
        const double x = 300000 * unit(random);
        const CDPoint xy(x, SumOfRamps(vips, x) + 1000 + 3000 * unit(random));
        const CDPoint direction(round % 2 == 0 ? 3 : -3, 0.1 * unit(random));
        const auto above = [&](double s) {
            return SumOfRamps(vips, s) + 1000 - xy.y - (s - xy.x) * direction.y / direction.x;
        };
        double nearest = INFINITY;
        for (double s = vips[0][0]; s < vips.back()[0]; s += 100) {
            if (above(s) * above(s + 100) < 0) nearest = std::min(nearest, std::abs(s + 50 - x));
        }

        CDPoint match;
        ASSERT_EQ(line.GetXyMatchByJongDanXyAndAngle(xy, direction, match, 1000),
                  std::isfinite(nearest))
            << round;
        if (!std::isfinite(nearest)) {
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
            if (vips.front()[0] <= end && end <= vips.back()[0]) ends.push_back(end);
        }
    }
    std::ranges::sort(ends);
    const auto side = [&](double s) {
        return direction.Cross(CDPoint(s, line.GetElevationPlanEl(s)) - xy);
    };
    std::vector<double> crossings;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const double from = ends[i - 1] + 1e-6;
        const double to = ends[i] - 1e-6;
        const int steps = static_cast<int>((to - from) / 20) + 1;
        for (int k = 0; k < steps; ++k) {
            double a = from + (to - from) * k / steps;
            double b = from + (to - from) * (k + 1) / steps;
            if (side(a) * side(b) > 0) continue;
            const bool aLeft = side(a) > 0;
            for (int halving = 0; halving < 60; ++halving) {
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
        const auto& vip = vips[1 + random() % (vips.size() - 2)];
        const double evc = vip[0] + vip[2] / 2;
        const double step = line.GetElevationPlanEl(evc) - line.GetElevationPlanEl(evc - 1e-6);
        if (round % 4 < 2 && std::abs(step) > 1) {
            x = evc;
            y = line.GetElevationPlanEl(evc) - step * (0.5 + 0.5 * unit(random));
        }
        const CDPoint xy(x, y);
        const CDPoint direction = GetAngVecByRadian(0.08 * unit(random) + (round % 2 ? kPi : 0));
        const auto distance = [&](double s) {
            return (CDPoint(s, line.GetElevationPlanEl(s)) - xy).GetLength();
        };
        const std::vector<double> scanned = ScannedCrossings(line, vips, xy, direction);

        CDPoint match;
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

TEST(ProfileCrossing, MeetsOneCurveTwiceTouchesItAndTakesUprightLines) {
    CLineInfo line;
    SetVips(line, test::Crest());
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
        EXPECT_THAT(match, IsNear(c.match, 0.01));
    }
}

TEST(ProfileCrossing, WithTwoVipsAMissLeavesTheCrossingOfTheExtendedGrade) {
    CLineInfo line;
    SetVips(line, {{0, 0, 0}, {100000, 1000, 0}});
    CDPoint match;
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 500}, {1, 0}, match, 0), 1);
    EXPECT_THAT(match, IsNear(CDPoint(50000, 500), 1e-6));
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 2000}, {1, 0}, match, 0), 0);
    line.m_nVIPsu = 1;
    EXPECT_EQ(line.GetXyMatchByJongDanXyAndAngle({0, 0}, {1, 0}, match, 0), 0);
    EXPECT_THAT(match, IsNear(CDPoint(200000, 2000), 1e-6));
}

}  // namespace
}  // namespace kavrel
