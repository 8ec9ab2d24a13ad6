#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

/// The crossings of a line with the parallel of an alignment with one curve, found without the
/// searches: each piece of the parallel is sampled every 5 cm a micrometre inside its ends, and
/// each change of side is halved down to a nanometre. A railway parallel leaps at PC and CP, which
/// no change of side across a piece's end can take for a crossing.
std::vector<double> SampledCrossings(const CLineInfo& line, CDPoint xy, CDPoint direction,
                                     double offset) {
    const CLineSplit& element = *line.GetLineSplitStt();
    const double base = line.m_dStaBp + element.m_dLenStt;
    const CDPoint unit = direction.Unit();
    const auto side = [&](double station) {
        return unit.Cross(line.GetXyLineDis(station, offset) - xy);
    };
    std::vector<double> crossings;
    for (const CLineSplit::Piece piece : CLineSplit::kPieces) {
        const auto [begin, end] = element.GetSpan(piece);
        if (piece == CLineSplit::Piece::kCircle &&
            !(element.m_dR + element.GetTurn() * offset > 0.0)) {
            continue;
        }
        const double first = base + begin + 0.001;
        const double last = base + end - 0.001;
        if (!(first < last)) continue;
        const int steps = int(std::ceil((last - first) / 50.0));
        double from = first;
        double fromSide = side(first);
        for (int i = 1; i <= steps; ++i) {
            double to = i == steps ? last : first + (last - first) * i / steps;
            const double toSide = side(to);
            if ((fromSide < 0.0) != (toSide < 0.0)) {
                double low = from;
                double high = to;
                while (high - low > 1e-6) {
                    const double middle = (low + high) / 2.0;
                    ((side(middle) < 0.0) == (fromSide < 0.0) ? low : high) = middle;
                }
                crossings.push_back((low + high) / 2.0);
            }
            from = to;
            fromSide = toSide;
        }
    }
    return crossings;
}

/// Checks the station that the line search gives against the sampled crossings: it is one of
/// them, and the point that it is judged by lies as near to xy as that of any.
void ExpectSampledCrossing(const CLineInfo& line, CDPoint xy, CDPoint direction, double offset) {
    const std::vector<double> crossings = SampledCrossings(line, xy, direction, offset);
    double station = 0;
    const int found = line.GetStationMatchByXyAndAngle(xy, direction, station, offset);
    ASSERT_EQ(found, crossings.empty() ? 0 : 1) << crossings.size() << " crossings";
    if (crossings.empty()) return;
    // The ordinary element judges a crossing on its entry straight by the crossing itself.
    const CLineSplit& element = *line.GetLineSplitStt();
    const bool byCrossing = element.GetType() == CLineSplit::LINESPLIT_NORMAL;
    const double btc = line.m_dStaBp + element.m_dLenStt;
    const auto distance = [&](double at) {
        const CDPoint judged =
            byCrossing && at < btc ? line.GetXyLineDis(at, offset) : line.GetXyLine(at);
        return (judged - xy).GetLength();
    };
    double nearest = HUGE_VAL;
    double closest = HUGE_VAL;
    for (const double at : crossings) {
        nearest = std::min(nearest, distance(at));
        closest = std::min(closest, std::fabs(at - station));
    }
    EXPECT_LT(closest, 0.001);
    EXPECT_LT(distance(station), nearest + 0.001);
}

CLineInfo OneCurve(CDPoint bp, CDPoint ip, CDPoint ep, double bpStation, const CIPRecord& curve) {
    CLineInfo line;
    line.m_xyBp = bp;
    line.m_xyEp = ep;
    line.m_dStaBp = bpStation;
    line.SetValidLineInuptData(TRUE);
    line.m_pIPRecord[line.m_nQtyIp++] = curve;
    line.m_pIPRecord[0].m_xyIp = ip;
    if (curve.IsRailway()) line.SetRailRoad(TRUE);
    CString errors;
    line.SetDataIpLineOne(errors);
    return line;
}

TEST(LineCrossing, LineThatCrossesJustBeforeARailwayGapIsFound) {
    CIPRecord curve;
    curve.m_dR = 110934.68819584457;
    curve.m_dParabolaFactor = 1042.2724408526169;
    curve.m_dSpeed = 98162.163508642727;
    curve.m_dCantMax = 160;
    const CLineInfo line =
        OneCurve({396591834.77030569, 263767385.12130851}, {396290036.1201964, 263856518.10619143},
                 {396501114.11034143, 264311435.44379258}, 16843522.26351513, curve);
    const CDPoint xy{396420044.35740417, 263879182.86454812};
    const CDPoint direction{-0.62325381209265684, 0.78201961977431933};
    const double offset = 33280.406458753372;
    double station = 0;
    ASSERT_EQ(line.GetStationMatchByXyAndAngle(xy, direction, station, offset), 1);
    EXPECT_NEAR(station, 17083034.71754, 0.001);
    ExpectSampledCrossing(line, xy, direction, offset);

    // The segment from xy over the crossing, and the skewed line from the crossing's station.
    const CDPoint beyond = xy + 20000.0 * direction;
    ASSERT_EQ(line.GetStationMatchSegment(xy, beyond, station, offset), 1);
    EXPECT_NEAR(station, 17083034.71754, 0.001);
}

