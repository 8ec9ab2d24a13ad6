/*
 * Checks a whole alignment: copying, reversing, looking up elements, refusing bad counts and
 * answering queries on a line that is not built or has absurd numbers. The tests change the input
 * tables of a line directly and then call SetDataIpLineOne, since the elements are derived from
 * the tables and do not follow them by themselves. Answers bundles the plan queries into one
 * vector, so that a test can compare them all at once.
 */
#include "kavrel/alignment/line_info.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "kavrel/alignment/owned_arrays.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

/// The answers of the plan queries around a station.
std::vector<double> Answers(const CLineInfo& line, double station, double offset) {
    // The point found here is fed back into the two searches below, so they start from a point
    // that belongs to the line whenever the line is built.
    const CDPoint xy = line.GetXyLineDis(station, offset);
    double foot = 0.0;
    double crossing = 0.0;
    line.GetStationMatchVerticalByXy(xy, foot);
    line.GetStationMatchByXyAndAngle(xy, {1, 2}, crossing, offset, station, offset);
    int before = 0;
    int after = 0;
    line.GetCheckOverlapByStation(station, 4, before, after);
    // The order matters: the neutral vector in a later test lists its values by position, with
    // kNoStation for foot and crossing. The last entry folds three whole numbers into one sum.
    return {xy.x,
            xy.y,
            foot,
            crossing,
            line.GetCantHeight(station),
            line.GetCurveRate(station),
            line.GetLengthByDis(station - 200000, station, offset),
            line.GetRadiusMin(station, station + 1e6),
            line.GetRadiusMax(station, station + 1e6),
            line.GetStationByPointLineInfo(station, LINE_EC),
            1.0 * line.GetDirectionRotate(station),
            1.0 * line.GetStringCheckPlaneMsg().GetLength() + before + after};
}

TEST(LineInfo, ACopyAnswersAsItsSourceDidAndOutlivesIt) {
    auto source = std::make_unique<CLineInfo>(EveryKind());
    // A value other than the default shows that the copy takes over the records and not just a
    // fresh default.
    source->m_pIPRecord[5].m_dCantMax = 90;
    CString errors;
    source->SetDataIpLineOne(errors);
    AddNewObject<CSlop>(source->m_LSlop, 0.0, 0.04);
    AddNewObject<CVEarthLine>(source->m_VEarthLine, 5.0, 6.0);
    std::vector<std::vector<double>> answers;
    for (int i = 0; i < 100; ++i) answers.push_back(Answers(*source, 1e6 + i * 50000, 7000));

    // The target already holds 20 IPs, so the assignment has to replace more elements than it
    // receives.
    CLineInfo copy = RandomAlignment(1, 20);
    copy = *source;
    // With the source destroyed, a pointer still shared with it would dangle in the queries below.
    // The answers are compared exactly, because equal data must give equal results.
    source.reset();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Answers(copy, 1e6 + i * 50000, 7000), answers[i]);
    EXPECT_EQ(copy.GetPyungubae(0, -1), 0.04);
    EXPECT_EQ(copy.m_VEarthLine[0]->m_dEle, 6.0);
    EXPECT_EQ(copy.m_dVIPData[1][0], EveryKind().GetStationEpLine());
}

TEST(LineInfo, ReversedItIsTheSameRoadFromTheOtherEnd) {
    CLineInfo road = RandomAlignment(6, 9);
    const double bp = road.m_dStaBp;
    road.m_nVIPsu = 3;
    // The former second VIP moves to the third row to make room for one with a curve of 400000 in
    // the middle.
    road.m_dVIPData[2][0] = road.m_dVIPData[1][0];
    road.m_dVIPData[1][0] = bp + 900000;
    road.m_dVIPData[1][1] = 20000;
    road.m_dVIPData[1][2] = 400000;
    for (const double i : {0.0, 1.0, 2.0}) {
        AddNewObject<CSlop>(road.m_LSlop, bp + i * 1e6, i * i / 100);
        AddNewObject<CVEarthLine>(road.m_VEarthLine, bp + i * 1e6, i * i);
    }

    CLineInfo back = road;
    // Each call turns one table: plan, profile, cross slopes and ground. The elements are rebuilt
    // from the turned plan afterwards.
    back.ReversePlan();
    back.ReverseJong();
    back.ReversePyun();
    back.ReverseJiban();
    CString errors;
    back.SetDataIpLineOne(errors);
    const double ep = road.GetStationEpLine();
    for (double length = 0; bp + length < ep; length += 70000) {
        for (const double offset : {-5000.0, 5000.0}) {
            // The reversed road keeps its first station, so bp + length becomes ep - length. Left
            // and right change places, which flips the sign of the offset.
            EXPECT_THAT(back.GetXyzLineByPyungubae(ep - length, -offset),
                        IsNear(road.GetXyzLineByPyungubae(bp + length, offset), 0.001));
        }
    }
    double ground = 0.0;
    // This is bp + 1500000 on the road, halfway between the ground rows 1 and 4.
    EXPECT_EQ(back.GetElevationErathOnStation(ep - 1.5e6, ground), 1);
    EXPECT_NEAR(ground, 2.5, 1e-9);
}

