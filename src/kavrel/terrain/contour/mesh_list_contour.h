#pragma once

#include <array>
#include <vector>

#include "kavrel/terrain/contour/list_contour.h"
#include "kavrel/utility/value_array.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// Contours inside one four-cornered cell of a mesh whose corners carry values.
///
/// The lines are traced in a local frame, over the box around the corners. The cell is turned about
/// corner 0, first about the vertical and then about x, and then flattened onto z = 0. That lays it
/// down without distortion when it is a rectangle whose first edge is level and points toward
/// greater x, and whose corners run counter-clockwise.
class CMeshListContour : public CListContour {
public:
    /// Grids of 8 x 8 and 64 x 64; all corners and values are 0.
    CMeshListContour();

    /// Sets the cell, its limits and the levels for the next Generate. When corner 1 or 3 is the
    /// same point as corner 0, the local frame is not a number and no lines are found.
    void SetVectorEdge(const CVector pCorner[4], const double pValue[4],
                       const CDoubleArray& dArrLevel);

    /// The mean of the corner values at a local point, weighted by inverse squared distance.
    double FieldFcn(double x, double y) override;

    /// Undoes both turns on local points. It doesn't undo the flattening: the height of corner 0 is
    /// for the caller to add.
    void RestoreOrginAxis(std::vector<CVector>& vPoints) const;

protected:
    std::array<CVector, 4> m_inputCorners;
    std::array<CVector, 4> m_localCorners;
    std::array<double, 4> m_values{};
    int m_baseCorner = 0;        ///< the input corner that is lowest in both x and y
    double m_angleAboutZ = 0.0;  ///< radians
    double m_angleAboutX = 0.0;
};

}  // namespace kavrel
