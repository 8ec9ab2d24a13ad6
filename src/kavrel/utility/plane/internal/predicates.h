#pragma once

#include <cmath>
#include <limits>

#include "kavrel/utility/point.h"

// Sides of lines and circles, answered exactly for all finite coordinates. Plain arithmetic answers
// when its result is beyond its worst rounding error (the bounds are Shewchuk's, "Adaptive
// Precision Floating-Point Arithmetic and Fast Robust Geometric Predicates", 1997); what is left,
// overflow included, is computed without rounding.

namespace kavrel::internal {

inline constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2.0;
/// More than a few products can lose by underflow.
inline constexpr double kUnderflow = std::numeric_limits<double>::min();

int ExactOrientation(const CDPoint& a, const CDPoint& b, const CDPoint& c);
bool ExactInCircle(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& p);
long double ExactOffsetCross(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                             const CDPoint& d);

/// Plain arithmetic is kept where its worst error is below this part of its result.
inline constexpr double kOffsetCrossAccuracy = 0x1p-40;

/// 1 when c lies left of the line from a to b, -1 when right of it, 0 when on it.
inline int Orientation(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double error = 4.0 * kUnitRoundoff * (std::fabs(left) + std::fabs(right)) + kUnderflow;
    if (std::fabs(left - right) > error) return left > right ? 1 : -1;
    return ExactOrientation(a, b, c);
}

/// The cross product (b - a) × (d - c) of the offsets from a to b and from c to d, with its exact
/// sign, 0 only when it is 0, and within a relative 2^-40 of its size. The side of p seen along the
/// line from a to b is the sign of OffsetCross(a, b, a, p).
inline long double OffsetCross(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                               const CDPoint& d) {
    const double left = (b.x - a.x) * (d.y - c.y);
    const double right = (b.y - a.y) * (d.x - c.x);
    const double error = 4.0 * kUnitRoundoff * (std::fabs(left) + std::fabs(right)) + kUnderflow;
    if (kOffsetCrossAccuracy * std::fabs(left - right) > error) return left - right;
    return ExactOffsetCross(a, b, c, d);
}

/// Whether p lies inside the circle through a, b and c, which run counter-clockwise. A point on
/// the circle is outside.
inline bool InCircle(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& p) {
    const CDPoint u = a - p;
    const CDPoint v = b - p;
    const CDPoint w = c - p;
    const double uu = u.Dot(u);
    const double vv = v.Dot(v);
    const double ww = w.Dot(w);
    const double determinant = uu * v.Cross(w) + vv * w.Cross(u) + ww * u.Cross(v);
    // At least the sum of the terms' sizes, as |v.x w.y| + |v.y w.x| <= (vv + ww) / 2.
    const double size = uu * vv + vv * ww + ww * uu;
    const double error = 11.0 * kUnitRoundoff * size + (uu + vv + ww + 1.0) * kUnderflow;
    if (std::fabs(determinant) > error) return determinant > 0.0;
    return ExactInCircle(a, b, c, p);
}

/// Orders points by x, then by y, and so orders the points of any line along it.
inline bool Precedes(const CDPoint& a, const CDPoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

}  // namespace kavrel::internal
