/*
 * Tests the length of a parallel between two stations, and the walk that inverts it by finding the
 * station a given length along the parallel reaches. Lengths are compared with sums of short
 * chords between offset points, with values worked out by hand for straights, and with the result
 * of walking back. GetLengthByDis gives a length without sign, so callers pass the direction of
 * the walk as the sign of the length; GetClothoidLen gives a signed one.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

double LengthOfPolyline(const CLineInfo& line, double from, double to, double offset) {
    // Keeps each chord within 200 mm: a stretch of 1000 mm gives 6 steps of 167 mm. Needs from <=
    // to; equal stations give one chord of length zero.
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
            // Even passes end at an EC found from a, odd ones at a random station. The offset
            // changes side after two passes, so both kinds of end are tried on both sides.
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

TEST(Parallel, ARailwayIsMeasuredOnChordsOfAMetreAndWalkedInMillimetres) {
    const CLineInfo line = EveryKind();
    const CLineSplit& rail = *line.GetIPObj(5);
    const double bp = line.m_dStaBp;
    const double btc = bp + rail.m_dLenStt;
    // Chords a metre long from the first station, the last one shorter, on the element's own
    // geometry, which runs straight on beyond its ends.
    const auto chords = [&](double from, double to, double offset) {
        // The element counts length from its BTC, whereas GetClothoidLen takes stations, hence the
        // subtraction of btc around this.
        const auto at = [&](double length) {
            return rail.GetXyLine(length) +
                   rail.GetAngleVecInIp3Point(length).RotateInv90() * offset;
        };
        double sum = 0.0;
        double previous = from - btc;
        // The strict comparison leaves the last chord, up to a full metre, to the return: 2500 mm
        // is 1000 + 1000 here and 500 there.
        for (double next = previous + 1000; next < to - btc; next += 1000) {
            sum += (at(next) - at(previous)).GetLength();
            previous = next;
        }
        return sum + (at(to - btc) - at(previous)).GetLength();
    };
    // From the centre line's length, a millimetre at a time until the parallel's length is reached.
    const auto walk = [&](double from, double length, double offset) {
        double station = from + length;
        // The first guess would be exact for offset zero; the search goes back if the parallel is
        // already too long there.
        const double sense = rail.GetClothoidLen(from, station, offset, bp) > length ? -1 : 1;
        for (;; station += sense) {
            const double reached = rail.GetClothoidLen(from, station, offset, bp);
            // The last step passes the wanted length by part of a step, and that rest is taken
            // back as if parallel and centre line were equally long.
            if (sense < 0 ? reached <= length : reached >= length) {
                return station - from + (length - reached);
            }
        }
    };
    const double total = rail.m_dLenTotal;
    // The first stretch begins 2 m before the BTC, the second ends 12 km beyond the curve, and the
    // third runs backward and so has a negative length.
    const struct {
        double from, to, offset;
    } stretches[] = {{btc - 2000.5, btc + total / 2, 4000},
                     {btc + 1000, btc + total + 1.2e7, -300},
                     {btc + total, btc + 1000, 2500}};
    for (const auto& c : stretches) {
        SCOPED_TRACE(c.to);
        const double length = rail.GetClothoidLen(c.from, c.to, c.offset, bp);
        const double sign = c.to < c.from ? -1 : 1;
        // The chords are laid from the lower station even when the stretch runs backward.
        EXPECT_NEAR(length, sign * chords(std::min(c.from, c.to), std::max(c.from, c.to), c.offset),
                    1e-6);
        const double change = rail.GetClothoidStaLen(c.from, length, c.offset, bp);
        EXPECT_NEAR(change, walk(c.from, length, c.offset), 1e-6);
        EXPECT_NEAR(change, c.to - c.from, 0.1);
    }
}

TEST(Parallel, StraightsMeetAtACornerAndWhereTheOffsetPassesTheCentre) {
    const struct {
        double radius;
        double offset;
        double length;
    } cases[] = {{0, 2000, 204000}, {0, -2000, 196000}, {5000, -8000, 184000}};
    // Both legs are 100000 long. Outside the square corner each gains 2000, inside each loses
    // 2000. With radius 5000 and 8000 inward no arc is left, and the straights count as far as
    // their crossing: 2 * (100000 - 8000) = 184000.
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
    // With an offset the walk ends at BP or EP, however much length is left.
    EXPECT_EQ(line.GetStationByDisLength(bp + 900000, -1e9, 3000), bp);
    EXPECT_EQ(line.GetStationByDisLength(bp, -1, 3000), bp);
    EXPECT_EQ(line.GetStationByDisLength(bp + 900000, 1e9, 3000), ep);
    // Without offset the walk is plain addition of stations and goes on beyond BP.
    EXPECT_EQ(line.GetStationByDisLength(bp, -500, 0), bp - 500);
    // Of these 6000 the first 5000 lie before BP, where a parallel has no length. With offset
    // zero, as two lines below, stations outside do count.
    EXPECT_EQ(line.GetLengthByDis(bp - 5000, bp + 1000, 3000), 1000);
    EXPECT_EQ(line.GetLengthByDis(ep + 1, ep + 5000, 3000), 0);
    EXPECT_EQ(line.GetLengthByDis(ep + 5000, ep + 1000, 0), 4000);
}

// From outside BP and EP the parallel has no length: the walk starts at the end that it meets.
TEST(Parallel, WalkAndLengthInvertEachOtherFromEveryStart) {
    const CLineInfo lines[] = {
        Route({}, 0.0, 10000).Leg(100000).Build(),
        Route({}, 0.0, 10000).Leg(100000).At(Ordinary(0.5, 100000, 50000, 50000)).Leg(1e5).Build(),
        EveryKind()};
    for (const CLineInfo& line : lines) {
        const double bp = line.m_dStaBp;
        const double ep = line.GetStationEpLine();
        const double starts[] = {bp - 5000, bp, bp + 3000, (bp + ep) / 2, ep - 3000, ep, ep + 5000};
        for (const double start : starts) {
            for (const double length : {1000.0, 5000.0, 60000.0, 1e9, -1000.0, -60000.0, -1e9}) {
                SCOPED_TRACE(testing::Message() << length << " from " << start - bp);
                const double station = line.GetStationByDisLength(start, length, 3000);
                const double back = line.GetLengthByDis(start, station, 3000);
                // Nothing of the parallel lies ahead, so the start comes back unchanged even from
                // outside: a positive length from ep + 5000 stays at ep + 5000.
                if (length > 0 ? start >= ep : start <= bp) {
                    EXPECT_EQ(station, start);
                } else if (bp < station && station < ep) {
                    EXPECT_NEAR(back, std::fabs(length), 0.01);
                } else {
                    // The end cut the walk short, so the length back may fall well below the one
                    // asked for.
                    EXPECT_EQ(station, length > 0 ? ep : bp);
                    EXPECT_LE(back, std::fabs(length) + 0.01);
                }
            }
        }
        // From 5000 the walk starts counting at BP, 10000, so a length of 5000 ends at 15000.
        // Backward from ep + 5000 it likewise counts from EP.
        if (bp == 10000) {
            EXPECT_EQ(line.GetLengthByDis(5000, 15000, 3000), 5000);
            EXPECT_EQ(line.GetStationByDisLength(5000, 5000, 3000), 15000);
            EXPECT_NEAR(line.GetStationByDisLength(ep + 5000, -5000, 3000), ep - 5000, 1e-6);
        }
    }
}

}  // namespace
}  // namespace kavrel
