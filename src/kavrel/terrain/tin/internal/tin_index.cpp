#include "kavrel/terrain/tin/internal/tin_index.h"

#include <algorithm>

#include "kavrel/terrain/tin/internal/predicates.h"
#include "kavrel/terrain/tin/internal/records.h"

namespace kavrel::internal {
namespace {

using Ids = std::array<int, 3>;

Ids Sorted(Ids ids) {
    std::ranges::sort(ids);
    return ids;
}

Mesh Triangulate(const SimCom& tin) {
    const bool takesAll = tin.m_bStarted || tin.m_mapTriangle.empty();
    Mesh mesh;
    for (const auto& [id, point] : tin.m_mapPoint) {
        const CDPoint place = PlaceOf(point);
        if (!IsFinite(place)) continue;
        if (takesAll || mesh.IsFlat() || mesh.IsOutside(place)) mesh.Insert(place, id);
    }
    return mesh;
}

bool CircumcircleHolds(const Corners& corners, const CDPoint& place) {
    const auto& [a, b, c] = corners;
    const int turn = Orientation(a, b, c);
    return turn != 0 && InCircle(turn > 0 ? a : b, turn > 0 ? b : a, c, place);
}

/// Gives a map that is keyed by the numbers from 1 this many entries, in the nodes that it has.
template <class Value>
void Renumber(std::map<int, Value>& map, int count, auto valueOf) {
    auto entry = map.begin();
    for (int number = 1; number <= count; ++number, ++entry) {
        if (entry == map.end() || entry->first != number) {
            map.erase(entry, map.end());
            entry = map.emplace_hint(map.end(), number, Value());
        }
        entry->second = valueOf(number);
    }
    map.erase(entry, map.end());
}

}  // namespace

const Mesh* TinIndex::MeshOf(const SimCom& tin) {
    const TinIndex* index = tin.m_index.Get();
    if (index == nullptr || index->m_meshStamp != index->StampOfNet()) return nullptr;
    return tin.m_bStarted && !index->m_mesh.IsFlat() ? &index->m_mesh : nullptr;
}

TinIndex::PointStamp TinIndex::StampOfPoints() const {
    return {m_tin.m_mapPoint.size(), m_tin.m_nPLastID};
}

TinIndex::NetStamp TinIndex::StampOfNet() const {
    const auto& triangles = m_tin.m_mapTriangle;
    const int highestId = triangles.empty() ? 0 : triangles.rbegin()->first;
    return {StampOfPoints(),  triangles.size(),         highestId,
            m_tin.m_nTLastID, m_tin.m_mapBorder.size(), m_tin.m_bStarted};
}

bool TinIndex::AddPoint(const CVector& point) {
    ResetWorkingMaps();
    if (!IsFinite(point) || !TakePlace(point)) {
        NoteCut({});
        return false;
    }
    // An exception on the way leaves the stamps void, and the next insertion starts afresh.
    m_placesStamp.reset();
    Mend();
    m_meshStamp.reset();

    const int id = Append(m_tin.m_mapPoint, m_tin.m_nPLastID, point.x, point.y, point.z)->first;
    const bool cutFromOutside = Connect(point, id);
    if (m_tin.m_mapPoint.size() >= 3) m_tin.m_bChanged = true;

    m_placesStamp = StampOfPoints();
    m_meshStamp = StampOfNet();
    return cutFromOutside;
}

// The two numbered maps are overwritten by NoteCut.
void TinIndex::ResetWorkingMaps() {
    m_tin.m_mapPolygon.clear();
    m_tin.m_mapBorderTouch.clear();
    m_tin.m_mapPointOfCut.clear();
    if (!m_movedBorderKeys || m_meshStamp != StampOfNet()) {
        m_tin.m_mapBorderOld = m_tin.m_mapBorder;
    } else {
        for (const double key : *m_movedBorderKeys) {
            m_tin.m_mapBorderOld.erase(key);
            const auto entry = m_tin.m_mapBorder.find(key);
            if (entry != m_tin.m_mapBorder.end()) m_tin.m_mapBorderOld.insert(*entry);
        }
    }
    m_movedBorderKeys.emplace();
}

bool TinIndex::TakePlace(const CDPoint& place) {
    if (m_placesStamp != StampOfPoints()) {
        m_places = {};
        for (const auto& [id, point] : m_tin.m_mapPoint) {
            if (IsFinite(PlaceOf(point))) m_places.Take(PlaceOf(point));
        }
        m_placesStamp = StampOfPoints();
    }
    return m_places.Take(place);
}

bool TinIndex::Connect(const CDPoint& place, int id) {
    if (m_mesh.IsFlat()) {
        NoteCut({});
        m_mesh.Insert(place, id);
        if (m_mesh.IsFlat()) return false;
        WriteTriangles();
        WriteBorder();
        return false;
    }
    if (!m_tin.m_bStarted) {
        NoteCutByScan(place);
        if (!m_mesh.IsOutside(place)) return false;
    }
    const Mesh::Cavity& cavity = m_mesh.Insert(place, id);
    if (!cavity.border.empty()) JoinBorder(cavity);
    if (m_tin.m_bStarted) ReplaceByFan(cavity);
    return !m_tin.m_mapBorderTouch.empty() && !m_tin.m_mapTriangleToDelete.empty();
}

void TinIndex::Mend() {
    if (m_meshStamp == StampOfNet()) return;
    if (!ReadNet() && (m_tin.m_bStarted || m_tin.m_mapTriangle.empty())) WriteTriangles();
    m_meshStamp = StampOfNet();
}

bool TinIndex::ReadNet() {
    m_meshStamp.reset();
    std::optional<Mesh> adopted = Mesh::Adopt(m_tin.m_mapPoint, m_tin.m_mapTriangle);
    m_mesh = adopted ? std::move(*adopted) : Triangulate(m_tin);
    WriteBorder();
    if (adopted) m_meshStamp = StampOfNet();
    return adopted.has_value();
}

void TinIndex::WriteTriangles() {
    std::map<Ids, Mesh::Face*> missing;
    for (Mesh::Face& face : m_mesh.GetFaces()) {
        if (face.IsOuter()) continue;
        const auto [a, b, c] = face.corners;
        missing.emplace(Sorted({m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c)}), &face);
    }
    auto& triangles = m_tin.m_mapTriangle;
    for (auto record = triangles.begin(); record != triangles.end();) {
        if (const auto match = missing.extract(Sorted(PointIds(record->second)))) {
            match.mapped()->record = record++;
        } else {
            record = triangles.erase(record);
            m_tin.m_bChanged = true;
        }
    }
    for (const auto& [ids, face] : missing) {
        const auto [a, b, c] = Sorted(face->corners);
        face->record = AddTriangle(a, b, c);
    }
}

