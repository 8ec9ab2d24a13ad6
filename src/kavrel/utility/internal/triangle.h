#pragma once

#include <algorithm>
#include <cmath>

namespace kavrel::internal {

/// √(hypotenuse² - leg²), in the form that keeps its digits when the two are nearly equal; 0.0
/// when the leg is the longer.
inline double OtherLeg(double hypotenuse, double leg) {
    return std::sqrt(std::max((hypotenuse - leg) * (hypotenuse + leg), 0.0));
}

/// In a triangle on a base, how far along the base the foot of the apex lies. side1 starts where
/// the base starts, and side2 where it ends.
constexpr double FootOfApex(double base, double side1, double side2) {
    return ((side1 - side2) * (side1 + side2) + base * base) / (2.0 * base);
}

/// How far the centre of an arc lies from the middle of its chord, away from the arc; 0.0 for a
/// flat arc, which has no centre.
constexpr double CentreBelowChord(double chord, double rise) {
    const double half = chord / 2.0;
    return rise != 0.0 ? (half - rise) * (half + rise) / (2.0 * rise) : 0.0;
}

}  // namespace kavrel::internal
