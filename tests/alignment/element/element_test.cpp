/*
 * Checks plan elements against numbers worked by hand, against each other and against what their
 * own direction implies. Each test builds a line from one or more IPs with the support helpers,
 * then asks the line or one element of it for points, angles, curvature, key points or the values
 * returned for special input. Lengths are in millimetres. GetXyLine and its companions take a
 * length from the start of the element, while the queries of the line take a station.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

TEST(Element, RailwayCurveHasTheValuesWorkedByHand) {
    // The legs meet at (1000000, 0). With X = 160000 and R = 600000 the transition ends X² / (6R)
    // = 7111.111 off the leg, and its length is X · (1 + (X / 2R)² / 10) = 160284.444.
    const CLineInfo line = Route().Leg(1e6).At(Railway(kPi / 2, 600000)).Leg(1e6).Build();
    const CLineSplitParabola& rail = *line.GetLineSplitParabolaByIP(0);
    EXPECT_EQ(rail.m_dX, 160000);
    EXPECT_NEAR(rail.m_dL1, 160284.444, 0.001);
    EXPECT_NEAR(rail.m_dLc, 783415.957, 0.001);
    EXPECT_THAT(rail.m_xyBtc, IsNear(CDPoint(317450.381, 0), 0.001));
    EXPECT_THAT(rail.m_xyBc, IsNear(CDPoint(477450.381, 7111.111), 0.001));
    EXPECT_THAT(rail.m_xyEc, IsNear(CDPoint(992888.889, 522549.619), 0.001));
    EXPECT_THAT(rail.m_xyEtc, IsNear(CDPoint(1000000, 682549.619), 0.001));
    EXPECT_THAT(rail.m_xyCenter, IsNear(CDPoint(398152.148, 601847.852), 0.001));
    // Halfway along the transition, at l = 80142.222, x is l - l⁵ / (40R²X²) = 80133.254 from BTC
    // and y is x³ / (6RX) = 893.338.
    EXPECT_THAT(rail.GetXyLine(80142.222), IsNear(CDPoint(397583.635, 893.338), 0.002));
    // The tangent comes from the length and not from x: l² / (2RX) = 0.033452. With x it would be
    // 0.033444, which the tolerance tells apart.
    EXPECT_THAT(rail.GetAngleVecInIp3Point(80142.222), IsNear(CDPoint(0.999441, 0.0334333), 1e-7));
    // The length is L1 + Lc / 2, the middle of the circle, so the point lies on the bisector,
    // where x + y = 1000000. The next check mirrors the point at 80142.222 in that axis.
    EXPECT_THAT(rail.GetXyLine(551992.423), IsNear(CDPoint(822416.217, 177583.783), 0.002));
    EXPECT_THAT(rail.GetXyLine(rail.m_dLenTotal - 80142.222),
                IsNear(CDPoint(1e6 - 893.338, 1e6 - 397583.635), 0.002));

    // The step before PC, and the curvature that is not ramped.
    const double justBeforePc = rail.m_dL1 - 1e-9;
    // At the full length the series for x gives 159997.46, so the transition stops 2.54 short in x
    // and 0.34 short in y of BC.
    EXPECT_NEAR((rail.GetXyLine(justBeforePc) - rail.m_xyBc).GetLength(), 2.56, 0.01);
    // The direction there is the transition's too, turned 0.00047 further than the circle's.
    EXPECT_NEAR(rail.GetAngleVecInIp3Point(justBeforePc).GetAngleRadian(),
                rail.GetZzAngleInParabola3P(justBeforePc), 1e-15);
    EXPECT_EQ(rail.GetAngleVecInIp3Point(rail.m_dL1), rail.GetCycleAngleVector(rail.m_xyBc));
    // The transition ends at atan(L1² / (2RX)) = 0.13302, the circle begins at atan(X / 2R) =
    // 0.13255.
    EXPECT_NEAR(rail.GetZzAngleInParabola3P(justBeforePc) - rail.GetZzAngleInParabola3P(rail.m_dL1),
                0.00047, 0.00001);
    EXPECT_EQ(rail.GetCurveRate(2e-6), 1.0 / 600000);
    EXPECT_EQ(rail.GetCurveRate(rail.m_dLenTotal), 0.0);
}

TEST(Element, RailwayCurveWithoutCantIsAPlainCircle) {
    Curve slow = Railway(-1.0, 600000);
    // Speed 0 leaves no cant and so no transitions. The arc is 1.0 · 600000 long, which with the
    // two straights of 100000 makes the 800000 scanned below.
    slow.record.m_dSpeed = 0;
    const CLineInfo rail = WithStraights({slow}, 100000);
    const CLineInfo road = WithStraights({Ordinary(-1.0, 600000)}, 100000);
    for (double station = 0; station <= 800000; station += 50000) {
        EXPECT_THAT(rail.GetXyLineDis(station, 900), IsNear(road.GetXyLineDis(station, 900), 1e-6));
    }
}

TEST(Element, EggThatOpensIsStoredBackwards) {
    // Counted from its origin a clothoid has the length A² / R: 225000 at the entry radius and
    // 112500 at the exit, so the element is the 112500 between. Its origin lies on the exit side,
    // hence the rotation of -1 with a turn of 1.
    const CLineInfo line = WithStraights({Egg(1, 400000, 800000, 300000)}, 100000);
    const CLineSplitComplex& egg = *line.GetLineSplitComplexByIP(0);
    EXPECT_EQ(egg.GetDirectionRotate(), -1);
    EXPECT_EQ(egg.GetTurn(), 1);
    EXPECT_EQ(egg.m_dLenTotal, 112500);
    EXPECT_EQ(egg.GetTypeLine(1000), kTypeExitTransition);
    EXPECT_EQ(egg.GetNamePT(CLineSplit::POINT_EC), "KAE");
    // Backwards from its origin the clothoid turns right by 225 m / (2 × 400 m), onto the entry
    // leg.
    EXPECT_THAT(egg.GetAngSecVec(), IsNear(CDPoint(-1, 0), 1e-12));
    EXPECT_THAT(egg.GetAngFirVec(), IsNear(GetAngVecByRadian(kPi + 0.28125), 1e-12));
    const CClothoid& clothoid = *egg.GetCldCpx();
    EXPECT_NEAR((clothoid.m_xyCrossCpx - clothoid.m_xyBtc).Cross(clothoid.m_vAngFir), 0, 1e-6);
    EXPECT_NEAR(clothoid.m_xyCrossCpx.y, 0, 1e-6);
    // 75000 into the element is 225000 - 75000 = 150000 from the origin of the clothoid.
    EXPECT_NEAR(clothoid.GetAngCldCpx_Clothoid(150000, FALSE), egg.GetZzAngleInIp3PointCpx(75000),
                1e-12);
}

TEST(Element, CurvatureIsTheRateOfTheDirection) {
    const CLineInfo line = RandomAlignment(2, 12);
    for (double station = line.m_dStaBp; station < line.GetStationEpLine(); station += 17000) {
        // The cross product of two unit vectors 1 mm apart is the sine of the small angle between
        // them, so it equals the signed curvature without a division.
        const double turned =
            line.GetAngleAzimuth(station - 0.5).Cross(line.GetAngleAzimuth(station + 0.5));
        EXPECT_NEAR(line.GetDirectionRotate(station) * line.GetCurveRate(station), turned, 1e-12);
    }
}

TEST(Element, ClothoidAnglesAndSentinels) {
    // The first clothoid is 300000² / 600000 = 150000 long and turns 150000 / 1200000 = 0.125 to
    // the right, which is reported as 2π - 0.125. FALSE gives the direction half a turn from that.
    const CLineInfo line = WithStraights({Ordinary(-0.5, 600000, 300000, 0)}, 100000);
    const CLineSplit& element = *line.GetIPObj(0);
    EXPECT_NEAR(element.m_CldFir.GetAngCld_Clothoid(150000, TRUE), kTwoPi - 0.125, 1e-12);
    EXPECT_NEAR(element.m_CldFir.GetAngCld_Clothoid(150000, FALSE), kPi - 0.125, 1e-12);
    EXPECT_THAT(element.GetIAVec(1), IsNear(GetAngVecByRadian(-0.125), 1e-12));
    // With a parameter of 0 there is no second clothoid, and the answer is the plain number 90. At
    // length 0 the radius would be infinite, and -1 is returned.
    EXPECT_EQ(element.m_CldSec.GetAngCld_Clothoid(1000, TRUE), 90.0);
    EXPECT_EQ(element.m_CldFir.GetRadius_Clothoid(0), -1.0);
    EXPECT_EQ(element.GetTypeLine(-0.001), kTypeBeforeElement);
    EXPECT_EQ(element.GetTypeLine(element.m_dL1 - 1e-10), kTypeCircle);

    const auto none = static_cast<CLineSplit::LINE_POINT>(4);
    EXPECT_EQ(element.GetNamePT(none), "");
    EXPECT_EQ(element.GetXyByPoint(none), CDPoint());
    // The 500 passed in is not added when the point is unknown.
    EXPECT_EQ(element.GetStationByPointLineInfoIp(none, 500), 0.0);
}

TEST(Element, StepsFromKeyPointToKeyPoint) {
    const CLineInfo line = EveryKind();
    const double bp = line.m_dStaBp;
    std::vector<std::string> names;
    double station = bp;
    // The 22 steps are the key points of the seven IPs: 4 + 4 + 2 + 2 + 2 + 4 + 4.
    for (int step = 0; step < 22; ++step) {
        const CLineSplit& element = *line.GetLineSplitByStation(station);
        const double next = element.GetStationNextLineType(station, bp, TRUE);
        // FALSE gives the start of the piece that holds the station: the station itself on a key
        // point, and still the same one 1 mm before the next.
        EXPECT_EQ(element.GetStationNextLineType(station, bp, FALSE), station);
        EXPECT_EQ(element.GetStationNextLineType(next - 1, bp, FALSE), station);
        names.push_back(ToUtf8(line.GetStringPoint(next, 1e-6)));
        station = next;
    }
    EXPECT_THAT(names,
                testing::ElementsAreArray({"BTC", "BC", "EC",  "ETC", "BTC", "BC",  "EC", "ETC",
                                           "BTC", "EC", "KAA", "KAE", "KAA", "KAE", "SP", "PC",
                                           "CP",  "PS", "SP",  "PC",  "CP",  "PS"}));
    EXPECT_NEAR(line.GetLineSplitEnd()->GetStationNextLineType(station, bp, TRUE),
                line.GetStationEpLine(), 1e-6);
}

TEST(Element, NextChainStationIsTheNextMultiple) {
    // The result is the distance to the next multiple, here 140000 - 123456.7. On a multiple it is
    // a whole chain, not 0.
    EXPECT_NEAR(CLineSplit::GetStaSttByChain(20000, 123456.7), 16543.3, 1e-9);
    EXPECT_EQ(CLineSplit::GetStaSttByChain(20000, 120000), 20000);
    EXPECT_EQ(CLineSplit::GetStaSttByChain(20000, -5000), 5000);
    EXPECT_EQ(CLineSplit::GetStaSttByChain(20000, -40000), 20000);
    // 3e9 is a multiple of 20000 but exceeds 32 bits, so a narrowed station would give another
    // distance. A chain of 0 gives 0.
    EXPECT_EQ(CLineSplit::GetStaSttByChain(20000, 3e9 + 1), 19999);
    EXPECT_EQ(CLineSplit::GetStaSttByChain(0, 5), 0);
}

}  // namespace
}  // namespace kavrel
