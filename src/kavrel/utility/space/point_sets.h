#pragma once

#include "kavrel/utility/vector_array.h"

// Whole sets of points, moved as rigid bodies. Any argument may be a point of the set itself.

namespace kavrel {

/// Turns every point as CVector::Rotate does.
void RotatePoints(CVectorArray& pts, const CVector& pBase, const CVector& vAxis,
                  const CDPoint& vAngle);
void MovePoints(CVectorArray& pts, const CVector& v);

/// Replaces dst, which may be src, by the points of src moved by vDir·dDist.
void OffsetPoints(const CVectorArray& src, CVectorArray& dst, CVector vDir, double dDist);

/// Replaces dst by nCount vectors.
void SetPoints(const CVector* pVectors, int nCount, CVectorArray& dst);

/// Carries the points so that pFrom comes to pTo, vDirFrom runs along vDirTo, and vUpFrom points to
/// the same side of that direction as vUpTo. A turn whose vectors are null is left out. Directions
/// more than a right angle apart are first turned half a turn about the axis square to vDirFrom and
/// vUpFrom; where vUpFrom is null or runs along vDirFrom or against it, within a sine of 1e-8,
/// about the axis square to vDirFrom and to the coordinate axis along which vDirFrom has its
/// smallest part (the first of equal ones). Up along the direction leaves the twist about vDirTo to
/// rounding.
void PlacePointsByFrame(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                        const CVector& vDirFrom, const CVector& vDirTo, const CVector& vUpFrom,
                        const CVector& vUpTo);
void PlacePointByFrame(CVector& p, const CVector& pFrom, const CVector& pTo,
                       const CVector& vDirFrom, const CVector& vDirTo, const CVector& vUpFrom,
                       const CVector& vUpTo);

/// Carries pFrom to pTo and turns in plan so that +x runs along vDir.
void PlacePointsInPlan(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                       const CDPoint& vDir);

/// The same, and stands the figure up so that its +y points upward.
void PlacePointsUpright(CVectorArray& pts, const CVector& pFrom, const CVector& pTo,
                        const CDPoint& vDir);

/// Carries the ring into the plane z = 0, counter-clockwise with its first vertex at the origin and
/// its first edge along +x, and replaces dev by its plan.
void FlattenRing(CVectorArray& ring, CDPointArray& dev);

}  // namespace kavrel
