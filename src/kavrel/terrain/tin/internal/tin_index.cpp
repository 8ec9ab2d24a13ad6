#include "kavrel/terrain/tin/internal/tin_index.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "kavrel/terrain/tin/internal/memory.h"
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
    if (m_meshStamp) m_mesh.Expect(point);
    RememberBorder();
    m_tin.m_mapBorderTouch.clear();
    if (!IsFinite(point) || !TakePlace(point)) {
        ForgetCut();
        return false;
    }
    // An exception on the way leaves the stamps void, and the next insertion starts afresh.
    m_placesStamp.reset();
    Mend();
    m_meshStamp.reset();

    const int id = NextId(m_tin.m_nPLastID);
    m_tin.m_mapPoint.try_emplace(m_tin.m_mapPoint.end(), id, id, point.x, point.y, point.z);
    const bool cutFromOutside = Connect(point, id);
    if (m_tin.m_mapPoint.size() >= 3) m_tin.m_bChanged = true;

    m_placesStamp = StampOfPoints();
    m_meshStamp = StampOfNet();
    return cutFromOutside;
}

void TinIndex::RememberBorder() {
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
        ForgetCut();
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
    m_writer.ForgetFan();
    RaiseLastIds(m_tin);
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
        face->record = m_writer.Add(a, b, c);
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

void TinIndex::NoteCutByScan(const CDPoint& place) {
    ForgetCut();
    for (const auto& [id, triangle] : m_tin.m_mapTriangle) {
        const std::optional<Corners> corners = CornersOf(m_tin, triangle);
        if (!corners || !CircumcircleHolds(*corners, place)) continue;
        m_tin.AddTriangleCut(triangle.m_nP1, triangle.m_nP2, triangle.m_nP3, id);
        for (const int corner : PointIds(triangle)) m_tin.AddPointPolygon(corner, place.x, place.y);
    }
}

void TinIndex::ForgetCut() {
    m_tin.m_mapTriangleCut.clear();
    m_tin.m_mapTriangleToDelete.clear();
    m_tin.m_mapPolygon.clear();
    m_tin.m_mapPointOfCut.clear();
}

void TinIndex::ReplaceByFan(const Mesh::Cavity& cavity) {
    NoteCutTriangles(m_writer.SortCut(cavity));
    NoteCutPoints(cavity);

    m_fanEdges.clear();
    for (const PolygonPoint& point : m_polygon) {
        if (point.edge != nullptr) m_fanEdges.push_back(point.edge);
    }
    m_writer.ReplaceCut(m_fanEdges, cavity.vertex);
}

void TinIndex::NoteCutTriangles(std::span<const Mesh::Record> cut) {
    Refill ids(m_tin.m_mapTriangleToDelete, cut.size());
    Refill copies(m_tin.m_mapTriangleCut, cut.size());
    int number = 0;
    for (const Mesh::Record record : cut) {
        const auto& [id, triangle] = *record;
        ids.Put(++number, id);
        copies.Put(number, simplex2(number, triangle.m_nP1, triangle.m_nP2, triangle.m_nP3));
    }
}

void TinIndex::NoteCutPoints(const Mesh::Cavity& cavity) {
    m_polygon.clear();
    m_cutPoints.clear();
    std::size_t lowest = 0;  // found in passing, where it costs nothing beside the arc tangents
    const Mesh::RimEdge* before = &cavity.rim.back();
    for (const Mesh::RimEdge& edge : cavity.rim) {
        const bool touchesCut = !before->isOuter || !edge.isOuter;
        before = &edge;
        if (touchesCut) {
            const double bearing = Bearing(m_mesh.Place(cavity.vertex), m_mesh.Place(edge.from));
            m_polygon.push_back({bearing, m_mesh.Id(edge.from), edge.isOuter ? nullptr : &edge});
            m_cutPoints.push_back(m_mesh.Id(edge.from));
            if (bearing < m_polygon[lowest].bearing) lowest = m_polygon.size() - 1;
        }
    }
    std::ranges::sort(m_cutPoints);
    std::rotate(m_polygon.begin(), m_polygon.begin() + lowest, m_polygon.end());
    WriteCutPoints();
}

void TinIndex::WriteCutPoints() {
    // Rounding can give points that are nearly in line the same bearing, or swap theirs.
    const bool ascends = std::ranges::adjacent_find(m_polygon, std::not_fn(std::less()),
                                                    &PolygonPoint::bearing) == m_polygon.end();
    Refill points(m_tin.m_mapPointOfCut, m_polygon.size());
    Refill polygon(m_tin.m_mapPolygon, ascends ? m_polygon.size() : 0);
    for (std::size_t i = 0; i < m_polygon.size(); ++i) {
        points.Put(m_cutPoints[i], 0);
        if (ascends) {
            polygon.Put(m_polygon[i].bearing, m_polygon[i].id);
        } else {
            EnterByBearing(m_tin.m_mapPolygon, m_polygon[i].bearing, m_polygon[i].id);
        }
    }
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
            const auto record = m_writer.Add(cavity.vertex, closes ? to : from, closes ? from : to);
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
