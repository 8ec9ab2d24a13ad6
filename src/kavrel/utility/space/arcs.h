#pragma once

#include "kavrel/utility/vector.h"

namespace kavrel {

/// The centre of the arc from a to b, in a plane with the given normal, that rises dRise above its
/// chord. That of less than a half circle lies on the side (b - a) × vNormal. A rise of 0 gives
/// the middle of the chord.
CVector GetXyzCenterByChordAndRise(CVector a, CVector b, CVector vNormal, double dRise);

/// The centre of a rounding of radius dR at the vertex: above it, or below it for a negative
/// radius. Where the path doubles back, the point dR off the legs at the vertex.
CVector GetXyzCenterOfVerticalFillet(CVector xyzVertex, CVector xyzPrev, CVector xyzNext,
                                     double dR);

}  // namespace kavrel
