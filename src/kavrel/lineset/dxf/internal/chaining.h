#pragma once

#include <vector>

#include "kavrel/lineset/dxf/internal/object_links.h"

// From lines and arcs to the points of a plan. Everything is in drawing units.

namespace kavrel::internal {

/// An IP with a circular curve, or with a radius of 0 an angle point.
struct Corner {
    CDPoint point;
    double radius = 0.0;
};

struct Plan {
    CDPoint bp;
    std::vector<Corner> corners;
    CDPoint ep;
};

/// Appends the corners of an object that a walk enters at `entry`: for an arc one curve for each
/// quarter turn or part of one, then for both kinds the far end. An arc of no length, and an
/// object without ends, add nothing.
void AppendCorners(const CDrawObject* object, const CDPoint& entry, std::vector<Corner>& corners);

/// One plan for each line or arc that touches nothing, then one for each open chain, both from the
/// lower left on. The objects used leave the list; closed loops stay. With dropCurveEnds a chain
/// has no angle point next to a curve.
std::vector<Plan> ChainObjects(CPtrList& objects, bool dropCurveEnds);

}  // namespace kavrel::internal
