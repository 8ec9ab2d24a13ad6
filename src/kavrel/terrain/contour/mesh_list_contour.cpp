/*
 * Traces level lines over a four-cornered patch in space that has a value at each corner.
 * SetVectorEdge turns the corners about the first one, flattens them to z = 0 and takes their
 * bounding box as the limits; Generate then samples FieldFcn, which blends the corner values by
 * inverse squared distance. RestoreOrginAxis applies the opposite turns to points of the result,
 * using the stored angles, so SetVectorEdge has to come before both.
 */
#include "kavrel/terrain/contour/mesh_list_contour.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "kavrel/utility/space/lines_and_planes.h"

namespace kavrel {
namespace {

// A coarse cell spans 64 / 8 = 8 secondary cells each way and can be quartered three times.
constexpr int kFirstGrid = 8;
constexpr int kSecondaryGrid = 64;

/// So close to a corner in x and in y, its weight outgrows all others and its own value is taken.
constexpr double kAtCorner = 1e-5;

void Turn(std::span<CVector> points, const CVector& base, const CVector& axis, double radians) {
    const CDPoint angle = GetAngVecByRadian(radians);
    for (CVector& point : points) point = GetXyzRotateByAxis(point, base, axis, angle);
}

// A corner replaces the choice only if it is neither further right nor higher, so (1, 0) does not
// replace (0, 1). Of equal corners the last wins.
int FindBaseCorner(std::span<const CVector> corners) {
    int base = 0;
    for (int k = 1; k < std::ssize(corners); ++k) {
        if (corners[k].x <= corners[base].x && corners[k].y <= corners[base].y) base = k;
    }
    return base;
}

}  // namespace

CMeshListContour::CMeshListContour() {
    SetFirstGrid(kFirstGrid, kFirstGrid);
    SetSecondaryGrid(kSecondaryGrid, kSecondaryGrid);
}

// Corner 0 must differ from corners 1 and 3, as the angles divide by the lengths of those edges.
void CMeshListContour::SetVectorEdge(const CVector pCorner[4], const double pValue[4],
                                     const CDoubleArray& dArrLevel) {
    std::copy_n(pCorner, m_inputCorners.size(), m_inputCorners.begin());
    std::copy_n(pValue, m_values.size(), m_values.begin());
    m_localCorners = m_inputCorners;
    m_baseCorner = FindBaseCorner(m_inputCorners);

    const CVector origin = m_localCorners[0];
    const std::span<CVector> others = std::span(m_localCorners).subspan(1);
    const CVector firstEdge = m_localCorners[1] - origin;
    m_angleAboutZ = -std::asin(firstEdge.y / firstEdge.GetLength());
    Turn(others, origin, {0.0, 0.0, 1.0}, m_angleAboutZ);
    // Measured after the first turn, so the second angle holds only for corners already turned
    // about z.
    const CVector lastEdge = m_localCorners[3] - origin;
    m_angleAboutX = -std::asin(lastEdge.z / lastEdge.GetLength());
    Turn(others, origin, {1.0, 0.0, 0.0}, m_angleAboutX);

    CDPoint limits[] = {origin, origin};
    for (CVector& corner : m_localCorners) {
        corner.z = 0.0;
        limits[0] = {std::min(limits[0].x, corner.x), std::min(limits[0].y, corner.y)};
        limits[1] = {std::max(limits[1].x, corner.x), std::max(limits[1].y, corner.y)};
    }
    SetLimits(limits);

    std::vector<double> levels;
    for (const double level : dArrLevel) levels.push_back(level);
    // Strips of an earlier run stay until the next Generate deletes them.
    ReplacePlanes(std::move(levels));
}

// The mean is taken of the differences from one value, so that equal values give exactly that
// value. Rounding would otherwise scatter lines all over a level cell that lies on a level.
double CMeshListContour::FieldFcn(double x, double y) {
    double weightedSum = 0.0;
    double totalWeight = 0.0;
    for (std::size_t k = 0; k < m_localCorners.size(); ++k) {
        const CDPoint gap(m_localCorners[k].x - x, m_localCorners[k].y - y);
        // Returning here also keeps a zero distance out of the divisions below.
        if (std::abs(gap.x) <= kAtCorner && std::abs(gap.y) <= kAtCorner) return m_values[k];
        weightedSum += (m_values[k] - m_values[0]) / gap.Dot(gap);
        totalWeight += 1.0 / gap.Dot(gap);
    }
    return m_values[0] + weightedSum / totalWeight;
}

// The turn made last is undone first.
void CMeshListContour::RestoreOrginAxis(std::vector<CVector>& vPoints) const {
    Turn(vPoints, m_localCorners[0], {1.0, 0.0, 0.0}, -m_angleAboutX);
    Turn(vPoints, m_localCorners[0], {0.0, 0.0, 1.0}, -m_angleAboutZ);
}

}  // namespace kavrel
