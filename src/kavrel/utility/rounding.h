#pragma once

#include <cmath>
#include <concepts>
#include <limits>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/point.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// To nDecimal decimals; a negative number of them rounds to tens, hundreds and so on.
/// Ties go toward plus infinity, for negative values too.
double Round(double d, int nDecimal);
CDPoint Round(const CDPoint& p, int nDecimal);
CVector Round(const CVector& v, int nDecimal);

/// Toward plus infinity.
double RoundUp(double d, int nDecimal);
/// Toward minus infinity.
double RoundDown(double d, int nDecimal);

/// d cut toward zero. Unlike a cast it is defined for every double: beyond the range of T it
/// gives the nearer end, and for not-a-number 0.
template <std::signed_integral T = int>
T Truncate(double d) {
    using Limits = std::numeric_limits<T>;
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(Limits::max())) return Limits::max();
    if (d <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<T>(d);
}

/// Whether one of the operators that strOp contains holds with the absolute tolerance dTol:
/// "=" is |a - b| <= dTol, ">" is a - b > dTol and "<" is b - a > dTol.
BOOL Compare(double a, double b, const CString& strOp, double dTol);
/// Whether that holds for both coordinates.
BOOL Compare(CDPoint p1, CDPoint p2, const CString& strOp, double dTol);

/// The angle brought by whole turns into [0, 360), or into [0, 2π) with bRadian. A negative angle
/// too small to show beside a whole turn gives the whole turn. One that is not finite gives 0.0.
double NormalizeAngle(double dAngle, BOOL bRadian);
double NormalizeDegree(double dDegree);

}  // namespace kavrel
