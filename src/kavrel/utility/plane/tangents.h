#pragma once

#include "kavrel/utility/point.h"

namespace kavrel {

/// Where the tangents from p touch a circle: seen from the centre toward p, xy1 on the right and
/// xy2 on the left. Returns 2, or 1 for a point on the circle, which both then hold. A point inside
/// gives 0, and nothing is written.
int GetXyTangentOfCircle(CDPoint p, CDPoint xyCenter, double dR, CDPoint& xy1, CDPoint& xy2);

/// Where the two tangents that cross between the circles touch them: one runs from xy1a to xy2a,
/// the other from xy1b to xy2b. FALSE for circles that touch or overlap, and for a radius of 0.
BOOL GetXyInnerTangentOfCircles(CDPoint xyCenter1, double dR1, CDPoint xyCenter2, double dR2,
                                CDPoint& xy1a, CDPoint& xy1b, CDPoint& xy2a, CDPoint& xy2b);

}  // namespace kavrel
