/*
 * Enters new mesh faces as triangles in the TIN's map, reusing the nodes of triangles cut earlier.
 */
#include "kavrel/terrain/tin/internal/triangle_writer.h"

#include "kavrel/terrain/tin/internal/records.h"

namespace kavrel::internal {

int TriangleWriter::Add(int a, int b, int c) {
    auto& triangles = m_tin.m_mapTriangle;
    const int id = NextId(m_tin.m_nTLastID);
    simplex2 triangle(id, m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c));
    SetCircumcircle(triangle, m_mesh.Place(a), m_mesh.Place(b), m_mesh.Place(c));
    if (m_spareNodes.empty()) {
        triangles.emplace_hint(triangles.end(), id, triangle);
    } else {
        Node node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        // A node's key can be changed only while it is outside the map; key and value are both
        // overwritten, so nothing of the cut triangle remains.
        node.key() = id;
        node.mapped() = triangle;
        triangles.insert(triangles.end(), std::move(node));
    }
    m_tin.m_bChanged = true;
    return id;
}

void TriangleWriter::ReplaceCut(std::span<const Record> cut,
                                std::span<const Mesh::RimEdge* const> edges, int vertex) {
    // The cut ones go only once all new ones are in, and then without a chance to fail.
    m_spareNodes.reserve(m_spareNodes.size() + cut.size());
    // Two cut triangles sharing an edge leave four rim edges: four triangles are added, then two
    // nodes become spare for later calls.
    for (const Mesh::RimEdge* edge : edges) {
        m_mesh.GetFaces()[edge->face].triangle = Add(edge->from, edge->to, vertex);
    }
    for (const Record record : cut) m_spareNodes.push_back(m_tin.m_mapTriangle.extract(record));
}

}  // namespace kavrel::internal
