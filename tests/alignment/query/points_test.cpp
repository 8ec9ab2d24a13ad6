/*
 * Compares points, directions and heights given by a line with values reached by other means. The
 * main reference is Integrator, fed with stretches of linearly changing curvature that CurveOf
 * derives from radii, clothoid parameters and the IP polygon; ExpectIntegratedCurvature runs it
 * from BP to EP alongside the line's own stations. Other tests take places where a choice has to
 * be made: beyond the ends, at or just beside key stations, and at the steps of a railway curve.
 * Positive offsets lie to the right of travel.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

/// A line integrated from its curvature alone, by Simpson's rule in long double.
class Integrator {
public:
    // The second point gives the direction alone; its distance from the start has no effect.
    Integrator(CDPoint start, CDPoint toward)
        : m_at(start.x, start.y), m_heading(std::atan2(toward.y - start.y, toward.x - start.x)) {}

    /// Goes on while the curvature changes evenly from k0 to k1.
    void Advance(long double length, long double k0, long double k1) {
        // A curve without transitions brings stretches of length zero, for which the heading below
        // would divide zero by zero.
        if (length == 0) return;
        constexpr int kSteps = 100;
        // The integral of the curvature up to s: over a length of 100 with curvature rising from 0
        // to 0.01, the heading turns by 100 * 0.01 / 2 = 0.5.
        const auto heading = [&](long double s) {
            return m_heading + k0 * s + (k1 - k0) * s * s / (2 * length);
        };
        for (int i = 0; i <= kSteps; ++i) {
            // Simpson's weights 1, 4, 2, 4, ..., 4, 1; the rule needs an even number of steps.
            const int weight = i == 0 || i == kSteps ? 1 : 2 + 2 * (i % 2);
            m_at += std::polar(weight * length / (3 * kSteps), heading(length * i / kSteps));
        }
        // The lambda reads m_heading by reference, so the member must keep its old value until the
        // last point has been added.
        m_heading = heading(length);
    }

    CDPoint Offset(long double offset) const {
        // Multiplying the heading by -i turns it a quarter to the right, so a positive offset lies
        // there.
        const auto p = m_at + std::polar(1.0L, m_heading) * std::complex<long double>(0, -offset);
        return {static_cast<double>(p.real()), static_cast<double>(p.imag())};
    }

private:
    std::complex<long double> m_at;
    long double m_heading;
};

// Curvatures are signed, positive to the left, and run linearly from k0 to k1.
struct Stretch {
    double length;
    double k0;
    double k1;
};

/// The curve of IP i as stretches of curvature, from its record and the IP polygon.
std::vector<Stretch> CurveOf(const CLineInfo& line, int i) {
    const CIPRecord& ip = line.m_pIPRecord[i];
    // BP and EP take the place of the neighbours that the first and the last IP lack.
    const CDPoint in = ip.m_xyIp - (i == 0 ? line.m_xyBp : line.m_pIPRecord[i - 1].m_xyIp);
    const CDPoint out =
        (i + 1 == line.m_nQtyIp ? line.m_xyEp : line.m_pIPRecord[i + 1].m_xyIp) - ip.m_xyIp;
    const double deflection = std::atan2(in.Cross(out), in.Dot(out));
    // The side of the curve comes from the deflection, so the radius contributes its size alone.
    // It must not be zero here.
    const double k = std::copysign(1.0 / ip.m_dR, deflection);
    if (ip.m_dACpx != 0.0) {
        const double k2 = std::copysign(1.0 / ip.m_dR2, deflection);
        // A clothoid's length is A squared times its change of curvature: radii of 800 m and 400 m
        // with A 300 m give 112.5 m.
        return {{ip.m_dACpx * ip.m_dACpx * std::fabs(k2 - k), k, k2}};
    }
    const double l1 = ip.m_dA1 * ip.m_dA1 / ip.m_dR;
    const double l2 = ip.m_dA2 * ip.m_dA2 / ip.m_dR;
    // A transition turns half as far as a circle of its length, so half of both is taken off the
    // arc. With deflection 0.9, R 100 m and A 60 m, each transition is 36 m and the circle 90 - 36
    // = 54 m.
    return {{l1, 0, k}, {deflection / k - (l1 + l2) / 2, k, k}, {l2, k, 0}};
}

/// Compares points at and beside the line, within each stretch of its curves, with an integration
/// of their curvature. Only the lengths of the straights come from the library: a wrong one would
/// miss the EP.
void ExpectIntegratedCurvature(const CLineInfo& line) {
    // Needs at least one IP, whose position gives the first direction.
    Integrator reference(line.m_xyBp, line.m_pIPRecord[0].m_xyIp);
    double station = line.m_dStaBp;
    const auto follow = [&](Stretch stretch) {
        for (const double part : {0.0, 0.13, 0.5, 0.97}) {
            // Partial points start from a copy, so the reference itself passes over a stretch just
            // once, after the loop. The end of a stretch is tested as part 0.0 of the next.
            Integrator inside = reference;
            inside.Advance(part * stretch.length, stretch.k0,
                           std::lerp(stretch.k0, stretch.k1, part));
            for (const double offset : {0.0, -30000.0}) {
                EXPECT_THAT(line.GetXyLineDis(station + part * stretch.length, offset),
                            IsNear(inside.Offset(offset), 0.001))
                    << "station " << station;
            }
        }
        reference.Advance(stretch.length, stretch.k0, stretch.k1);
        station += stretch.length;
    };
    for (int i = 0; i < line.m_nQtyIp; ++i) {
        // The straight before a curve is what remains between the station reached so far and the
        // BTC.
        follow({line.GetStationLinePointByIp(i, LINE_BTC) - station, 0, 0});
        for (const Stretch& stretch : CurveOf(line, i)) follow(stretch);
    }
    follow({line.GetStationEpLine() - station, 0, 0});
    EXPECT_THAT(reference.Offset(0), IsNear(line.m_xyEp, 0.001));
}

TEST(Points, AgreeWithIntegratedCurvatureOnRandomRoads) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ExpectIntegratedCurvature(RandomAlignment(seed, 12));
    }
}

// An egg between two near radii on a long parameter lies where its clothoid has turned by
// radians from its origin.
TEST(Points, AgreeWithIntegratedCurvatureOnEggsFarFromTheirClothoidsOrigin) {
    std::vector<Curve> curves;
    // With A = ratio * R the clothoid has turned by ratio * ratio / 2 from its origin at radius R:
    // 1.28 radians for 1.6 and 3.38 for 2.6.
    for (const double ratio : {1.6, 2.0, 2.3, 2.6}) {
        for (const int turn : {1, -1}) curves.push_back(Egg(turn, 500000, 450000, ratio * 500000));
    }
    for (const Curve& curve : curves) {
        SCOPED_TRACE(testing::Message()
                     << "deflection " << curve.deflection << ", A " << curve.record.m_dACpx);
        CString errors;
        const CLineInfo line = Route().Leg(1e6).At(curve).Leg(1e6).Build(&errors);
        EXPECT_TRUE(errors.IsEmpty());
        ExpectIntegratedCurvature(line);
    }
}

TEST(Points, AStraightWithoutIpGoesOnBeyondItsEnds) {
    const CLineInfo line = Route({}, 0.0, 1000).Leg(100000).Build();
    EXPECT_EQ(line.GetStationEpLine(), 101000);
    EXPECT_EQ(line.GetXyLine(0), CDPoint(-1000, 0));
    // Station 151000 lies 50 m past the EP at 101000, and the offset still goes to the right of
    // the same direction.
    EXPECT_EQ(line.GetXyLineDis(151000, 2000), CDPoint(150000, -2000));
    EXPECT_EQ(line.GetXyLineByLengthAndAngle(51000, 1000, {0, 1}), CDPoint(50000, -1000));
    EXPECT_EQ(line.GetTypeLine(51000), kTypeStraight);
    EXPECT_EQ(line.GetCurveRate(51000), 0.0);
}

TEST(Points, JustBeforeABtcLieAtThatBtc) {
    const CLineInfo line = EveryKind();
    for (int i = 1; i < line.m_nQtyIp; ++i) {
        // Within 1e-8 of the BTC a station already counts to the curve's IP; about 1e-6 before it,
        // it still belongs to the previous one. The loop starts at 1 because IP 0 has no previous
        // IP.
        const double station = line.GetStationLinePointByIp(i, LINE_BTC) - 1e-8;
        EXPECT_EQ(line.GetNumberIp(station), i);
        EXPECT_EQ(line.GetNumberIp(station - 1e-6), i - 1);
        EXPECT_THAT(line.GetXyLine(station), IsNear(line.GetIPObj(i)->m_xyBtc, 1e-6));
    }
}

// On a railway the rounding of a station would otherwise decide the side of the step at PC and CP.
TEST(Points, AtAKeyStationAreThatKeyPoint) {
    const CLineInfo line = RandomAlignment(3, 20, Traffic::kRailway);
    for (const CLineSplit* element : line.m_arrLineSplit) {
        for (const auto pt : CLineSplit::kKeyPoints) {
            const double station = element->GetStationByPointLineInfoIp(pt, line.m_dStaBp);
            // Exact equality is meant: the stored key point has to come back, not one computed
            // close to it.
            EXPECT_EQ(line.GetXyLine(station), element->GetXyByPoint(pt));
            // The type at a key station is one above the key point's number, and 3 wraps round to
            // 0.
            EXPECT_EQ(line.GetTypeLine(station), (pt + 1) % 4);
            EXPECT_EQ(line.GetStringPoint(station + 0.5, 1.0), element->GetNamePT(pt));
        }
    }
}

// A railway curve steps and kinks at PC and CP. On either side of the step the offset point moves
// no more than its centre-line point, and the tangent turns no faster than twice the curvature.
TEST(Points, OffsetPointsOfARailwayCurveTakeTheStepOnlyAtPcAndCp) {
    for (const double radius : {200000.0, 600000.0}) {
        for (const double deflection : {1.2, -1.2}) {
            const CLineInfo line = Route(kMapOrigin, 0.4, 3e6)
                                       .Leg(1e6)
                                       .At(Railway(deflection, radius))
                                       .Leg(1e6)
                                       .Build();
            const CLineSplit& rail = *line.GetLineSplitStt();
            const double btc = line.m_dStaBp + rail.m_dLenStt;
            // As a host sums them, which need not round as the library does.
            const double keys[] = {btc, (btc + rail.m_dL1), (btc + rail.m_dL1) + rail.m_dLc,
                                   ((btc + rail.m_dL1) + rail.m_dLc) + rail.m_dL2};
            for (const double offset : {-1.5 * radius, -30000.0, 30000.0, 1.5 * radius}) {
                // The centre-line movement plus the sideways swing of the offset: at R 200 m,
                // offset 30 m and stations 1 mm apart, the swing may add 30000 * 2 / 200000 = 0.3
                // mm.
                const auto bound = [&](double from, double to) {
                    const double moved = (line.GetXyLine(from) - line.GetXyLine(to)).GetLength();
                    return moved + std::fabs(offset) * 2.0 / radius * std::fabs(from - to) + 1e-6;
                };
                for (const double key : keys) {
                    for (const double side : {-1.0, 1.0}) {
                        const double near = key + side * 1e-3;
                        SCOPED_TRACE(testing::Message() << radius << " " << deflection << " "
                                                        << offset << " " << key - btc << side);
                        const CDPoint reference = line.GetXyLineDis(near, offset);
                        // Confirms that the reference point lies on the same side of the step as
                        // the points it is compared with.
                        EXPECT_LE((line.GetXyLine(near) - line.GetXyLine(key + side)).GetLength(),
                                  1.0 + 1e-6);
                        for (const double epsilon :
                             {0.0, 1e-10, 1e-8, 1e-6, 5e-6, 2e-5, 1e-4, 1.0}) {
                            // The neighbouring double is the closest that a station can come to
                            // the key on this side.
                            const double station = epsilon == 0.0
                                                       ? std::nextafter(key, side * HUGE_VAL)
                                                       : key + side * epsilon;
                            // Stations here exceed 3e6, where adding 1e-10 rounds back to the key.
                            // The key itself is judged separately below.
                            if (station == key) continue;
                            EXPECT_LE((line.GetXyLineDis(station, offset) - reference).GetLength(),
                                      bound(station, near))
                                << epsilon;
                        }
                    }
                    // The key station itself lies on one side of the step.
                    const auto beyond = [&](double to) {
                        const CDPoint moved =
                            line.GetXyLineDis(key, offset) - line.GetXyLineDis(to, offset);
                        return moved.GetLength() - bound(key, to);
                    };
                    // The smaller excess counts, because the key station has to fit one side and
                    // may be a whole step away from the other.
                    EXPECT_LE(std::min(beyond(key - 1e-3), beyond(key + 1e-3)), 0.0) << key - btc;
                }
            }
        }
    }
}

TEST(Points, BothStraightsOfAnEggRunAlongTheLegs) {
    for (const Curve& egg : {Egg(1, 800000, 400000, 300000), Egg(1, 400000, 800000, 300000),
                             Egg(-1, 800000, 400000, 300000), Egg(-1, 400000, 800000, 300000)}) {
        const CLineInfo line = Route().Leg(500000).At(egg).Leg(500000).Build();
        const double kaa = line.GetStationLinePointByIp(0, LINE_BTC);
        EXPECT_THAT(line.GetXyLine(kaa - 1e-4), IsNear(line.GetXyLine(kaa), 0.001));
        // Reaching the EP shows that the straight after the egg has the direction and length of
        // its leg.
        EXPECT_THAT(line.GetXyLine(line.GetStationEpLine()), IsNear(line.m_xyEp, 0.001));
        EXPECT_EQ(line.GetDirectionRotate(kaa), egg.deflection > 0 ? 1 : -1);
    }
}

TEST(Points, ASkewKeepsItsDirectionAtAnotherStation) {
    const CLineInfo line = Route().Leg(500000).At(Ordinary(0.5, 600000)).Leg(500000).Build();
    // The skew at station 0 points along pi / 2. The tangent at 900000 has turned by 0.5, so
    // relative to it the same direction is pi / 2 - 0.5. The length 3 of the vector given does not
    // carry over.
    EXPECT_THAT(line.GetAngleByOffset(0, 900000, {0, 3}),
                IsNear(GetAngVecByRadian(kPi / 2 - 0.5), 1e-12));
}

TEST(Points, OnTheSurfaceFollowProfileAndCrossSlope) {
    CLineInfo line;
    line.SetDataDefault(400, 3, -2, FALSE);
    CString errors;
    ASSERT_EQ(line.SetDataIpLineOne(errors), 1);
    const CVector left = line.GetXyzLineByPyungubae(800000, -10000);
    EXPECT_EQ(CDPoint(left.x, left.y), line.GetXyLineDis(800000, -10000));
    // From a height of 150000 on the centre line, 10 m to the left at 3 percent gives +300, and 10
    // m to the right at -2 percent gives -200.
    EXPECT_NEAR(left.z, 150300, 1e-6);
    EXPECT_NEAR(line.GetXyzLineByPyungubae(800000, 10000).z, 149800, 1e-6);
}

}  // namespace
}  // namespace kavrel
