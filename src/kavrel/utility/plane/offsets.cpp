#include "kavrel/utility/plane/offsets.h"

#include <algorithm>
#include <vector>

#include "kavrel/utility/internal/ring.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/plane/polygons.h"
#include "kavrel/utility/plane/tangents.h"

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

/// The ends of a polyline and the points between them at which it turns.
std::vector<CDPoint> Corners(const CDPointArray& polyline) {
    std::vector<CDPoint> points(polyline.begin(), polyline.end());
    if (points.size() <= 2) return points;
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Points that all stand in one place keep both ends, as two of them do.
    if (points.size() == 1) return {polyline[0], polyline[polyline.GetSize() - 1]};

    std::vector<CDPoint> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool isEnd = i == 0 || i + 1 == points.size();
        if (isEnd || (points[i] - points[i - 1]).Unit() != (points[i + 1] - points[i]).Unit()) {
            corners.push_back(points[i]);
        }
    }
    return corners;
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

int GetXyTangentPointsOfFillet(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dR,
                               CDPoint& xyCenter, CDPoint& xyTan1, CDPoint& xyTan2) {
    xyCenter = xyTan1 = xyTan2 = xyVertex;
    if (dR == 0.0 || xyVertex == xy1 || xy1 == xy2 || xy2 == xyVertex) return 0;
    xyCenter = GetXyCenterOfFillet(xyVertex, xy1, xy2, dR);
    return GetXyTangentOfCircle(xyVertex, xyCenter, dR, xyTan1, xyTan2);
}

CDPoint GetXyInnerOffsetVertex(CDPoint xyVertex, CDPoint xy1, CDPoint xy2, double dDist1,
                               double dDist2) {
    const int inward = GetDirectionBy3Point(xy1, xyVertex, xy2);
    const CDPoint leg1 = (xyVertex - xy1).Unit();
    const CDPoint leg2 = (xy2 - xyVertex).Unit();
    CDPoint shift;
    GetXyMatchLineAndLine(leg1.Rotate90() * (inward * std::fabs(dDist1)), leg1,
                          leg2.Rotate90() * (inward * std::fabs(dDist2)), leg2, shift);
    return xyVertex + shift;
}

BOOL OffsetPolygon(CDPointArray* pPolygon, double dDist) {
    using internal::RingAt;
    using internal::RingEdge;
    const double toRight = GetPolygonDirection(pPolygon) * dDist;
    if (!(std::fabs(toRight) > 0.0)) return FALSE;

    const CDPointArray given = *pPolygon;
    for (int i = 0; i < given.GetSize(); ++i) {
        pPolygon->SetAt(
            i, GetXyCenterOfFillet(given[i], RingAt(given, i - 1), RingAt(given, i + 1), toRight));
    }
    for (int i = 0; i < given.GetSize(); ++i) {
        if (RingEdge(given, i).Dot(RingEdge(*pPolygon, i)) < 0.0) return TRUE;
    }
    return FALSE;
}

CDPointArray GetOffsetPolyline(const CDPointArray* pPolyline, double dDist, CDPoint vStart) {
    const std::vector<CDPoint> corners = Corners(*pPolyline);
    if (corners.size() < 2) return {};

    CDPointArray offset{corners.front() + vStart * dDist};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // The last point is a corner whose second leg has no length.
        const CDPoint next = corners[std::min(i + 1, corners.size() - 1)];
        offset.Add(GetXyCenterOfFillet(corners[i], corners[i - 1], next, dDist));
    }
    return offset;
}

}  // namespace kavrel
