#include <algorithm>

#include "kavrel/utility/internal/facet.h"
#include "kavrel/utility/internal/ring.h"
#include "kavrel/utility/space/lines_and_planes.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {
namespace {

using internal::RingEdge;

/// The sine of a turn that the rounding of map coordinates alone can make between edges a metre
/// long. Its axis says nothing about the ring.
constexpr double kStraightSine = 1e-9;

/// How near a point on the boundary is to it, in radians or in lengths of the edge.
constexpr double kBoundaryTolerance = 0.0001;

/// The unit vector about which the ring turns left at vertex i; null where it is no corner.
CVector TurnAxis(const CVectorArray& ring, long i) {
    const CVector axis = RingEdge(ring, i - 1).Unit().Cross(RingEdge(ring, i).Unit());
    return axis.GetLength() > kStraightSine ? axis.Unit() : CVector();
}

/// From a to b, in [-π, π] about the normal; 0.0 when either is null.
double SignedAngle(const CVector& a, const CVector& b, const CVector& normal) {
    const double angle = a.BetweenAngle(b).GetAngleRadian();
    return a.Cross(b).Dot(normal) < 0.0 ? -angle : angle;
}

/// For a point that sees the ends of an edge at a and b, under the given angle.
bool IsOnEdge(const CVector& a, const CVector& b, double angle) {
    if (kPi - std::fabs(angle) <= kBoundaryTolerance) return true;
    // An edge is also seen end-on from far along its line, which may well be inside the ring.
    return std::fabs(angle) <= kBoundaryTolerance &&
           std::min(a.GetLength(), b.GetLength()) <= kBoundaryTolerance * (b - a).GetLength();
}

}  // namespace

CVector CVectorArray::GetNormal(int nVertex) const {
    if (GetSize() < 3) return {};
    CVector normal = TurnAxis(*this, nVertex);
    for (int i = 1; i <= GetSize() && normal.IsNull(); ++i) normal = TurnAxis(*this, i);

    double turned = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        turned += SignedAngle(RingEdge(*this, i - 1), RingEdge(*this, i), normal);
    }
    return turned < 0.0 ? -normal : normal;
}

BOOL CVectorArray::IsInside(const CVector& p, CVector& pProj, CVector vNormal,
                            BOOL bEdgeOut) const {
    if (GetSize() < 3) return FALSE;
    const CVector normal = NormalOr(vNormal);
    pProj = p + normal * (GetAt(0) - p).Dot(normal);
    if (normal.IsNull()) return FALSE;

    double wound = 0.0;
    CVector from = GetAt(GetSize() - 1) - pProj;
    for (const CVector& vertex : *this) {
        const CVector to = vertex - pProj;
        const double angle = SignedAngle(from, to, normal);
        if (bEdgeOut && IsOnEdge(from, to, angle)) return FALSE;
        wound += angle;
        from = to;
    }
    return wound > kPi;
}

BOOL CVectorArray::IsCrossSegment(const CVector& p1, const CVector& p2, CVector vNormal,
                                  BOOL bEdgeOut) const {
    if (GetSize() < 3) return FALSE;
    const CVector normal = NormalOr(vNormal);
    if (!((p1 - GetAt(0)).Dot(normal) * (p2 - GetAt(0)).Dot(normal) < 0.0)) return FALSE;
    CVector crossing;
    return GetXyzMatchPlaneAndLine(GetAt(0), normal, p1, p2 - p1, crossing) &&
           IsInside(crossing, crossing, normal, bEdgeOut);
}

BOOL CVectorArray::IsConvex() const {
    if (GetSize() < 3) return FALSE;
    CVector lastAxis;
    for (int i = 0; i < GetSize(); ++i) {
        const CVector axis = TurnAxis(*this, i);
        if (axis.Dot(lastAxis) < 0.0) return FALSE;
        if (!axis.IsNull()) lastAxis = axis;
    }
    return TRUE;
}

double CVectorArray::GetCentroid(CVector& pCentroid, BOOL bFan) const {
    const CVector normal = bFan ? GetNormal(0) : CVector();
    const auto fromFirst = [&](int i) { return GetAt(i) - GetAt(0); };
    double total = 0.0;
    CVector moment;
    for (int i = 0; i + 2 < GetSize(); ++i) {
        const internal::Facet facet{fromFirst(bFan ? 0 : i), fromFirst(i + 1), fromFirst(i + 2)};
        const CVector areaVector = facet.AreaVector();
        // In a concave ring, a triangle of the fan that faces backward covers what is outside.
        const bool isOutside = bFan && !(areaVector.Dot(normal) > 0.0);
        const double area = isOutside ? -areaVector.GetLength() : areaVector.GetLength();
        total += area;
        moment += (facet.a + facet.b + facet.c) * (area / 3.0);
    }
    if (total != 0.0) pCentroid = GetAt(0) + moment / total;
    return total;
}

}  // namespace kavrel
