#pragma once

#include "kavrel/utility/point.h"

// Curves other than the circle, each in a frame of its own.

namespace kavrel {

/// The point at length dL on the clothoid of parameter dA (A² = R·L) that leaves the origin along
/// +x and turns toward +y; (0, 0) when either is 0. The series has six terms, which is good to
/// 1e-9 of the length until the tangent has turned by one radian.
CDPoint GetXyClothoidLocal(double dA, double dL);

}  // namespace kavrel
