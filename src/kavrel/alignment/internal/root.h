#pragma once

#include <cmath>

namespace kavrel::internal {

/// A root is wanted to this many mm: some ten roundings of a map coordinate.
inline constexpr double kRootTolerance = 1e-6;

/// A function's argument with its value.
struct Sample {
    double at;
    double value;
};

/// Where f changes sign between two samples, of which exactly one is negative. f may jump there.
/// Secant steps settle the nearly linear functions of an alignment in a few evaluations; halving
/// takes over where they don't. The search ends after so many steps, and as soon as no number lies
/// between the two samples that bracket the root, as at the stations of an absurd alignment, or
/// when they are no numbers.
template <class Function>
double FindRoot(const Function& f, Sample low, Sample high) {
    constexpr int kSecantSteps = 8;
    constexpr int kHalvings = 64;
    const auto inside = [&](double at) { return (at - low.at) * (at - high.at) < 0.0; };
    Sample older = low;
    Sample newer = high;
    for (int step = 0; step < kSecantSteps + kHalvings; ++step) {
        double at = newer.at - newer.value * (newer.at - older.at) / (newer.value - older.value);
        if (step >= kSecantSteps || !inside(at)) at = low.at + (high.at - low.at) / 2.0;
        if (!inside(at)) return at;
        if (step > 0 && std::fabs(at - newer.at) < kRootTolerance) return at;
        older = newer;
        newer = {at, f(at)};
        ((newer.value < 0.0) == (low.value < 0.0) ? low : high) = newer;
    }
    return newer.at;
}

}  // namespace kavrel::internal
