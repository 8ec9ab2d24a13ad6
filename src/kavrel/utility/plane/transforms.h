#pragma once

#include "kavrel/utility/point.h"

namespace kavrel {

/// xy turned counter-clockwise about xyCenter. An angle vector that is not of unit length also
/// scales the distance from the centre.
constexpr CDPoint GetXyRotate(CDPoint xyCenter, CDPoint xy, CDPoint vAngle) {
    return xyCenter + (xy - xyCenter).Rotate(vAngle);
}

inline CDPoint GetXyRotateRadian(CDPoint xyCenter, CDPoint xy, double dRadian) {
    return GetXyRotate(xyCenter, xy, GetAngVecByRadian(dRadian));
}

}  // namespace kavrel
