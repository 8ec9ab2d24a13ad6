#include "kavrel/terrain/tin/internal/triangle_writer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

#include "kavrel/terrain/tin/internal/records.h"

namespace kavrel::internal {

Mesh::Record TriangleWriter::Add(int a, int b, int c) {
    ForgetFan();
    const Mesh::Record record = Append();
    Describe(record, a, b, c);
    return record;
}

Mesh::Record TriangleWriter::Append() {
    auto& triangles = m_tin.m_mapTriangle;
    const int id = NextId(m_tin.m_nTLastID);
    if (m_spareNodes.empty()) return triangles.emplace_hint(triangles.end(), id, simplex2());

    Node node = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
    node.key() = id;
    return triangles.insert(triangles.end(), std::move(node));
}

void TriangleWriter::Describe(Mesh::Record record, int a, int b, int c) {
    auto& [id, triangle] = *record;
    triangle = simplex2(id, m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c));
    SetCircumcircle(triangle, m_mesh.Place(a), m_mesh.Place(b), m_mesh.Place(c));
    m_tin.m_bChanged = true;
}

std::span<const Mesh::Record> TriangleWriter::SortCut(const Mesh::Cavity& cavity) {
    // The fan's triangles have the highest ids and are in order, so only the older need sorting.
    const auto idOf = [](Mesh::Record record) { return record->first; };
    m_cut.clear();
    for (const Mesh::Record record : cavity.cut) {
        if (m_fan.empty() || idOf(record) < idOf(m_fan.front().record)) m_cut.push_back(record);
    }
    std::ranges::sort(m_cut, {}, idOf);
    m_cutOfFan = cavity.cut.size() - m_cut.size();
    for (const FanFace& made : m_fan) {
        if (!Stays(made)) m_cut.push_back(made.record);
    }
    return m_cut;
}

void TriangleWriter::ReplaceCut(std::span<const Mesh::RimEdge* const> edges, int vertex) {
    const std::span<const Mesh::Record> reused = RenumberCutOfFan(edges.size());
    m_fan.clear();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Mesh::Record record = i < reused.size() ? reused[i] : Append();
        Describe(record, edges[i]->from, edges[i]->to, vertex);
        RecordOf(edges[i]->face) = record;
        m_fan.push_back({edges[i]->face, record});
    }
    for (const Mesh::Record record : std::span(m_cut).first(m_cut.size() - reused.size())) {
        m_spareNodes.push_back(m_tin.m_mapTriangle.extract(record));
    }
}

std::span<const Mesh::Record> TriangleWriter::RenumberCutOfFan(std::size_t wanted) {
    // The map is out of order until all are renumbered, so the ids must not run out on the way.
    const bool hasIds = std::cmp_less_equal(wanted, INT_MAX - std::int64_t{m_tin.m_nTLastID});
    if (2 * m_cutOfFan <= m_fan.size() || m_cutOfFan > wanted || !hasIds) return {};

    // The triangles that stay are lifted out from among the others, and put back before them.
    auto& triangles = m_tin.m_mapTriangle;
    m_lifted.clear();
    for (const FanFace& made : m_fan) {
        if (Stays(made)) m_lifted.push_back({made.face, triangles.extract(made.record)});
    }
    const std::span<const Mesh::Record> cut = std::span(m_cut).last(m_cutOfFan);
    for (const Mesh::Record record : cut) {
        std::construct_at(&*record, NextId(m_tin.m_nTLastID), simplex2());
    }
    for (auto& [face, node] : m_lifted) RecordOf(face) = triangles.insert(cut[0], std::move(node));
    return cut;
}

}  // namespace kavrel::internal
