/*
 * Handles four-cornered solids and chains of surfaces. The first surface of a chain is the entity
 * and owns the next, which owns the one after it. Serialize, Trace and Transform called on the
 * first therefore walk the whole chain.
 */
#include "kavrel/drawiface/entity/faces.h"

#include <algorithm>
#include <utility>

#include "kavrel/drawiface/entity/internal/exchange.h"

namespace kavrel {
namespace {

auto& CheckedItem(auto& items, long i) {
    // The index is signed, so a negative one is caught here before it is used.
    if (i < 0 || i >= std::ssize(items)) ThrowBadIndex(i, std::ssize(items));
    return items[i];
}

void TracePanels(const CObVector3d& surface, ShapeSink& sink) {
    const auto& [a, b] = surface.m_arrRail;
    const CVector up(0.0, 0.0, surface.m_dThickness);
    // Stops at the shorter rail: 5 and 3 points give 2 panels, and a rail with fewer than 2 points
    // gives none.
    for (int i = 1; i < std::min(a.GetSize(), b.GetSize()); ++i) {
        sink.Face(std::array{a[i - 1] + up, b[i - 1] + up, b[i] + up, a[i] + up}, {});
    }
}

std::vector<CVector> PolygonOf(const CObVector3d& surface) {
    const std::vector<double>& xyz = surface.m_arrPolygon;
    std::vector<CVector> vertices;
    // The index stands on z, so an incomplete last vertex is left out: 7 values give 2 vertices.
    for (std::size_t i = 2; i < xyz.size(); i += 3) {
        vertices.emplace_back(xyz[i - 2], xyz[i - 1], xyz[i]);
    }
    return vertices;
}

}  // namespace

CVector& CObSolid::GetP(long i) {
    return CheckedItem(m_xyzCorner, i);
}

CVector CObSolid::GetP(long i) const {
    return CheckedItem(m_xyzCorner, i);
}

void CObSolid::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzCorner, m_bCornerColors, m_rgbCorner);
}

void CObSolid::Trace(ShapeSink& sink) const {
    // An empty span tells the sink that the corners have no colours of their own.
    sink.Face(m_xyzCorner, m_bCornerColors ? m_rgbCorner : std::span<const Rgb>());
}

void CObSolid::Transform(const Motion& motion) {
    for (CVector& corner : m_xyzCorner) motion.Apply(corner);
}

// The chain is walked, here and below, because it may be too long for a recursion.
CObVector3d::~CObVector3d() {
    while (m_next) m_next = std::move(m_next->m_next);
}

CVectorArray& CObVector3d::GetvArr(long i) {
    return CheckedItem(m_arrRail, i);
}

CObVector3d* CObVector3d::Append(std::unique_ptr<CObVector3d> pSurface) {
    CObVector3d* last = this;
    while (last->m_next) last = last->GetVector3d();
    // The chain now owns the surface, so the returned pointer is valid only as long as the chain
    // keeps it.
    last->m_next = std::move(pSurface);
    return last->GetVector3d();
}

void CObVector3d::Serialize(CArchive& ar) {
    // Only the first surface stores these common fields, since the others show in its colour.
    CDrawObject::Serialize(ar);
    // Drops the old chain, which would otherwise be left behind the last surface loaded.
    if (ar.IsLoading()) m_next.reset();
    for (CObVector3d* s = this; s != nullptr; s = s->GetVector3d()) {
        BOOL continues = s->m_next != nullptr;
        internal::Exchange{ar}(s->m_dwDataW, s->m_dwDataL, s->m_nValue, s->m_nValueSub,
                               s->m_arrPolygon, s->m_dHoleRadius, s->m_dwAttFlag, s->m_arrRail,
                               s->m_dThickness, s->m_arrAttr, s->m_nLucid, s->m_nTextureMap,
                               continues);
        // Must come before the loop steps on, as the new surface is the one that the next pass
        // fills.
        if (continues && ar.IsLoading()) s->m_next = std::make_unique<CObVector3d>();
    }
}

void CObVector3d::Trace(ShapeSink& sink) const {
    for (const CObVector3d* surface = this; surface != nullptr; surface = surface->GetVector3d()) {
        TracePanels(*surface, sink);
        if (!surface->m_arrPolygon.empty()) sink.Face(PolygonOf(*surface), {});
    }
}

void CObVector3d::Transform(const Motion& motion) {
    for (CObVector3d* surface = this; surface != nullptr; surface = surface->GetVector3d()) {
        for (CVectorArray& rail : surface->m_arrRail) {
            for (CVector& point : rail) motion.Apply(point);
        }
        auto out = surface->m_arrPolygon.begin();
        // PolygonOf returns copies, so the results are written back in the same order. Values of
        // an incomplete last vertex stay as they are.
        for (CVector& vertex : PolygonOf(*surface)) {
            motion.Apply(vertex);
            for (const double coordinate : {vertex.x, vertex.y, vertex.z}) *out++ = coordinate;
        }
    }
}

}  // namespace kavrel
