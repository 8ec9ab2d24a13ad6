#pragma once

#include "kavrel/utility/vector_array.h"

// Figures in space, laid flat. Rings and strips are as in CVectorArray.

namespace kavrel {

/// Unfolds a strip into the plane with all its lengths kept, from the plan position of its first
/// vertex and the plan direction of its first edge (-y for an upright one). dev is replaced by a
/// point for each vertex; for a level strip these are its plan.
void DevelopStrip(const CVectorArray& strip, CDPointArray& dev);

/// Where the foot of p (see GetXyzFootInTriangle) in the first triangle that holds it lies on the
/// strip's development; (0, 0) when none does.
CDPoint GetXyOnDevelopment(CVector p, const CVectorArray& strip, const CDPointArray& dev);

/// vRef, turned about the unit normal of the points' plane to the nearest side of the smallest
/// rectangle that encloses them. It comes back as it is when there are no two different points.
CVector GetMinAreaRectDirection(const CVectorArray& points, CVector vNormal, CVector vRef);

}  // namespace kavrel
