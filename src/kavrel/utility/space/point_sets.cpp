#include "kavrel/utility/space/point_sets.h"

#include <cmath>
#include <utility>

namespace kavrel {
namespace {

/// A turn about an axis through the origin.
struct Turn {
    CVector axis;
    CDPoint angle;

    CVector operator()(const CVector& v) const { return v.Rotate({}, axis, angle); }
};

/// The turn from one direction to another about the axis square to both. Its axis is only as good
/// as their cross product, which is rounding where they are nearly opposite.
Turn Direct(const CVector& from, const CVector& to) {
    return {from.Cross(to).Unit(), from.BetweenAngle(to)};
}

/// Below this sine between the direction and up, their cross product is too small to trust as an
/// axis square to the direction: its rounding could tilt it by more than 1e-7.
constexpr double kUpAlongDirection = 1e-8;

/// An axis square to the direction: square to up too where up stands off it, else square to the
/// coordinate axis along which the direction has its smallest part, the first of equal ones.
CVector AxisAcross(const CVector& direction, const CVector& up) {
    const CVector overUp = direction.Cross(up);
    if (overUp.GetLength() > kUpAlongDirection * direction.GetLength() * up.GetLength()) {
        return overUp.Unit();
    }
    const double x = std::fabs(direction.x), y = std::fabs(direction.y), z = std::fabs(direction.z);
    const CVector least = x <= y && x <= z ? CVector(1, 0, 0)
                          : y <= z         ? CVector(0, 1, 0)
                                           : CVector(0, 0, 1);
    return direction.Cross(least).Unit();
}

/// From one direction to another: directly for an angle up to a right angle, else a half turn
/// about an axis square to the direction, then the small rest directly, so that no turn of nearly
/// half a turn takes its axis from a cross product.
struct Swing {
    Turn half;
    Turn rest;

    Swing(const CVector& from, const CVector& to, const CVector& up) {
        if (from.Dot(to) < 0.0) {
            half = {AxisAcross(from, up), {-1.0, 0.0}};
            rest = Direct(half(from), to);
        } else {
            rest = Direct(from, to);
        }
    }

    CVector operator()(const CVector& v) const { return rest(half(v)); }
};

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
    const Swing swing(vDirFrom, vDirTo, vUpFrom);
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
