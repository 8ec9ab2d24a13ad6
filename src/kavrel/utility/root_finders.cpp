#include "kavrel/utility/root_finders.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kavrel {

thread_local int g_nRootIteration = 0;
thread_local BOOL g_bRootSuccess = FALSE;

namespace {

using Function = double (*)(double);

/// Estimates that are no further apart have converged.
constexpr double kStepTolerance = 1e-10;
constexpr int kMaxSteps = 2000;
/// Newton's method starts this far beside the given value.
constexpr double kNewtonStartOffset = 2e-10;

/// The status is written only here, at the end, so that f may itself look for a root.
double Finish(double estimate, int steps, bool converged) {
    g_nRootIteration = steps;
    g_bRootSuccess = converged && std::isfinite(estimate);
    return estimate;
}

/// Not by their product, which may underflow.
bool HaveSameSign(double a, double b) {
    return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0);
}

/// An interval with the function's values at its ends.
struct Bracket {
    double a;
    double b;
    double fa;
    double fb;

    Bracket(Function f, double a, double b) : a(a), b(b), fa(f(a)), fb(f(b)) {}

    bool HoldsRoot() const { return !HaveSameSign(fa, fb) && !std::isnan(fa) && !std::isnan(fb); }

    /// Moves one end to x. Returns whether that was a.
    bool Narrow(double x, double fx) {
        const bool movesA = HaveSameSign(fa, fx);
        (movesA ? a : b) = x;
        (movesA ? fa : fb) = fx;
        return movesA;
    }
};

double FalsePosition(Function f, double a, double b, bool halvesStaleEnd) {
    Bracket bracket(f, a, b);
    if (!bracket.HoldsRoot()) return Finish(a, 0, false);

    double estimate = a;
    int streak = 0;  // steps that a has kept its place, or negative those that b has
    for (int steps = 0; steps < kMaxSteps; ++steps) {
        const double fa = std::ldexp(bracket.fa, -std::max(streak - 1, 0));
        const double fb = std::ldexp(bracket.fb, -std::max(-streak - 1, 0));
        if (IsZeroDivisor(fb - fa)) return Finish(estimate, steps, false);
        estimate = (bracket.a * fb - bracket.b * fa) / (fb - fa);

        const double value = f(estimate);
        if (halvesStaleEnd && value == 0.0) return Finish(estimate, steps, true);
        if (!IsNonZeroValue(value)) {
            return Finish(estimate, steps + 1, steps + 1 < kMaxSteps && !std::isnan(value));
        }
        const int side = bracket.Narrow(estimate, value) ? -1 : 1;
        if (halvesStaleEnd) streak = streak * side < 0 ? 0 : streak + side;
    }
    return Finish(estimate, kMaxSteps, false);
}

}  // namespace

double FindRootBisection(double (*f)(double), double a, double b) {
    Bracket bracket(f, a, b);
    if (!bracket.HoldsRoot() || !std::isfinite(a) || !std::isfinite(b)) return Finish(a, 0, false);

    for (int steps = 0;; ++steps) {
        const double middle = std::midpoint(bracket.a, bracket.b);
        const bool isNarrow = std::fabs(bracket.a - bracket.b) <= kStepTolerance;
        if (isNarrow || middle == bracket.a || middle == bracket.b)
            return Finish(middle, steps, true);
        const double value = f(middle);
        if (std::isnan(value)) return Finish(middle, steps, false);
        bracket.Narrow(middle, value);
    }
}

double FindRootRegulaFalsi(double (*f)(double), double a, double b) {
    return FalsePosition(f, a, b, false);
}

double FindRootIllinois(double (*f)(double), double a, double b) {
    return FalsePosition(f, a, b, true);
}

double FindRootSecant(double (*f)(double), double x0, double x1) {
    double estimate = x0;
    int steps = 0;
    for (; std::fabs(x0 - x1) > kStepTolerance && steps < kMaxSteps; ++steps) {
        const double value = f(x0);
        const double rise = f(x1) - value;
        if (IsZeroDivisor(rise)) return Finish(estimate, steps, false);
        estimate = x0 - value * (x1 - x0) / rise;
        x0 = x1;
        x1 = estimate;
    }
    return Finish(estimate, steps, steps < kMaxSteps && std::fabs(x0 - x1) <= kStepTolerance);
}

double FindRootNewton(double (*f)(double), double (*fDerivative)(double), double x0) {
    double x1 = x0 + kNewtonStartOffset;
    int steps = 0;
    do {
        x0 = x1;
        const double slope = fDerivative(x0);
        if (IsZeroDivisor(slope)) return Finish(x0, steps, false);
        x1 = x0 - f(x0) / slope;
    } while (++steps < kMaxSteps && std::fabs(x0 - x1) > kStepTolerance);
    return Finish(x1, steps, steps < kMaxSteps);
}

}  // namespace kavrel
