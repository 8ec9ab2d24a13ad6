#pragma once

#include <array>
#include <cfloat>
#include <limits>

namespace kavrel::fuzz {

/// Each is also used with a minus sign.
inline constexpr std::array kEdgeNumbers = {
    0.0, 1.0, 0.1, 0.5, 2.0, 1000.0,
    // Around the library's tolerances, and what underflows.
    1e-3, 1e-5, 1e-7, 1e-10, 1e-16, 1e-100, 1e-160, 1e-300, DBL_MIN, DBL_TRUE_MIN,
    // Beyond the integer types, where a step no longer moves a sum, and what overflows.
    1e9, 0x1p31, 0x1p32, 1e12, 0x1p53, 1e17, 0x1p63, 1e22, 1e100, 1e155, 1e300, DBL_MAX,
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};

}  // namespace kavrel::fuzz
