#pragma once

#include "kavrel/utility/value_array.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// A list of points in space, which doubles as a polygon of two kinds. A ring is closed and plane.
/// A strip is a band of triangles in zig-zag order: triangle k has the vertices k, k + 1 and k + 2.
///
/// A vNormal argument is the ring's unit normal, or (0, 0, 0) for GetNormal(0).
class CVectorArray : public CValuePtrArray<CVector> {
public:
    using CValuePtrArray::CValuePtrArray;

    // Order and place: vector_array.cpp

    void Reverse();
    /// Brings a strip's vertices into the order of its outline.
    void StripToRing();
    /// Removes the vertices at which the ring goes exactly straight on or back, down to two.
    void RemoveCollinear();
    /// Turns every vertex as CVector::Rotate does.
    CVectorArray& Rotate(const CVector& pBase, const CVector& vAxis, const CDPoint& vAngle);
    CVectorArray& Move(const CVector& v);
    /// src may be this array.
    CVectorArray& Append(const CVectorArray& src);
    /// The vertex after i on a strip's outline, which runs forward 0, 1, 3, 5, ..., 4, 2. An index
    /// outside the array raises CInvalidArgException.
    int GetStripNextIndex(int i, BOOL bForward) const;

    // Shape: space/polygon_shape.cpp

    /// The unit normal about which the ring runs counter-clockwise, taken at the given vertex
    /// (counted round the ring) or, where that is no corner, at the first corner from vertex 1 on.
    /// (0, 0, 0) for a ring without corners.
    CVector GetNormal(int nVertex) const;

    /// Whether pProj, the projection of p on the ring's plane, lies inside the ring. A point on the
    /// boundary may count either way; bEdgeOut puts it outside. FALSE for a ring without corners
    /// and for a normal that faces the other way. With fewer than 3 vertices pProj stays.
    BOOL IsInside(const CVector& p, CVector& pProj, CVector vNormal, BOOL bEdgeOut) const;

    /// Whether the segment passes through the ring; one that ends in its plane does not.
    BOOL IsCrossSegment(const CVector& p1, const CVector& p2, CVector vNormal, BOOL bEdgeOut) const;

    /// Whether the ring turns the same way at all its corners; FALSE for fewer than 3 vertices.
    BOOL IsConvex() const;

    /// Returns the area of the ring (bFan) or the strip. pCentroid stays when that is 0.0.
    double GetCentroid(CVector& pCentroid, BOOL bFan) const;

    // Distances to the surface: space/polygon_distance.cpp

    /// These four are 0.0 for fewer than 3 vertices. A ring without corners is just its edges.
    double GetDistancePoint(const CVector& p, CVector vNormal) const;
    double GetDistancePointStrip(const CVector& p) const;
    double GetDistanceSegment(const CVector& p1, const CVector& p2, CVector vNormal) const;
    double GetDistance(const CVectorArray& other, BOOL bThisRing, BOOL bOtherRing) const;

    /// From the outline of other to this ring or strip; -1.0 when other is empty or this strip has
    /// no triangle.
    double GetDistanceRing(const CVectorArray& other, BOOL bOtherRing) const;
    double GetDistanceStrip(const CVectorArray& other, BOOL bOtherRing) const;

private:
    CVector NormalOr(const CVector& given) const { return given.IsNull() ? GetNormal(0) : given; }
};

}  // namespace kavrel
