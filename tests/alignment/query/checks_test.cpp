/*
 * Checks how curves that are too long for their legs are reported: by the plan check as one text,
 * by GetCheckOverlapByStation as two flags for one element, and by the build as text added to the
 * caller's string. The lines are built with legs just long enough or short by a known amount, so
 * the expected overlaps follow from the leg lengths.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

/// Three right-angled curves with tangent lengths of 100 m, and legs in metres.
CLineInfo Zigzag(double leg0, double leg1, double leg2, double leg3, CString* errors = nullptr) {
    // The tangent length is 100000 × tan 45° = 100 m, so the outer legs need 100 m and the inner
    // ones 200 m to hold their curves.
    Route route;
    route.Leg(leg0 * 1000).At(Ordinary(kPi / 2, 100000));
    route.Leg(leg1 * 1000).At(Ordinary(-kPi / 2, 100000));
    route.Leg(leg2 * 1000).At(Ordinary(kPi / 2, 100000));
    return route.Leg(leg3 * 1000).Build(errors);
}

TEST(Checks, ReportTheFirstTangentThatIsTooShort) {
    // The third leg is 0.4 mm short, which is too little to be reported.
    EXPECT_EQ(Zigzag(100, 200, 199.9996, 100).GetStringCheckPlaneMsg(), "");
    // The first leg is 10 m short and the text gives twice that, as it does at the EP; between two
    // curves it gives the shortfall itself. The short third leg goes unmentioned because the first
    // finding ends the check.
    EXPECT_EQ(Zigzag(90, 200, 150, 100).GetStringCheckPlaneMsg(),
              "BP 와 IP1 BC 측점이 20.0000(m) 겹칩니다."_kr);
    EXPECT_EQ(Zigzag(100, 200, 187.5, 90).GetStringCheckPlaneMsg(),
              "IP2 EC 와 IP3 BC 측점이 12.5000(m) 겹칩니다."_kr);
    EXPECT_EQ(Zigzag(100, 200, 200, 99).GetStringCheckPlaneMsg(),
              "IP3 EC 와 EP 측점이 2.0000(m) 겹칩니다."_kr);
    EXPECT_EQ(WithStraights({Railway(1, 600000)}, -1000).GetStringCheckPlaneMsg(),
              "BP 와 IP1 SP 측점이 2.0000(m) 겹칩니다."_kr);
    EXPECT_EQ(RandomAlignment(1, 30).GetStringCheckPlaneMsg(), "");
}

TEST(Checks, CurvesThatEndOnTheirTangentsDontOverlapHoweverTheLengthsRound) {
    // Each length is rounded by itself, so the two parts of a tangent can round up where the
    // whole rounds down. Straights of 1 m at the BP and the EP, and none between the curves.
    int flagged = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        // The radius changes from case to case so that the lengths round in many different ways.
        const double r = 300000 + 37.1 * i;
        const std::vector<Curve> curves = {Ordinary(0.5, r, r / 2, r / 3), Ordinary(-0.7, r)};
        for (const double straight : {1000 + 0.123 * i, 0.0}) {
            const CLineInfo line = WithStraights(curves, straight, Route(kMapOrigin, 0.3));
            EXPECT_EQ(line.GetStringCheckPlaneMsg(), "");
            for (long decimals = 0; decimals <= 4; ++decimals) {
                for (const long ip : {0, 1}) {
                    // The 7s are markers: a side without an overlap leaves its flag untouched, so
                    // any other value means that something was flagged.
                    std::pair flags(7, 7);
                    // 1 mm past BC the station belongs clearly to this curve and not to the piece
                    // before it.
                    line.GetCheckOverlapByStation(line.GetStationLinePointByIp(ip, LINE_BC) + 1,
                                                  decimals, flags.first, flags.second);
                    flagged += flags != std::pair(7, 7);
                }
            }
        }
    }
    EXPECT_EQ(flagged, 0);
}

TEST(Checks, FlagTheSidesOfOneElement) {
    const auto flags = [](const CLineInfo& line, long ip) {
        std::pair flags(7, 7);
        line.GetCheckOverlapByStation(line.GetStationLinePointByIp(ip, LINE_BC) + 1, 4, flags.first,
                                      flags.second);
        return flags;
    };
    const CLineInfo allShort = Zigzag(90, 190, 190, 90);
    // With every leg too short, a side towards another curve gets 1, and a side towards the BP or
    // the EP gets 0.
    EXPECT_EQ(flags(allShort, 0), std::pair(0, 1));
    EXPECT_EQ(flags(allShort, 1), std::pair(1, 1));
    EXPECT_EQ(flags(allShort, 2), std::pair(1, 0));
    // Only the leg after IP 1 is short, so the first flag keeps its marker.
    EXPECT_EQ(flags(Zigzag(100, 200, 190, 100), 1), std::pair(7, 1));
}

TEST(Checks, TheBuildReportsAnOverlapOfTheFirstElementToo) {
    // The text already in the string must survive, since the build appends to it.
    CString errors = "before ";
    // The second leg is 12.5 m short and is reported; the third is short by 0.005 mm and is not.
    const CLineInfo line = Zigzag(100, 187.5, 199.999995, 100, &errors);
    EXPECT_EQ(errors,
              "before IP[0] - ETC Station(157079.632679) 보다\r\n"
              "IP[1] - BTC Station(169579.632679) 이 12500.000000만큼 작습니다.\r\n"
              "IP[0]의 R,A2 나 IP[1]의 A1,R값을 현재값 보다 적은 값으로 보정 하십시오.\r\n"_kr);
    // A straight that would come out negative is held at 0, whether its overlap was reported or
    // not.
    EXPECT_EQ(line.GetIPObj(0)->m_dLenStraightNext, 0.0);
    EXPECT_EQ(line.GetIPObj(1)->m_dLenStraightNext, 0.0);
}

TEST(Checks, EggsAndRailwayCurvesReportUnderTheirOwnNames) {
    const auto textOf = [](const Curve& first, const Curve& second) {
        CString errors;
        // The leg of 50 m is too short for the first two pairs, which brings out the overlap text
        // with the names of their end points.
        Route().Leg(1e6).At(first).Leg(50000).At(second).Leg(1e6).Build(&errors);
        return ToUtf8(errors);
    };
    using testing::ContainsRegex;
    // The dot after each digit stands for the closing bracket of the IP number.
    EXPECT_THAT(textOf(Egg(1, 800000, 400000, 300000), Ordinary(1, 600000)),
                ContainsRegex("0. - KEE Station.*1. - KAE Station"));
    EXPECT_THAT(textOf(Railway(1, 600000), Ordinary(1, 600000)),
                ContainsRegex("0. - PS Station.*1. - SP Station"));
    EXPECT_THAT(textOf(Ordinary(0.01, 600000), Railway(1, 0)),
                testing::EndsWith("의\nR(0.000000)이 맞지 않습니다.\r\n"));
}

}  // namespace
}  // namespace kavrel
