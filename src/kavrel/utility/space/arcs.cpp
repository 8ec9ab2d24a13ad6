#include "kavrel/utility/space/arcs.h"

#include "kavrel/utility/internal/triangle.h"
#include "kavrel/utility/space/lines_and_planes.h"

namespace kavrel {

CVector GetXyzCenterByChordAndRise(CVector a, CVector b, CVector vNormal, double dRise) {
    const CVector inward = (b - a).Cross(vNormal).Unit();
    return (a + b) / 2.0 + inward * internal::CentreBelowChord((b - a).GetLength(), dRise);
}

CVector GetXyzCenterOfVerticalFillet(CVector xyzVertex, CVector xyzPrev, CVector xyzNext,
                                     double dR) {
    const CVector leg1 = (xyzVertex - xyzPrev).Unit();
    const CVector leg2 = (xyzNext - xyzVertex).Unit();
    // From the vertex to where a leg, raised by the radius, meets the plane that halves the corner.
    const auto toCentre = [&](const CVector& leg) {
        CVector raised = leg.Cross({0.0, 0.0, 1.0}).Cross(leg).Unit() * dR;
        GetXyzMatchPlaneAndLine({}, leg1 + leg2, raised, leg, raised);
        return raised;
    };
    return xyzVertex + (toCentre(leg1) + toCentre(leg2)) / 2.0;
}

}  // namespace kavrel
