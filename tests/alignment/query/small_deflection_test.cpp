#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

// Curves at corners that turn by 1e-9 to 1e-5 rad, where their tangent lengths are small
// differences of long ones, measured against sums in long double.

namespace kavrel {
namespace {

using namespace test;
using Real = long double;

/// A point of the clothoid of parameter a at the length l from its origin, by its series, and the
/// angle that it has turned there.
struct ClothoidPoint {
    Real x = 0;
    Real y = 0;
    Real turned = 0;
};

ClothoidPoint OnClothoid(Real a, Real l) {
    const Real theta = l * l / (2 * a * a);
    Real x = 0;
    Real y = 0;
    Real term = 1;  // θ^k / k!
    for (int k = 0; k < 24; ++k) {
        const Real part = term / (2 * k + 1);
        if (k % 4 == 0) x += part;
        if (k % 4 == 1) y += part;
        if (k % 4 == 2) x -= part;
        if (k % 4 == 3) y -= part;
        term *= theta / (k + 1);
    }
    return {l * x, l * y, theta};
}

/// The deflection of the IP polygon at the element's IP.
Real DeflectionOf(const CLineSplit& element) {
    const Real ax = Real(element.m_xyIp.x) - element.m_xyPrev.x;
    const Real ay = Real(element.m_xyIp.y) - element.m_xyPrev.y;
    const Real bx = Real(element.m_xyNext.x) - element.m_xyIp.x;
    const Real by = Real(element.m_xyNext.y) - element.m_xyIp.y;
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
}

/// From the IP to the BTC of a circle r between clothoids a (this side) and other:
/// (R + ΔR) tan(IA / 2) + Xm + (ΔR' − ΔR) / sin IA, with ΔR = y − 2R sin²(τ / 2).
Real TangentLength(Real deflection, Real r, Real a, Real other) {
    const auto shift = [r](Real parameter) {
        if (parameter == 0) return Real(0);
        const ClothoidPoint end = OnClothoid(parameter, parameter * parameter / r);
        const Real half = std::sin(end.turned / 2);
        return end.y - 2 * r * half * half;
    };
    Real centre = 0;
    if (a != 0) {
        const ClothoidPoint end = OnClothoid(a, a * a / r);
        centre = end.x - r * std::sin(end.turned);
    }
    return (r + shift(a)) * std::tan(deflection / 2) + centre +
           (shift(other) - shift(a)) / std::sin(deflection);
}

double Between(std::mt19937& random, double low, double high) {
    return low + (high - low) * (random() / 4294967296.0);
}

double EvenInLog(std::mt19937& random, double low, double high) {
    return std::exp(Between(random, std::log(low), std::log(high)));
}

/// The curve between legs of 1 km, at map coordinates and heading anywhere.
CLineInfo Alone(std::mt19937& random, const Curve& curve) {
    return Route(kMapOrigin, Between(random, 0, 6.28)).Leg(1e6).At(curve).Leg(1e6).Build();
}

/// The egg's parameter for a turn from r to r2 by `deflection`.
double EggParameter(double deflection, double r, double r2) {
    return std::sqrt(2 * deflection / std::fabs(1 / (r2 * r2) - 1 / (r * r)));
}

TEST(SmallDeflection, TangentLengthsOfClothoidsMatchLongDouble) {
    std::mt19937 random(11);
    for (int i = 0; i < 400; ++i) {
        const double deflection = EvenInLog(random, 1e-9, 1e-5);
        const double r = EvenInLog(random, 1e5, 5e7);
        // Transitions that together turn less than the corner, on one side or on both.
        const double turn = deflection * Between(random, 0.05, 0.95);
        const double share = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 0.0 : Between(random, 0.2, 0.8);
        const double a1 = r * std::sqrt(2 * turn * share);
        const double a2 = r * std::sqrt(2 * turn * (1 - share));
        SCOPED_TRACE(testing::Message() << "deflection " << deflection << ", R " << r << ", A1 "
                                        << a1 << ", A2 " << a2);
        const CLineInfo line = Alone(random, Ordinary(deflection, r, a1, a2));
        const CLineSplit& element = *line.GetLineSplitStt();
        const Real ia = DeflectionOf(element);
        EXPECT_NEAR((element.m_xyIp - element.m_xyBtc).GetLength(),
                    static_cast<double>(TangentLength(ia, r, a1, a2)), 1e-6);
        EXPECT_NEAR((element.m_xyIp - element.m_xyEtc).GetLength(),
                    static_cast<double>(TangentLength(ia, r, a2, a1)), 1e-6);
    }
}

TEST(SmallDeflection, TangentLengthsOfEggsMatchLongDouble) {
    // The tangents at the egg's two ends meet at the IP: from its flat end p0 with the tangent t0
    // to its sharp end p1 with t1, p1 lies (t0 × (p1 − p0)) / sin IA from the IP and p0 lies
    // ((p1 − p0) × t1) / sin IA. The IP polygon turns as the egg does only to within 1e-13 or so,
    // which moves a tangent length of a few mm by up to 1e-6 mm.
    std::mt19937 random(12);
    for (int i = 0; i < 400; ++i) {
        const double deflection = EvenInLog(random, 1e-9, 1e-5);
        const double r = EvenInLog(random, 1e5, 5e7);
        const double r2 = r * Between(random, 0.3, 3.0);
        const double a = EggParameter(deflection, r, r2);
        const int turn = i % 2 == 0 ? 1 : -1;
        SCOPED_TRACE(testing::Message()
                     << "deflection " << deflection << ", R " << r << ", R2 " << r2 << ", A " << a);
        const CLineInfo line = Alone(random, Egg(turn, r, r2, a));
        const CLineSplit& egg = *line.GetLineSplitStt();
        const ClothoidPoint flat = OnClothoid(a, Real(a) * a / std::max(r, r2));
        const ClothoidPoint sharp = OnClothoid(a, Real(a) * a / std::min(r, r2));
        const Real dx = sharp.x - flat.x;
        const Real dy = sharp.y - flat.y;
        const Real sine = std::sin(sharp.turned - flat.turned);
        const Real toSharp = (std::cos(flat.turned) * dy - std::sin(flat.turned) * dx) / sine;
        const Real toFlat = (dx * std::sin(sharp.turned) - dy * std::cos(sharp.turned)) / sine;
        const bool tightens = r > r2;
        // KAA lies at R, KAE at R2.
        EXPECT_NEAR((egg.m_xyIp - egg.m_xyBtc).GetLength(),
                    static_cast<double>(tightens ? toFlat : toSharp), 1e-5);
        EXPECT_NEAR((egg.m_xyIp - egg.m_xyEtc).GetLength(),
                    static_cast<double>(tightens ? toSharp : toFlat), 1e-5);
    }
}

TEST(SmallDeflection, CurvesLaidEndToEndAtSmallDeflectionsFit) {
    // The straight between the two curves is +1.5e-5 mm.
    CLineInfo example;
    example.SetValidLineInuptData(TRUE);
    example.m_xyBp = {215000000, 550000000};
    example.m_nQtyIp = 2;
    example.m_pIPRecord[0].m_xyIp = {214974007.88876185, 549903432.01444447};
    example.m_pIPRecord[0].m_dR = 42762695.670411721;
    example.m_pIPRecord[0].m_dA1 = 15289.832428800468;
    example.m_pIPRecord[1].m_xyIp = {214907641.68239549, 549656862.82981086};
    example.m_pIPRecord[1].m_dR = 1e6;
    example.m_xyEp = {214662086.06776029, 549400015.94721699};
    CString texts;
    example.SetDataIpLineOne(texts);
    EXPECT_EQ(texts, "");
    EXPECT_EQ(example.GetStringCheckPlaneMsg(), "");

    // Between large curves, so that the legs are long, eggs and one-sided clothoids that fit
    // their corners, each laid without a straight between it and its neighbours.
    std::mt19937 random(13);
    for (int i = 0; i < 2000; ++i) {
        const double deflection = EvenInLog(random, 1e-9, 1e-5);
        const double r = EvenInLog(random, 1e5, 5e7);
        const int turn = random() % 2 == 0 ? 1 : -1;
        Curve small;
        if (i % 2 == 0) {
            const double r2 = r * Between(random, 0.3, 3.0);
            small = Egg(turn, r, r2, EggParameter(deflection, r, r2));
        } else {
            const double a = r * std::sqrt(2 * deflection * Between(random, 0.1, 1.0));
            small = random() % 2 == 0 ? Ordinary(turn * deflection, r, a, 0)
                                      : Ordinary(turn * deflection, r, 0, a);
        }
        SCOPED_TRACE(testing::Message() << "case " << i << ": deflection " << deflection << ", R "
                                        << r << ", R2 " << small.record.m_dR2);
        CLineInfo line = WithStraights({Ordinary(0.3, 1e6), small, Ordinary(-0.4, 2e6, 3e5, 3e5),
                                        small, Ordinary(0.2, 1e6, 2e5)},
                                       0.0, Route(kMapOrigin, Between(random, 0, 6.28)));
        CString errors;
        line.SetDataIpLineOne(errors);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(line.GetStringCheckPlaneMsg(), "");
    }
}

}  // namespace
}  // namespace kavrel
