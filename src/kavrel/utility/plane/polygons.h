#pragma once

#include "kavrel/utility/value_array.h"

// A polygon is its vertices in order; the last is joined to the first.

namespace kavrel {

/// +1 for a counter-clockwise polygon and -1 for a clockwise one; 0 when its turns don't add up to
/// one whole turn, as in a figure of eight.
int GetPolygonDirection(const CDPointArray* pPolygon);

/// Removes vertices until each turns the way the polygon does, or only three are left. A polygon
/// without a direction stays as it is.
void RemoveConcaveVertex(CDPointArray* pPolygon);

/// What GetRectOfPolygon returns. Left is across the rectangle's direction, counter-clockwise.
enum RectValue {
    kRectRearRight,
    kRectRearLeft,
    kRectFrontRight,
    kRectFrontLeft,
    kRectSize,  ///< (length along the direction, width across it)
    kRectDirection,
};

/// The value nType, a RectValue, of the rectangle that encloses the points; (0, 0) for any other
/// type and for no points. Without bPolygon the points come in pairs across a strip.
///
/// The rectangle lies along vDir; for (0, 0) along the polygon's first edge or the strip's first
/// side, and along +x where these have no length. With bMinArea it is the smallest one instead,
/// its direction is that of the side more nearly parallel to vDir, and the array is reduced to its
/// convex outline. That takes quadratic time.
CDPoint GetRectOfPolygon(CDPointArray* pPoints, BOOL bPolygon, int nType, BOOL bMinArea,
                         CDPoint vDir);

/// Appends the corners of the convex hull to pHull, counter-clockwise and ending with the first of
/// the lowest points, even when that lies within an edge. Points that aren't finite are ignored.
void GetConvexHull(const CDPointArray* pPoints, CDPointArray* pHull);

}  // namespace kavrel
