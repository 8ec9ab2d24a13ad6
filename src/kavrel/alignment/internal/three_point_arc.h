#pragma once

#include <vector>

#include "kavrel/alignment/element/pose.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// The arc from one point through a second to a third, whichever way round that is. Points on one
/// line stand for their chord.
struct ThreePointArc {
    CDPoint from;
    CDPoint middle;
    CDPoint to;

    double Length() const;
    /// For a point of the arc, a number that grows on the way from `from` to `to`.
    double Progress(CDPoint xy) const { return (xy - from).GetLength() - (xy - to).GetLength(); }

    /// With the line through a pose, on either side of it.
    std::vector<CDPoint> Crossings(const Pose& line) const;
    /// None unless both are curved.
    std::vector<CDPoint> Crossings(const ThreePointArc& other) const;
};

}  // namespace kavrel::internal
