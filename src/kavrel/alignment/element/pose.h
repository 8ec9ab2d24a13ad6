#pragma once

#include "kavrel/utility/point.h"

namespace kavrel {

/// A point of a line together with the direction of travel there.
struct Pose {
    CDPoint xy;
    CDPoint tangent;  ///< a unit vector

    /// The point at an offset, positive to the right.
    constexpr CDPoint Offset(double dOffset) const { return xy + dOffset * tangent.RotateInv90(); }
    /// The pose after going straight on.
    constexpr Pose Ahead(double dLen) const { return {xy + dLen * tangent, tangent}; }
    constexpr Pose Reversed() const { return {xy, -tangent}; }
};

}  // namespace kavrel
