/*
 * Draws the terrain into a CSketra: points as dots, the TIN as outlines, and the grid as filled
 * cells or as lines. Points and grid nodes are kept unscaled, so their elevations are multiplied
 * by the z scale on the way out. TIN corners go out as they are, because they took the scale when
 * they entered the TIN. Drawing changes nothing in the terrain.
 */
#include <array>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/internal/records.h"

namespace kavrel {
namespace {

constexpr double kUsualDotSize = 1.0;

CVector Scaled(const CVector& p, double zScale) {
    return {p.x, p.y, p.z * zScale};
}

}  // namespace

void CMapManage::DrawMapPoint(CSketra* pSkt) const {
    if (pSkt == nullptr) return;
    for (const CVector& p : m_arrPoint) {
        pSkt->Point3d(Scaled(p, m_dZScale), kCurrentGroup, kUsualDotSize);
    }
}

void CMapManage::DrawTriangle(CSketra* pSkt, long /*nUnused*/) const {
    if (pSkt == nullptr) return;
    for (const auto& [id, triangle] : GetTriangleMap()) {
        const auto corners = internal::CornersOf(*m_pSimCom, triangle);
        if (!corners) continue;
        pSkt->MoveTo3d((*corners)[0]);
        // Ending on corner 0 closes the outline. An edge that two triangles share is drawn twice.
        for (const int corner : {1, 2, 0}) pSkt->LineTo3d((*corners)[corner]);
    }
}

void CMapManage::DrawMapFace(CSketra* pSkt) const {
    if (pSkt == nullptr) return;
    const auto drawFace = [&](const std::array<std::size_t, 4>& nodes) {
        std::array<CVector, 4> p;
        // Indexed by component first, then by corner, since Solid3D takes one array of four for
        // each component.
        double components[3][4];
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            p[i] = Scaled(m_pGrid[nodes[i]], m_dZScale);
            // The shade is worked out from the unscaled elevation, so a new z scale doesn't change
            // the colours.
            const strCOLOR colour = NodeColour(nodes[i]);
            components[0][i] = colour.dC1;
            components[1][i] = colour.dC2;
            components[2][i] = colour.dC3;
        }
        pSkt->Solid3D(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z,
                      p[3].x, p[3].y, p[3].z, components[0], components[1], components[2]);
    };
    const Shape shape = GridShape();
    // Written as row + 1 < rows because the counts are unsigned: without a grid they are 0, and
    // rows - 1 would wrap round. A grid of 5 x 5 nodes gives 16 faces.
    for (std::size_t row = 0; row + 1 < shape.rows; ++row) {
        for (std::size_t column = 0; column + 1 < shape.columns; ++column) {
            drawFace({shape.Index(column, row), shape.Index(column + 1, row),
                      shape.Index(column + 1, row + 1), shape.Index(column, row + 1)});
        }
    }
}

void CMapManage::DrawMapGrid(CSketra* pSkt) const {
    if (pSkt == nullptr) return;
    const auto drawLine = [&](std::size_t from, std::size_t to) {
        pSkt->MoveTo3d(Scaled(m_pGrid[from], m_dZScale));
        pSkt->LineTo3d(Scaled(m_pGrid[to], m_dZScale));
    };
    const Shape shape = GridShape();
    for (std::size_t row = 0; row < shape.rows; ++row) {
        for (std::size_t column = 0; column + 1 < shape.columns; ++column) {
            drawLine(shape.Index(column, row), shape.Index(column + 1, row));
        }
    }
    for (std::size_t column = 0; column < shape.columns; ++column) {
        for (std::size_t row = 0; row + 1 < shape.rows; ++row) {
            drawLine(shape.Index(column, row), shape.Index(column, row + 1));
        }
    }
}

}  // namespace kavrel
