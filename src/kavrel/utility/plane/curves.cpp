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

// The clothoid of parameter A turns by τ = L² / (2A²) over the length L, and its point there is
// L · F(τ) with F(τ) = ∫₀¹ exp(iτu²) du, the Fresnel integrals scaled to the unit interval.

/// The series F(τ) = Σ (-1)ⁿ τ²ⁿ / ((2n)! (4n + 1)) + i τ Σ (-1)ⁿ τ²ⁿ / ((2n + 1)! (4n + 3)), with
/// the coefficients of both sums in τ² from the lowest power up.
struct Series {
    static constexpr int kTerms = 17;
    std::array<double, kTerms> x{};
    std::array<double, kTerms> y{};
};

constexpr Series MakeSeries() {
    Series series;
    double factorial = 1.0;  // (2n)!
    for (int n = 0; n < Series::kTerms; ++n) {
        const double sign = n % 2 == 0 ? 1.0 : -1.0;
        series.x[n] = sign / (factorial * (4 * n + 1));
        factorial *= 2 * n + 1;
        series.y[n] = sign / (factorial * (4 * n + 3));
        factorial *= 2 * n + 2;
    }
    return series;
}

constexpr Series kSeries = MakeSeries();

/// Up to one radian nine terms leave out less than 1e-17; up to kSeriesReach all of them leave out
/// less than 1e-18. The terms grow as far as 2n ≈ τ, so beyond that the sum would lose digits.
constexpr double kShortSeriesReach = 1.0;
constexpr int kShortSeriesTerms = 9;
constexpr double kSeriesReach = 3.0;

CDPoint SumSeries(double tau) {
    const int terms = tau <= kShortSeriesReach ? kShortSeriesTerms : Series::kTerms;
    const double square = tau * tau;
    double x = kSeries.x[terms - 1];
    double y = kSeries.y[terms - 1];
    for (int n = terms - 2; n >= 0; --n) {
        x = x * square + kSeries.x[n];
        y = y * square + kSeries.y[n];
    }
    return {x, tau * y};
}

/// Complex numbers as points, x their real part and y their imaginary one, cheaper than
/// std::complex, which guards its division against numbers that the fraction below never divides
/// by. Where τ is so large that a square overflows, an inverse is 0, as K is to any rounding.
CDPoint Times(CDPoint a, CDPoint b) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

CDPoint Inverse(CDPoint a) {
    const double scale = 1.0 / (a.x * a.x + a.y * a.y);
    return {a.x * scale, -a.y * scale};
}

/// K(τ) in ∫₁^∞ exp(iτu²) du = exp(iτ) K(τ) / 2, by the continued fraction of the incomplete gamma
/// function Γ(1/2, -iτ): K = 2 / (b₁ - 1·2 / (b₂ - 3·4 / (b₃ - …))) with bₙ = 4n - 3 - 2iτ. It is
/// summed from the back, where rounding doesn't add up, from a depth that leaves out less than a
/// unit in the last place: 70 levels near τ = 3, and fewer further out, where K nears i/τ.
CDPoint TailFraction(double tau) {
    const int depth = 8 + static_cast<int>(std::ceil(250.0 / tau));
    CDPoint level(4.0 * depth - 3.0, -2.0 * tau);
    for (int n = depth - 1; n >= 1; --n) {
        const double numerator = -(2.0 * n - 1.0) * (2.0 * n);
        level = CDPoint(4.0 * n - 3.0, -2.0 * tau) + Inverse(level) * numerator;
    }
    return Inverse(level) * 2.0;
}

/// Of the circle that touches the x axis at the origin and passes through (x, y); signed like y.
double RadiusThrough(double x, double y) {
    return (x * x + y * y) / (2.0 * y);
}

}  // namespace

CDPoint GetXyClothoidLocal(double dA, double dL) {
    if (dA == 0.0 || dL == 0.0) return {};
    const double ratio = dL / dA;
    const double tau = ratio * ratio / 2.0;
    if (!(tau > kSeriesReach)) return SumSeries(tau) * dL;

    // ∫₀¹ = ∫₀^∞ - ∫₁^∞. The first is √(π / τ) (1 + i) / (2√2), so that L times it is |A| √π / 2
    // along both axes; the second shrinks as 1 / τ, below any rounding where τ overflows.
    const double whole = std::copysign(std::fabs(dA) * std::sqrt(kPi) / 2.0, dL);
    if (!std::isfinite(tau)) return {whole, whole};
    const CDPoint tail = Times(GetAngVecByRadian(tau), TailFraction(tau)) * (dL / 2.0);
    return {whole - tail.x, whole - tail.y};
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
