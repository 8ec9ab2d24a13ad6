#include "kavrel/utility/space/point_sets.h"

#include <utility>

namespace kavrel {
namespace {

/// Below this sine two directions are parallel, and their cross product is only rounding.
constexpr double kParallelSine = 1e-12;

/// A turn about an axis through the origin.
struct Turn {
    CVector axis;
    CDPoint angle;

    CVector operator()(const CVector& v) const { return v.Rotate({}, axis, angle); }
};

/// The shortest turn from one direction to another. For opposite ones it leads over up.
Turn Swing(const CVector& from, const CVector& to, const CVector& up) {
    const CDPoint angle = from.BetweenAngle(to);
    const bool areOpposite = angle.x < 0.0 && angle.y < kParallelSine;
    return {from.Cross(areOpposite ? up : to).Unit(), angle};
}

/// The turn about an axis that brings one direction to the side of the other.
Turn Twist(const CVector& axis, const CVector& from, const CVector& to) {
    CDPoint angle = axis.Cross(from).BetweenAngle(axis.Cross(to));
    if (from.Cross(to).Dot(axis) < 0.0) angle.Conjugate();
    return {axis.Unit(), angle};
}

}  // namespace

void RotatePoints(CVectorArray& pts, const CVector& pBase, const CVector& vAxis,
                  const CDPoint& vAngle) {
    pts.Rotate(pBase, vAxis, vAngle);
}

void MovePoints(CVectorArray& pts, const CVector& v) {
    pts.Move(v);
}

void OffsetPoints(const CVectorArray& src, CVectorArray& dst, CVector vDir, double dDist) {
    dst = src;
    dst.Move(vDir * dDist);
}

void SetPoints(const CVector* pVectors, int nCount, CVectorArray& dst) {
    CVectorArray copies;
    for (int i = 0; i < nCount; ++i) copies.Add(pVectors[i]);
    dst = std::move(copies);
}

void PlacePointsByFrame(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                        const CVector& vDirFrom, const CVector& vDirTo, const CVector& vUpFrom,
                        const CVector& vUpTo) {
    const Turn swing = Swing(vDirFrom, vDirTo, vUpFrom);
    const Turn twist = Twist(vDirTo, swing(vUpFrom), vUpTo);
    const CVector from = pFrom;
    const CVector to = pTo;
    for (CVector& point : pts) point = to + twist(swing(point - from));
}

void PlacePointByFrame(CVector& p, const CVector& pFrom, const CVector& pTo,
                       const CVector& vDirFrom, const CVector& vDirTo, const CVector& vUpFrom,
                       const CVector& vUpTo) {
    CVectorArray alone{p};
    PlacePointsByFrame(alone, pFrom, pTo, vDirFrom, vDirTo, vUpFrom, vUpTo);
    p = alone[0];
}

void PlacePointsInPlan(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                       const CDPoint& vDir) {
    PlacePointsByFrame(pts, pFrom, pTo, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, vDir);
}

void PlacePointsUpright(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                        const CDPoint& vDir) {
    PlacePointsByFrame(pts, pFrom, pTo, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, vDir);
}

void FlattenRing(CVectorArray& ring, CDPointArray& dev) {
    dev.RemoveAll();
    if (ring.IsEmpty()) return;
    CVectorArray corners = ring;
    corners.RemoveCollinear();
    // Repeats of the first vertex are passed over, since an edge of length 0 has no direction.
    CVector firstEdge;
    for (int i = 1; i < ring.GetSize() && firstEdge.IsNull(); ++i) firstEdge = ring[i] - ring[0];

    PlacePointsByFrame(ring, ring[0], {}, corners.GetNormal(0), {0, 0, 1}, firstEdge, {1, 0, 0});
    for (const CVector& vertex : ring) dev.Add(vertex);
}

}  // namespace kavrel
