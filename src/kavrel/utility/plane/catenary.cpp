#include "kavrel/utility/plane/catenary.h"

#include <algorithm>
#include <optional>

#include "kavrel/utility/internal/steps.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel {
namespace {

// Widths of the chords, in mm.
constexpr double kTangentHalfStep = 1.0;
constexpr double kLengthStep = 10.0;
constexpr double kCrossingStep = 500.0;

/// The base of the logarithm in the arch formula: e to ten decimals.
constexpr double kLogBase = 2.7182818284;

/// An arch with its crown at the origin, where a short chord keeps all its digits.
class Arch {
public:
    Arch(double span, double rise, double m) {
        if (!(m > 1.0) || span == 0.0) return;
        m_rate = std::acosh(m) / std::log(kLogBase) / (span / 2.0);
        m_scale = rise / (m - 1.0);
    }

    /// y = -f/(m - 1)·(cosh u - 1), with cosh u - 1 = 2·sinh²(u/2).
    CDPoint At(double x) const {
        const double half = std::sinh(m_rate * x / 2.0);
        return {x, 0.0 - m_scale * 2.0 * half * half};
    }

    double Chord(double from, double to) const { return (At(to) - At(from)).GetLength(); }

    CDPoint Direction(double x) const {
        return (At(x + kTangentHalfStep) - At(x - kTangentHalfStep)).Unit();
    }

private:
    double m_rate = 0.0;
    double m_scale = 0.0;
};

double StepFor(double width, double usualStep) {
    return std::max(usualStep, width / internal::kMaxChords);
}

/// Calls visit(from, to) for each chord from first to last, and for one at least.
void ForEachChord(double first, double last, double usualStep, auto visit) {
    if (!std::isfinite(last - first)) return;
    const double step = StepFor(last - first, usualStep);
    double from = first;
    for (int i = 1; i * step < last - first; ++i) {
        const double to = first + i * step;
        visit(from, to);
        from = to;
    }
    visit(from, last);
}

}  // namespace

double GetCatenaryHeight(double dL, double dF, double dM, double dX) {
    return Arch(dL, dF, dM).At(dX).y;
}

CDPoint GetXyCatenary(double dL, double dF, double dM, CDPoint xyCrown, double dX) {
    return xyCrown + Arch(dL, dF, dM).At(dX);
}

CDPoint GetCatenaryDirection(double dL, double dF, double dM, CDPoint /*xyCrown*/, double dX) {
    return Arch(dL, dF, dM).Direction(dX);
}

double GetCatenaryLength(double dL, double dF, double dM, CDPoint /*xyCrown*/, double dX1,
                         double dX2) {
    const Arch arch(dL, dF, dM);
    double length = 0.0;
    ForEachChord(dX1, dX2, kLengthStep,
                 [&](double from, double to) { length += arch.Chord(from, to); });
    return length;
}

double GetXByCatenaryLength(double dL, double dF, double dM, CDPoint /*xyCrown*/, double dXStart,
                            double dLength) {
    if (!std::isfinite(dLength)) return dXStart;
    const Arch arch(dL, dF, dM);
    const double sense = dLength < 0.0 ? -1.0 : 1.0;
    const double step = sense * StepFor(std::fabs(dLength), kLengthStep);

    double rest = std::fabs(dLength);
    double from = dXStart;
    for (int i = 0; i < internal::kMaxChords; ++i, from += step) {
        const double chord = arch.Chord(from, from + step);
        if (!(chord < rest)) break;
        rest -= chord;
    }

    // The last chord overshoots; two steps of Newton's method take the excess back.
    double to = from + step;
    for (int i = 0; i < 2; ++i) {
        const double reached = std::copysign(arch.Chord(from, to), (to - from) * sense);
        to -= sense * (reached - rest) * arch.Direction(to).x;
    }
    return to;
}

int GetXyMatchCatenaryAndLine(double dL, double dF, double dM, CDPoint xyCrown, CDPoint xyLine,
                              CDPoint vDir, CDPoint& xyMatch, double dDy, double dRange) {
    const Arch arch(dL, dF, dM);
    const CDPoint crown = xyCrown + CDPoint(0.0, dDy);
    const CDPoint base = xyLine - crown;
    const double reach = std::fabs(dL / 2.0 * dRange);

    std::optional<CDPoint> nearest;
    ForEachChord(-reach, reach, kCrossingStep, [&](double from, double to) {
        CDPoint hit;
        if (!GetXyMatchSegAndLine(arch.At(from), arch.At(to), base, vDir, hit)) return;
        if (!nearest || (hit - base).GetLength() <= (*nearest - base).GetLength()) nearest = hit;
    });
    if (nearest) xyMatch = crown + *nearest;
    return nearest.has_value();
}

}  // namespace kavrel
