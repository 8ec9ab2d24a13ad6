/*
 * Checks contours within a single four-cornered cell that may stand at any angle in space.
 * SetVectorEdge takes the corners, their values and the levels, Generate traces in the plane of
 * the cell, and RestoreOrginAxis carries traced points back into space.
 */
#include "kavrel/terrain/contour/mesh_list_contour.h"

#include <gmock/gmock.h>

#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

const CVector kSquare[] = {{0, 0, 7}, {2, 0, 7}, {2, 2, 7}, {0, 2, 7}};

TEST(MeshContour, WeighsTheCornersByInverseSquaredDistance) {
    const double values[] = {1, 2, 3, 5};
    CMeshListContour mesh;
    mesh.SetVectorEdge(kSquare, values, {});
    // The squared distances from (1, 0) to the corners are 1, 1, 5 and 5.
    EXPECT_DOUBLE_EQ(mesh.FieldFcn(1, 0), (1 + 2 + 3 / 5.0 + 5 / 5.0) / (2 + 2 / 5.0));
    // Near a corner its own value is returned, which avoids dividing by almost nothing. The
    // tolerance holds along each axis, as this point is about 1.3e-5 away in a straight line.
    EXPECT_EQ(mesh.FieldFcn(2 - 9e-6, 2 + 9e-6), 3);
    EXPECT_NE(mesh.FieldFcn(2 - 2e-5, 2), 3);
}

TEST(MeshContour, TracesATurnedAndTiltedCellInItsOwnPlane) {
    // 10 long toward (4, 3), and 13 wide, rising by 5.
    const CVector origin(100, 200, 0), along(8, 6, 0), across(-7.2, 9.6, 5);
    const CVector corners[] = {origin, origin + along, origin + along + across, origin + across};
    const double values[] = {0, 10, 10, 0};
    CMeshListContour source;
    source.SetVectorEdge(corners, values, {11, 12, 13, 14, 5.001});
    // Traces a copy, so the corners, values, levels and axes must all survive copying.
    CMeshListContour mesh(source);
    mesh.Generate();

    CDPoint low, high;
    mesh.GetLimits(low, high);
    EXPECT_THAT(low, IsNear(CDPoint(100, 200), 1e-9));
    EXPECT_THAT(high, IsNear(CDPoint(110, 213), 1e-9));

    // By symmetry the mean value runs from the middle of the first edge across the cell.
    ASSERT_THAT(*mesh.GetLines(4), SizeIs(1));
    std::vector<CVector> points;
    for (unsigned node : *mesh.GetLines(4)->front()) {
        points.emplace_back(mesh.GetXi(node), mesh.GetYi(node), 0);
    }
    mesh.RestoreOrginAxis(points);
    for (const CVector& p : points) {
        // The cell rises by 5 over its width, so p.z / 5 is the share of the width covered so far.
        EXPECT_THAT(p, IsNear(origin + along / 2 + across * (p.z / 5), 1e-9));
    }
    EXPECT_NEAR((points.back() - points.front()).GetLength(), 13, 1e-9);
}

TEST(MeshContour, ALevelOrDegenerateCellHasNoLines) {
    const CVector pinched[] = {kSquare[0], kSquare[0], kSquare[2], kSquare[3]};
    // A weighted mean of equal values may round to either side of 30.1, which must not produce
    // stray lines.
    const double equal[] = {30.1, 30.1, 30.1, 30.1};
    // These values do pass 30.1, so it is the missing first edge that has to prevent lines.
    const double rising[] = {29, 30, 31, 32};
    for (const auto& [corners, values] : {std::pair(kSquare, equal), {pinched, rising}}) {
        CMeshListContour mesh;
        mesh.SetVectorEdge(corners, values, {30.1});
        mesh.Generate();
        EXPECT_THAT(*mesh.GetLines(0), IsEmpty());
    }
}

}  // namespace
}  // namespace kavrel
