#pragma once

#include <algorithm>
#include <cmath>

namespace kavrel::internal {

/// √(hypotenuse² - leg²), in the form that keeps its digits when the two are nearly equal; 0.0
/// when the leg is the longer.
inline double OtherLeg(double hypotenuse, double leg) {
    return std::sqrt(std::max((hypotenuse - leg) * (hypotenuse + leg), 0.0));
}

/// The height of an arc over its chord, R - √(R² - h²) without the cancellation; the radius where
/// the chord is too long.
inline double Sagitta(double radius, double halfChord) {
    if (std::fabs(halfChord) >= radius) return radius;
    return halfChord * halfChord / (radius + OtherLeg(radius, halfChord));
}

/// How far the centre of an arc lies from the middle of its chord, away from the arc; 0.0 for a
/// flat arc, which has no centre.
constexpr double CentreBelowChord(double chord, double rise) {
    const double half = chord / 2.0;
    return rise != 0.0 ? (half - rise) * (half + rise) / (2.0 * rise) : 0.0;
}

}  // namespace kavrel::internal
