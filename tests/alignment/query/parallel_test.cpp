#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

double LengthOfPolyline(const CLineInfo& line, double from, double to, double offset) {
    const int steps = static_cast<int>((to - from) / 200) + 1;
    double sum = 0.0;
    CDPoint previous = line.GetXyLineDis(from, offset);
    for (int i = 1; i <= steps; ++i) {
        const CDPoint point = line.GetXyLineDis(from + (to - from) * i / steps, offset);
        sum += (point - previous).GetLength();
        previous = point;
    }
    return sum;
}

TEST(Parallel, LengthIsThatOfAFinePolylineAndWalkingItReturns) {
    std::mt19937 random(5);
    for (const Traffic traffic : {Traffic::kRoad, Traffic::kRailway}) {
        const CLineInfo line = RandomAlignment(8, traffic == Traffic::kRoad ? 14 : 3, traffic);
        std::uniform_real_distribution<double> anywhere(line.m_dStaBp, line.GetStationEpLine());
        for (int i = 0; i < 40; ++i) {
            const double a = anywhere(random);
            const double b = i % 2 ? anywhere(random) : line.GetStationByPointLineInfo(a, LINE_EC);
            const double offset = i % 4 < 2 ? 25000 : -25000;
            SCOPED_TRACE(testing::Message() << a << " to " << b << " at " << offset);
            const double length = line.GetLengthByDis(a, b, offset);
            EXPECT_NEAR(length, LengthOfPolyline(line, std::min(a, b), std::max(a, b), offset),
                        traffic == Traffic::kRoad ? 0.1 : 1.0);
            EXPECT_NEAR(line.GetStationByDisLength(a, std::copysign(length, b - a), offset), b,
                        0.01);
        }
    }
}

TEST(Parallel, StraightsMeetAtACornerAndWhereTheOffsetPassesTheCentre) {
    const struct {
        double radius;
        double offset;
        double length;
    } cases[] = {{0, 2000, 204000}, {0, -2000, 196000}, {5000, -8000, 184000}};
    for (const auto& [radius, offset, length] : cases) {
        const CLineInfo line = Route().Leg(1e5).At(Ordinary(kPi / 2, radius)).Leg(1e5).Build();
        const double ep = line.GetStationEpLine();
        EXPECT_NEAR(line.GetLengthByDis(0, ep, offset), length, 1e-6);
        EXPECT_NEAR(line.GetLengthByDis(10000, 50000, offset), 40000, 1e-6);
        EXPECT_NEAR(line.GetStationByDisLength(0, length - 30000, offset), ep - 30000, 1e-6);
        EXPECT_NEAR(line.GetStationByDisLength(ep, 30000 - length, offset), 30000, 1e-6);
    }
}

TEST(Parallel, StopsAtTheEndsOfTheAlignment) {
    const CLineInfo line = EveryKind();
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    EXPECT_EQ(line.GetStationByDisLength(bp + 900000, -1e9, 3000), bp);
    EXPECT_EQ(line.GetStationByDisLength(bp, -1, 3000), bp);
    EXPECT_EQ(line.GetStationByDisLength(bp + 900000, 1e9, 3000), ep);
    EXPECT_EQ(line.GetStationByDisLength(bp, -500, 0), bp - 500);
    EXPECT_EQ(line.GetLengthByDis(bp - 5000, bp + 1000, 3000), 1000);
    EXPECT_EQ(line.GetLengthByDis(ep + 1, ep + 5000, 3000), 0);
    EXPECT_EQ(line.GetLengthByDis(ep + 5000, ep + 1000, 0), 4000);
}

}  // namespace
}  // namespace kavrel
