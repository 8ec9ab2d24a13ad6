#pragma once

#include <array>

#include "kavrel/utility/vector.h"

namespace kavrel::internal {

/// The corners of the solid of an arrowhead that is three times as long as it is wide.
inline std::array<CVector, 4> Arrowhead(const CVector& tip, const CDPoint& toBase) {
    const CVector base = tip + CVector(toBase);
    const CVector across = toBase.Rotate90() / 6.0;
    return {tip, base - across, base + across, base + across};
}

}  // namespace kavrel::internal
