/*
 * Makes failed expectations show texts, points and vectors as readable values, and matches points
 * by their distance.
 */
#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

inline void PrintTo(const CString& text, std::ostream* out) {
    *out << '"' << ToUtf8(text) << '"';
}

// For map coordinates in mm, 15 digits leave six decimals.
inline void PrintTo(const CDPoint& p, std::ostream* out) {
    *out << Formatted("(%.15g, %.15g)", p.x, p.y).View();
}

inline void PrintTo(const CVector& v, std::ostream* out) {
    *out << Formatted("(%.15g, %.15g, %.15g)", v.x, v.y, v.z).View();
}

/// EXPECT_THAT(point, IsNear(expected, tolerance)), for points and vectors.
MATCHER_P2(IsNear, expected, tolerance, "") {
    const double distance = (arg - expected).GetLength();
    *result_listener << "which is " << distance << " away";
    // A NaN distance compares false, so it does not match.
    return distance <= tolerance;
}

}  // namespace kavrel