TEST(LineInfo, FindsElementsByIndexStationAndKind) {
    const CLineInfo line = EveryKind();
    const auto in = [&](long ip) { return line.GetStationLinePointByIp(ip, LINE_BTC) + 1000; };
    EXPECT_EQ(line.GetLineSplitByIp(-1), nullptr);
    EXPECT_EQ(line.GetLineSplitByIp(7), nullptr);
    // Stations beyond either end fall to the outermost element. A lookup by kind gives null where
    // the element at the station is of another kind, as IP 3 is for the normal lookup.
    EXPECT_EQ(line.GetLineSplitNormalByStation(-1e9), line.GetLineSplitStt());
    EXPECT_EQ(line.GetLineSplitNormalByStation(in(3)), nullptr);
    EXPECT_EQ(line.GetLineSplitComplexByStation(in(3)), line.GetIPObj(3));
    EXPECT_EQ(line.GetLineSplitParabola(1e12), line.GetLineSplitEnd());
    EXPECT_FALSE(line.IsPabolaType(4));
    EXPECT_TRUE(line.IsPabolaType(5));
}

TEST(LineInfo, RadiiOfARangePassOverCorners) {
    const CLineInfo line = WithStraights(
        {Ordinary(0.2, 300000), Ordinary(0.2, 500000), Ordinary(0.2, 0), Ordinary(0.2, 400000)},
        100000);
    // The third IP has radius 0, a corner, and would be the minimum if it counted. From the ETC of
    // the first curve on, its 300000 no longer counts either.
    const double afterFirst = line.GetStationLinePointByIp(0, LINE_ETC);
    EXPECT_EQ(line.GetRadiusMin(0, 1e9), 300000);
    EXPECT_EQ(line.GetRadiusMin(afterFirst, 1e9), 400000);
    EXPECT_EQ(line.GetRadiusMax(0, 1e9), 500000);
    // The range ends on the first straight, and without a curve the radius is 0.
    EXPECT_EQ(line.GetRadiusMax(0, 1000), 0);
}

TEST(LineInfo, BuildsOnlyValidInputWithCountsInsideTheTables) {
    CLineInfo line = EveryKind();
    const CLineSplit* first = line.GetLineSplitStt();
    CString errors;
    // Input marked invalid is skipped without a message, and the elements built before stay, as
    // the unchanged pointer shows.
    line.SetValidLineInuptData(FALSE);
    EXPECT_EQ(line.SetDataIpLineOne(errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(line.GetLineSplitStt(), first);

    line.SetValidLineInuptData(TRUE);
    for (const auto& [ips, vips] : {std::pair(201, 2), std::pair(-1, 2), std::pair(7, 201)}) {
        line.SetQtyIp(ips);
        line.m_nVIPsu = vips;
        // Emptied each time, so that a message from the previous pair cannot satisfy the check.
        errors.Empty();
        EXPECT_EQ(line.SetDataIpLineOne(errors), 0);
        EXPECT_NE(errors, "");
        // These have no expectation of their own; they must merely return while a count lies
        // outside the tables.
        line.ReversePlan();
        line.ReverseJong();
        line.RemoveIpRec(200);
    }
}

TEST(LineInfo, QueriesAreNeutralWhileTheElementsAreNotBuiltForTheCount) {
    const std::vector<double> neutral{0, 0, kNoStation, kNoStation, 0, 0, 0, 0, 0, 0, 0, 0};
    CLineInfo line = EveryKind();
    // Removing a record moves the later ones up but rebuilds nothing: seven elements stand against
    // a count of six, and the queries answer neutrally until the next build.
    line.RemoveIpRec(1);
    EXPECT_EQ(line.m_pIPRecord[1].m_dR, 500000);
    EXPECT_EQ(Answers(line, 2e6, 5000), neutral);
    for (const long count : {8, 30000, -3}) {
        line.SetQtyIp(count);
        EXPECT_EQ(Answers(line, 2e6, 5000), neutral);
    }
    line.m_dStaBp = std::nan("");
    EXPECT_EQ(line.GetLengthByDis(0, 1e9, 5000), 0);
    line.NewDocument();
    EXPECT_FALSE(line.IsSetIpDataTotal());
    EXPECT_EQ(Answers(line, 2e6, 5000), neutral);
}

TEST(LineInfo, EveryQueryEndsWhateverTheNumbers) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double kWild[] = {0,     -1,    1e-300, 1e-9,      -5e5,       7e5,
                            2.5e6, 1e300, -1e300, kInfinity, -kInfinity, std::nan("")};
    std::mt19937 random(1);
    const auto wild = [&] { return kWild[random() % std::size(kWild)]; };
    const CLineInfo sound = EveryKind();
    for (int round = 0; round < 300; ++round) {
        CLineInfo line = sound;
        CIPRecord& ip = line.m_pIPRecord[random() % 7];
        double* values[] = {&ip.m_xyIp.x, &ip.m_dA1,    &ip.m_dR,       &ip.m_dR2,
                            &ip.m_dACpx,  &ip.m_dSpeed, &line.m_dStaBp, &ip.m_dParabolaFactor};
        // Every fourth round leaves the line sound, so the wild queries also meet a proper
        // alignment. The fixed seed makes a failing round repeatable.
        if (round % 4 != 0) *values[random() % std::size(values)] = wild();
        CString errors;
        line.SetDataIpLineOne(errors);
        ASSERT_TRUE(line.IsBuilt());

        const double station = wild();
        const double length = wild();
        const double offset = wild();
        Answers(line, station, offset);
        const double reached = line.GetStationByDisLength(station, length, offset);
        const double change = sound.GetIPObj(5)->GetClothoidStaLen(station, length, offset, 1e6);
        // The sum is finite only if all three are: an infinity or a NaN carries through, and
        // opposite infinities add up to NaN.
        if (std::isfinite(station + length + offset)) {
            EXPECT_TRUE(std::isfinite(reached) && std::isfinite(change)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace kavrel