/// Lines that cross a curve's parallel at 0.5° to 5°, just before PC or just after CP and
/// anywhere on the curve, on railway curves and on curves with clothoids, to both sides.
TEST(LineCrossing, FlatLinesAgreeWithASampledParallel) {
    std::mt19937 random(7);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int trial = 0; trial < 120; ++trial) {
        const bool railway = trial % 2 == 0;
        const double deflection = (trial % 4 < 2 ? 1 : -1) * between(0.3, 1.4);
        const double radius = between(100000, 900000);
        const Curve curve = railway ? Railway(deflection, radius, between(300, 1500))
                                    : Ordinary(deflection, radius, radius * between(0.3, 0.7),
                                               radius * between(0.3, 0.7));
        const CLineInfo line =
            WithStraights({curve}, 200000, Route(kMapOrigin, between(0, 6), between(0, 2e7)));
        const CLineSplit& element = *line.GetLineSplitStt();
        // Transitions that turn by more than the corner overlap, and the curve does not fit.
        CLineInfo rebuilt = line;
        CString errors;
        rebuilt.SetDataIpLineOne(errors);
        if (!errors.IsEmpty()) continue;
        const double base = line.m_dStaBp + element.m_dLenStt;
        const double offset = between(-0.4, 0.4) * radius;
        for (int k = 0; k < 6; ++k) {
            double length = 0;
            switch (k % 3) {
                case 0:
                    length = element.m_dL1 - between(0, 100);
                    break;
                case 1:
                    length = element.m_dL1 + element.m_dLc + between(0, 100);
                    break;
                default:
                    length = between(0, element.m_dLenTotal);
                    break;
            }
            const double station = base + length;
            const CDPoint crossing = line.GetXyLineDis(station, offset);
            const double angle = (k % 2 == 0 ? 1 : -1) * between(0.5, 5.0) * kPi / 180.0;
            const CDPoint direction =
                line.GetAngleAzimuth(station).Rotate(GetAngVecByRadian(angle));
            const CDPoint xy = crossing + between(-30000, 30000) * direction;
            SCOPED_TRACE(testing::Message() << "trial " << trial << " k " << k);
            ExpectSampledCrossing(line, xy, direction, offset);

            // A segment over the crossing meets the parallel on itself.
            const CDPoint from = crossing - between(100, 30000) * direction;
            const CDPoint to = crossing + between(100, 30000) * direction;
            double found = 0;
            ASSERT_EQ(line.GetStationMatchSegment(from, to, found, offset), 1);
            const CDPoint met = line.GetXyLineDis(found, offset);
            EXPECT_LT(std::fabs(direction.Unit().Cross(met - from)), 0.001);
            EXPECT_GT((met - from).Dot(direction), -0.001);
            EXPECT_GT((to - met).Dot(direction), -0.001);
        }
    }
}

/// Skewed lines at 0.5° to 5° from a station of a curve meet a parallel where the sampled
/// parallel has its crossing nearest to their start.
TEST(LineCrossing, FlatSkewsAgreeWithASampledParallel) {
    std::mt19937 random(11);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int met = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const bool railway = trial % 2 == 0;
        const double deflection = (trial % 4 < 2 ? 1 : -1) * between(0.6, 1.4);
        const double radius = between(200000, 900000);
        const Curve curve = railway ? Railway(deflection, radius)
                                    : Ordinary(deflection, radius, radius * between(0.3, 0.6),
                                               radius * between(0.3, 0.6));
        const CLineInfo line =
            WithStraights({curve}, 200000, Route(kMapOrigin, between(0, 6), between(0, 2e7)));
        const double btc = line.GetStationLinePointByIp(0, LINE_BTC);
        const double etc = line.GetStationLinePointByIp(0, LINE_ETC);
        const double from = between(btc - 20000, etc + 20000);
        const double angle = (trial % 3 == 0 ? -1 : 1) * between(0.5, 5.0) * kPi / 180.0;
        const CDPoint skew = GetAngVecByRadian(angle);
        const double dis = (trial % 5 < 2 ? -1 : 1) * between(1000, 8000);
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const Pose start{line.GetXyLine(from), line.GetAngleAzimuth(from).Rotate(skew)};
        const std::vector<double> crossings = SampledCrossings(line, start.xy, start.tangent, dis);
        const double to = line.GetStationByScInLine(from, dis, skew, 0);
        if (crossings.empty()) continue;
        ++met;
        ASSERT_NE(to, kNoStation);
        const CDPoint reached = line.GetXyLineDis(to, dis);
        EXPECT_LT(std::fabs((reached - start.xy).Cross(start.tangent)), 0.001);
        const auto closest = std::min_element(
            crossings.begin(), crossings.end(),
            [&](double a, double b) { return std::fabs(a - to) < std::fabs(b - to); });
        EXPECT_LT(std::fabs(*closest - to), 0.01);
    }
    EXPECT_GT(met, 100);
}

}  // namespace
}  // namespace kavrel
