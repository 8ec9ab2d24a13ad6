#include "kavrel/utility/plane/curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kavrel/utility/internal/steps.h"
#include "kavrel/utility/internal/triangle.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

// The Fresnel integrals as series in t = (L/A)², from the highest power down: x = L·Σ t²ⁿ/xₙ and
// y = L·t·Σ t²ⁿ/yₙ.
using Series = std::array<double, 6>;
constexpr Series kClothoidX = {-1.0 / 78033715200.0, 1.0 / 175472640.0, -1.0 / 599040.0,
                               1.0 / 3456.0,         -1.0 / 40.0,       1.0};
constexpr Series kClothoidY = {-1.0 / 1880240947200.0, 1.0 / 3530096640.0, -1.0 / 9676800.0,
                               1.0 / 42240.0,          -1.0 / 336.0,       1.0 / 6.0};

double Evaluate(const Series& series, double x) {
    double sum = series.front();
    for (std::size_t i = 1; i < series.size(); ++i) sum = sum * x + series[i];
    return sum;
}

/// Up to this t the six terms are good to 1e-10 of the length: the tangent has turned by one
/// radian.
constexpr double kSixTermsReach = 2.0;

/// The terms left out by the six, up to the rounding of the sum. With τ = t / 2, the term n of x is
/// (-1)ⁿ τ²ⁿ / ((2n)! (4n + 1)) and of y is (-1)ⁿ τ²ⁿ⁺¹ / ((2n + 1)! (4n + 3)); each is found from
/// the one before. They grow until 2n passes τ, so the sum loses about τ / ln 10 digits, a few
/// micrometres on a transition that turns by seven radians.
CDPoint RestOfSeries(double t) {
    const double tau = t / 2.0;
    // The sixth terms of both, n = 5.
    double x = -std::pow(tau, 10) / (3628800.0 * 21.0);
    double y = -std::pow(tau, 11) / (39916800.0 * 23.0);
    CDPoint rest;
    constexpr int kMostTerms = 200;
    for (int n = 6; n < kMostTerms; ++n) {
        x *= -tau * tau / ((2.0 * n - 1.0) * (2.0 * n)) * (4.0 * n - 3.0) / (4.0 * n + 1.0);
        y *= -tau * tau / ((2.0 * n) * (2.0 * n + 1.0)) * (4.0 * n - 1.0) / (4.0 * n + 3.0);
        const CDPoint before = rest;
        rest = rest + CDPoint(x, y);
        if (rest == before && 2.0 * n > tau) break;
    }
    return rest;
}

/// Of the circle that touches the x axis at the origin and passes through (x, y); signed like y.
double RadiusThrough(double x, double y) {
    return (x * x + y * y) / (2.0 * y);
}

}  // namespace

CDPoint GetXyClothoidLocal(double dA, double dL) {
    if (dA == 0.0 || dL == 0.0) return {};
    const double t = (dL / dA) * (dL / dA);
    const CDPoint sixTerms(Evaluate(kClothoidX, t * t), t * Evaluate(kClothoidY, t * t));
    if (!(t > kSixTermsReach)) return sixTerms * dL;
    return (sixTerms + RestOfSeries(t)) * dL;
}

double GetAngleOnEllipse(double dAngle, double dA, double dB, short bToPolar) {
    const CDPoint scale = bToPolar ? CDPoint(dA, dB) : CDPoint(dB, dA);
    const CDPoint upper(scale.x * std::cos(dAngle), std::fabs(scale.y * std::sin(dAngle)));
    return dAngle > kPi ? kTwoPi - upper.GetAngleRadian() : upper.GetAngleRadian();
}

double GetCurveCoefficient(double dA, double dB, int nType) {
    if (dA == 0.0 || dB == 0.0) return 0.0;
    switch (nType) {
        case kCurveCircle:
            return RadiusThrough(dA, dB);
        case kCurveParabola:
            return dB / (dA * dA);
        case kCurvePower:
            return std::log10(dB) / std::log10(dA);
        default:
            return 0.0;
    }
}

double GetOrdinateOfCurve(double dL, double dH, double dX, int nType) {
    if (dH == 0.0 || (dL == 0.0 && nType != kCurveCircle)) return 0.0;
    switch (nType) {
        case kCurveCircle: {
            const double radius = std::fabs(RadiusThrough(dL, dH));
            if (std::fabs(dX) > radius) return std::numeric_limits<double>::quiet_NaN();
            return std::copysign(internal::Sagitta(radius, dX), dH);
        }
        case kCurveParabola:
            return dH * dX * dX / (dL * dL);
        case kCurvePower:
            return dH - std::pow(dL - dX, GetCurveCoefficient(dL, dH, kCurvePower));
        default:
            return 0.0;
    }
}

double GetLengthOfPowerCurve(double dX1, double dX2, double dA, double dN, double dStep) {
    const double steps = dStep > 0.0 ? std::floor(std::fabs(dX2 - dX1) / dStep) : 0.0;
    if (!std::isfinite(steps) || steps == 0.0) return 0.0;
    const int chords = std::min(Truncate(steps), internal::kMaxChords);
    const double width = dStep * (steps / chords);
    const auto point = [&](int i) {
        const double x = std::min(dX1, dX2) + i * width;
        return CDPoint(x, dA * std::pow(x, dN));
    };

    double length = 0.0;
    for (int i = 0; i < chords; ++i) length += (point(i + 1) - point(i)).GetLength();
    return length;
}

}  // namespace kavrel
