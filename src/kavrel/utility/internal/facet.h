#pragma once

#include "kavrel/utility/vector.h"

namespace kavrel::internal {

/// A triangle in space.
struct Facet {
    CVector a;
    CVector b;
    CVector c;

    /// The normal about which the corners run counter-clockwise, as long as the area is large.
    CVector AreaVector() const { return (b - a).Cross(c - a) / 2.0; }

    /// Whether the perpendicular through p meets the triangle or its boundary.
    bool Covers(const CVector& p) const {
        const CVector normal = AreaVector();
        const auto isInside = [&](const CVector& from, const CVector& to) {
            return (from - p).Cross(to - p).Dot(normal) >= 0.0;
        };
        return !normal.IsNull() && isInside(a, b) && isInside(b, c) && isInside(c, a);
    }
};

}  // namespace kavrel::internal
