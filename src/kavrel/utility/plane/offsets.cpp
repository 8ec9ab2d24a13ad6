#include "kavrel/utility/plane/offsets.h"

namespace kavrel {
namespace {

/// Unit vectors that are no further apart than this differ by their rounding only.
constexpr double kSameDirection = 1e-15;

/// From the vertex to the vertex of the path offset by 1.
CDPoint Mitre(CDPoint vertex, CDPoint from, CDPoint to) {
    const CDPoint normals =
        (vertex - from).Unit().RotateInv90() + (to - vertex).Unit().RotateInv90();
    if (vertex == from || vertex == to) return normals;
    if (normals.GetLength() <= kSameDirection) return {};
    // With the angle θ between the legs, the normals add up to 2·sin(θ/2) and the mitre is
    // 1/sin(θ/2) long.
    return normals * 2.0 / normals.Dot(normals);
}

}  // namespace

void OffsetSegment(CDPoint& p1, CDPoint& p2, double dDist) {
    const CDPoint shift = (p2 - p1).Unit().RotateInv90() * dDist;
    p1 = p1 + shift;
    p2 = p2 + shift;
}

CDPoint GetXyCenterOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR) {
    return xyVertex + Mitre(xyVertex, xy1, xy2) * dR;
}

double GetTangentLengthOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR) {
    if (xyVertex == xy1 || xyVertex == xy2) return 0.0;
    // R·cot(θ/2) from the diagonals of the rhombus on the legs. Pythagoras on the distance to the
    // centre would lose the short tangent of a flat corner.
    const CDPoint leg1 = (xy1 - xyVertex).Unit();
    const CDPoint leg2 = (xy2 - xyVertex).Unit();
    const double across = (leg1 - leg2).GetLength();
    return across > kSameDirection ? std::fabs(dR) * (leg1 + leg2).GetLength() / across : 0.0;
}

}  // namespace kavrel