void TinIndex::WriteBorder() {
    m_tin.m_mapBorder.clear();
    m_movedBorderKeys.reset();
    if (m_mesh.IsFlat()) return;
    const CDPoint centre = m_mesh.GetCentre();
    m_tin.m_dCenterX = centre.x;
    m_tin.m_dCenterY = centre.y;
    for (const int vertex : m_mesh.GetBorder()) EnterBorder(vertex);
}

Mesh::Record TinIndex::AddTriangle(int a, int b, int c) {
    const Mesh::Record record =
        Append(m_tin.m_mapTriangle, m_tin.m_nTLastID, m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c));
    SetCircumcircle(record->second, m_mesh.Place(a), m_mesh.Place(b), m_mesh.Place(c));
    m_tin.m_bChanged = true;
    return record;
}

void TinIndex::NoteCutByScan(const CDPoint& place) {
    NoteCut({});
    for (const auto& [id, triangle] : m_tin.m_mapTriangle) {
        const std::optional<Corners> corners = CornersOf(m_tin, triangle);
        if (!corners || !CircumcircleHolds(*corners, place)) continue;
        m_tin.AddTriangleCut(triangle.m_nP1, triangle.m_nP2, triangle.m_nP3, id);
        for (const int corner : PointIds(triangle)) m_tin.AddPointPolygon(corner, place.x, place.y);
    }
}

void TinIndex::NoteCut(std::span<const Mesh::Record> cut) {
    const int count = static_cast<int>(cut.size());
    Renumber(m_tin.m_mapTriangleToDelete, count, [&](int n) { return cut[n - 1]->first; });
    Renumber(m_tin.m_mapTriangleCut, count, [&](int n) {
        const simplex2& triangle = cut[n - 1]->second;
        return simplex2(n, triangle.m_nP1, triangle.m_nP2, triangle.m_nP3);
    });
}

