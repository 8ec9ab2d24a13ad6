/*
 * Measures the least distance from a ring, or a strip of triangles, to points, segments and other
 * such figures. The ring against a segment is the core: a second figure is taken edge by edge, and
 * a strip triangle by triangle, each as a ring of its own. The public sum of these steps measures
 * both ways and keeps the smaller result.
 */
#include <algorithm>

#include "kavrel/utility/internal/ring.h"
#include "kavrel/utility/space/lines_and_planes.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {
namespace {

using internal::RingAt;

/// The least of no distances.
constexpr double kNoDistance = -1.0;

/// The least of distanceAt(0) to distanceAt(count - 1).
double Least(int count, auto distanceAt) {
    double least = kNoDistance;
    // No distance is below 0, so the search ends there. With a count of 0 or less, kNoDistance
    // comes back.
    for (int i = 0; i < count && least != 0.0; ++i) {
        const double distance = distanceAt(i);
        if (i == 0 || distance < least) least = distance;
    }
    return least;
}

/// The least distance to one of a strip's triangles, each taken as a ring.
double LeastOverTriangles(const CVectorArray& strip, auto distanceTo) {
    return Least(strip.GetSize() - 2, [&](int i) {
        return distanceTo(CVectorArray{strip[i], strip[i + 1], strip[i + 2]});
    });
}

}  // namespace

double CVectorArray::GetDistancePoint(const CVector& p, CVector vNormal) const {
    if (GetSize() < 3) return 0.0;
    CVector foot;
    if (IsInside(p, foot, vNormal, FALSE)) return (p - foot).GetLength();
    return Least(GetSize(), [&](int i) {
        return GetDistancePointToSegment3d(p, RingAt(*this, i - 1), GetAt(i));
    });
}

double CVectorArray::GetDistancePointStrip(const CVector& p) const {
    if (GetSize() < 3) return 0.0;
    return LeastOverTriangles(
        *this, [&](const CVectorArray& triangle) { return triangle.GetDistancePoint(p, {}); });
}

double CVectorArray::GetDistanceSegment(const CVector& p1, const CVector& p2,
                                        CVector vNormal) const {
    if (GetSize() < 3) return 0.0;
    const CVector normal = NormalOr(vNormal);
    if (IsCrossSegment(p1, p2, normal, FALSE)) return 0.0;

    const double height1 = (p1 - GetAt(0)).Dot(normal);
    const double height2 = (p2 - GetAt(0)).Dot(normal);
    // While both ends are on one side, no point of the segment is nearer to the plane than its
    // lower end: heights of 2 and 5 give 2 if that end is over the ring. If it is not, the least
    // distance is found at an edge.
    const CVector& nearerEnd = std::fabs(height2) <= std::fabs(height1) ? p2 : p1;
    CVector foot;
    if (height1 * height2 >= 0.0 && IsInside(nearerEnd, foot, normal, FALSE)) {
        return (nearerEnd - foot).GetLength();
    }
    return Least(GetSize(), [&](int i) {
        return GetDistanceSegmentToSegment3d(p1, p2, RingAt(*this, i - 1), GetAt(i));
    });
}

double CVectorArray::GetDistanceRing(const CVectorArray& other, BOOL bOtherRing) const {
    // Taken once for all edges, since GetNormal walks the whole ring.
    const CVector normal = GetNormal(0);
    return Least(other.GetSize(), [&](int i) {
        const int next = bOtherRing ? i + 1 : other.GetStripNextIndex(i, TRUE);
        return GetDistanceSegment(other[i], RingAt(other, next), normal);
    });
}

double CVectorArray::GetDistanceStrip(const CVectorArray& other, BOOL bOtherRing) const {
    return LeastOverTriangles(*this, [&](const CVectorArray& triangle) {
        return triangle.GetDistanceRing(other, bOtherRing);
    });
}

double CVectorArray::GetDistance(const CVectorArray& other, BOOL bThisRing, BOOL bOtherRing) const {
    // A strip this short has no triangles and would give -1.0, which std::min would then prefer.
    if (GetSize() < 3 || other.GetSize() < 3) return 0.0;
    // Each call sets the edges of one figure against the faces of the other. A spike with its tip
    // over the middle of a large face is measured properly only by the call that takes the spike's
    // edges.
    return std::min(
        bThisRing ? GetDistanceRing(other, bOtherRing) : GetDistanceStrip(other, bOtherRing),
        bOtherRing ? other.GetDistanceRing(*this, bThisRing)
                   : other.GetDistanceStrip(*this, bThisRing));
}

}  // namespace kavrel