void TinIndex::ReplaceByFan(const Mesh::Cavity& cavity) {
    m_cut = cavity.cut;
    std::ranges::sort(m_cut, {}, [](Mesh::Record record) { return record->first; });
    NoteCut(m_cut);
    for (const Mesh::Record record : m_cut) m_tin.m_mapTriangle.erase(record);

    m_fan.clear();
    for (const Mesh::RimEdge& edge : cavity.rim) {
        if (edge.isOuter) continue;
        m_fan.push_back({&edge, Bearing(m_mesh.Place(cavity.vertex), m_mesh.Place(edge.from))});
    }
    std::rotate(m_fan.begin(), std::ranges::min_element(m_fan, {}, &FanEdge::bearing), m_fan.end());
    for (const auto& [edge, bearing] : m_fan) {
        m_mesh.GetFaces()[edge->face].record = AddTriangle(edge->from, edge->to, cavity.vertex);
        NotePointOfCut(edge->from, bearing);
        // At the border the fan is open, and the end of an edge may begin no other.
        if (cavity.border.empty()) continue;
        NotePointOfCut(edge->to, Bearing(m_mesh.Place(cavity.vertex), m_mesh.Place(edge->to)));
    }
}

void TinIndex::NotePointOfCut(int vertex, double bearing) {
    EnterByBearing(m_tin.m_mapPolygon, bearing, m_mesh.Id(vertex));
    m_tin.AddPointOfTriToClear(m_mesh.Id(vertex));
}

void TinIndex::JoinBorder(const Mesh::Cavity& cavity) {
    const CDPoint place = m_mesh.Place(cavity.vertex);
    std::vector<Mesh::Edge> seen = cavity.border;
    std::erase_if(seen,
                  [&](const Mesh::Edge& edge) { return m_mesh.SideOfEdge(edge, place) == 0; });
    std::ranges::sort(seen, {}, [&](const Mesh::Edge& edge) { return BorderKey(edge.from); });

    // An edge whose triangle is cut is not on the rim, and gets no triangle in a started TIN.
    std::map<int, int> faceBeyond;  // by the edge's start; the rim runs along it backwards
    for (const Mesh::RimEdge& edge : cavity.rim) {
        if (edge.isOuter && edge.from != Mesh::kInfinity) faceBeyond.emplace(edge.to, edge.face);
    }
    for (const auto [from, to] : seen) {
        const auto face = faceBeyond.find(from);
        if (face != faceBeyond.end() || !m_tin.m_bStarted) {
            const bool closes = BorderKey(to) < BorderKey(from);
            const auto record = AddTriangle(cavity.vertex, closes ? to : from, closes ? from : to);
            if (m_tin.m_bStarted) m_mesh.GetFaces()[face->second].record = record;
        }
        m_tin.AddToBorder(m_mesh.Id(from));
        m_tin.AddToBorder(m_mesh.Id(to));
    }
    for (const Mesh::Edge& edge : seen) {
        if (m_tin.m_mapBorderTouch[m_mesh.Id(edge.from)] == 2) LeaveBorder(edge.from);
    }
    EnterBorder(cavity.vertex);
}

// Coordinates near the end of the range of doubles can leave a centre without bearings.
double TinIndex::BorderKey(int vertex) const {
    const double bearing = BorderBearing(m_tin, m_mesh.Place(vertex));
    return std::isnan(bearing) ? 0.0 : bearing;
}

void TinIndex::EnterBorder(int vertex) {
    const double key = BorderKey(vertex);
    m_tin.m_mapBorder.emplace(key, m_mesh.Id(vertex));
    if (m_movedBorderKeys) m_movedBorderKeys->push_back(key);
    WidenBounds(m_tin, m_mesh.Place(vertex));
}

void TinIndex::LeaveBorder(int vertex) {
    const auto entry = m_tin.m_mapBorder.find(BorderKey(vertex));
    if (entry == m_tin.m_mapBorder.end() || entry->second != m_mesh.Id(vertex)) return;
    if (m_movedBorderKeys) m_movedBorderKeys->push_back(entry->first);
    m_tin.m_mapBorder.erase(entry);
}

}  // namespace kavrel::internal
