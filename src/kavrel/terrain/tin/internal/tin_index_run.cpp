#include <limits>
#include <type_traits>

#include "kavrel/platform/ui/prompts.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/terrain/tin/internal/tin_index.h"

// In a loop of the library's own, the index is trusted, and a point's triangles and working maps
// wait in the mesh: most triangles made are cut again by the next points, and never reach a map.
// Everything that writing the maps will need is allocated before a point changes anything, so a
// point either fails with the TIN as before it, or succeeds, and writing cannot fail.

namespace kavrel::internal {
namespace {

/// Gives a map at least `count` nodes, whose keys and values mean nothing until Refill puts them.
template <class Key, class Value>
void GrowNodes(std::map<Key, Value>& map, std::size_t count) {
    if (map.size() >= count) return;
    Key next = map.empty() ? Key() : map.rbegin()->first;
    if constexpr (std::is_floating_point_v<Key>) {
        if (!(next + 1 > next)) map.clear();
    } else {
        if (next > std::numeric_limits<Key>::max() / 2) map.clear();
    }
    if (map.empty()) next = Key();
    while (map.size() < count) map.emplace_hint(map.end(), ++next, Value());
}

}  // namespace

void ReportCutFromOutside() {
    AfxMessageBox("Der Punkt liegt außerhalb und in mindestens einem Umkreis!"_kr);
}

InsertionRun::InsertionRun(SimCom& tin) : m_tin(tin) {
    TinIndex::Of(m_tin).Pause(true);
}

void InsertionRun::AddPoint(double x, double y, double z) {
    bool cutFromOutside = false;
    try {
        cutFromOutside = TinIndex::Of(m_tin).AddPoint({x, y, z}, true);
    } catch (...) {
        Pause();
        throw;
    }
    if (cutFromOutside) {
        // A box is rare, and what the host may write in it is checked at once in full.
        if (TinIndex* index = TinIndex::Find(m_tin)) index->Pause(true);
        ReportCutFromOutside();
    }
}

void InsertionRun::Pause() noexcept {
    if (TinIndex* index = TinIndex::Find(m_tin)) index->Pause();
}

std::optional<bool> TinIndex::AddWaiting(const CVector& point, bool checks) {
    if (!m_tin.m_bStarted || m_mesh.IsFlat()) return std::nullopt;
    if (!m_waits) BeginWaiting();
    if (!IsFinite(point)) return DropWaiting();
    // A point outside the border changes it, and is written at once.
    const Mesh::Cavity& cavity = m_mesh.Dig(point);
    // Until the point fills it, a probe that follows needn't dig again.
    m_dugPoint = true;
    if (cavity.faces.empty() || !cavity.border.empty()) return std::nullopt;
    if (!m_centreSettled && m_mesh.IsClearlyOffLine(point)) return std::nullopt;
    if (checks && !FitsWaiting(cavity)) return std::nullopt;
    if (!CopyCut(cavity, checks)) return std::nullopt;
    std::optional<bool> isTaken = IsTakenNear(point);
    if (!isTaken && !checks) isTaken = IsTakenInMesh(point);
    if (isTaken ? *isTaken : IsTaken(point)) return DropWaiting();

    const int made = static_cast<int>(cavity.rim.size());
    ReserveIds(m_tin.m_nPLastID, 1);
    ReserveIds(m_tin.m_nTLastID, made);
    FindPolygon(cavity, point, false);
    ReserveWaiting(cavity, point);

    // From here on only the point's entry can fail, before anything else has changed.
    const int id = m_tin.m_nPLastID + 1;
    m_tin.m_mapPoint.try_emplace(m_tin.m_mapPoint.end(), id, id, point.x, point.y, point.z);
    m_tin.m_nPLastID = id;
    m_dugPoint = false;
    m_mesh.Fill(point, id);
    for (const PolygonPoint& corner : m_polygon) {
        const int triangle = ++m_tin.m_nTLastID;
        m_mesh.GetFaces()[corner.edge->face].triangle = triangle;
        m_made.push_back({corner.edge->face, triangle});
    }
    m_liveMade += made;
    for (const simplex2& cut : m_cutCopies) {
        if (cut.m_nID > m_writtenLastId) {
            --m_liveMade;
        } else {
            m_cutWritten.push_back(cut.m_nID);
        }
    }
    m_tin.m_bChanged = true;
    std::swap(m_cutCopies, m_latestCut);
    std::swap(m_polygon, m_latestPolygon);
    m_latestPlace = point;
    std::swap(m_cutPoints, m_latestCutPoints);
    m_latestDropped = false;
    ++m_waitingPoints;
    return false;
}

void TinIndex::BeginWaiting() {
    // The border stays while points wait.
    m_earlierWork.borderOld = m_tin.m_mapBorder;
    m_waits = true;
    m_waitingPoints = 0;
    m_writtenLastId = m_tin.m_nTLastID;
    m_writtenVertices = m_mesh.VertexCount();
    NextProbe();
    m_made.clear();
    m_liveMade = 0;
    m_cutWritten.clear();
    m_meshStamp.reset();
}

bool TinIndex::DropWaiting() {
    m_latestDropped = true;
    ++m_waitingPoints;
    return false;
}

// What the loop has made since it last wrote the maps is not in them yet, and no host has seen it;
// what a point of the same stretch has checked stays as it was. The border doesn't change while
// points wait. The cut triangles are checked as they are copied.
bool TinIndex::FitsWaiting(const Mesh::Cavity& cavity) {
    m_checked.resize(m_mesh.VertexCount());
    m_checkedFaces.resize(m_mesh.GetFaces().size());
    for (const Mesh::RimEdge& edge : cavity.rim) {
        const int number = Mesh::FaceOf(edge.twin);
        if (m_checkedFaces[number] == m_probe) continue;
        const Mesh::Face& face = m_mesh.GetFace(number);
        if (face.IsOuter() ? !Fits(Mesh::BorderEdge(face)) : !FitsWaiting(face, nullptr)) {
            return false;
        }
        m_checkedFaces[number] = m_probe;
    }
    return true;
}

bool TinIndex::FitsWaiting(const Mesh::Face& face, const simplex2* record) {
    if (face.triangle > m_writtenLastId) return true;
    if (record == nullptr) {
        const auto found = m_tin.m_mapTriangle.find(face.triangle);
        if (found == m_tin.m_mapTriangle.end()) return false;
        record = &found->second;
    }
    return HasCorners(m_mesh, face, *record) &&
           std::ranges::all_of(face.corners, [this](int corner) {
               return corner >= static_cast<int>(m_writtenVertices) || Fits(corner);
           });
}

bool TinIndex::CopyCut(const Mesh::Cavity& cavity, bool checks) {
    m_cutCopies.clear();
    for (const int number : cavity.faces) {
        const Mesh::Face& face = m_mesh.GetFace(number);
        if (face.triangle > m_writtenLastId) {
            // Made while points wait, with the corners in the order of the triangle.
            const auto [a, b, c] = face.corners;
            m_cutCopies.emplace_back(face.triangle, m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c));
            continue;
        }
        const auto record = m_tin.m_mapTriangle.find(face.triangle);
        if (record == m_tin.m_mapTriangle.end()) return false;
        if (checks && !FitsWaiting(face, &record->second)) return false;
        m_cutCopies.push_back(record->second);
        m_cutCopies.back().m_nID = record->first;
    }
    return true;
}

void TinIndex::ReserveWaiting(const Mesh::Cavity& cavity, const CDPoint& place) {
    const std::size_t made = cavity.rim.size();
    const std::size_t cut = cavity.faces.size();
    m_mesh.ReserveFill(place);
    if (m_made.size() + made > m_made.capacity()) {
        // The entries of triangles since cut make room, which keeps the list as long as the net.
        std::erase_if(m_made, [&](const Made& entry) {
            return m_mesh.GetFace(entry.face).triangle != entry.triangle;
        });
        Grow(m_made, std::max(made, m_made.size()));
    }
    Grow(m_cutWritten, cut);
    GrowNodes(m_nodes, m_liveMade + made);
    GrowNodes(m_earlierWork.cut, cut);
    GrowNodes(m_earlierWork.toDelete, cut);
    GrowNodes(m_earlierWork.polygon, made);
    GrowNodes(m_earlierWork.pointOfCut, made);
    Grow(m_polygonByBearing, made);
}

void TinIndex::WriteWaitingTriangles() noexcept {
    auto& triangles = m_tin.m_mapTriangle;
    for (const int id : m_cutWritten) triangles.erase(id);
    // Faces and corners lie anywhere in memory, so each is asked for well before it is read.
    constexpr std::size_t kFacesAhead = 16;
    constexpr std::size_t kCornersAhead = 8;
    const auto live = [&](std::size_t i) {
        return i < m_made.size() && m_mesh.GetFace(m_made[i].face).triangle == m_made[i].triangle;
    };
    {
        Refill fresh(m_nodes, m_liveMade);
        for (std::size_t i = 0; i < m_made.size(); ++i) {
            if (i + kFacesAhead < m_made.size()) {
                Prefetch(&m_mesh.GetFace(m_made[i + kFacesAhead].face));
            }
            if (live(i + kCornersAhead)) {
                for (const int corner : m_mesh.GetFace(m_made[i + kCornersAhead].face).corners) {
                    Prefetch(&m_mesh.Place(corner));
                }
            }
            const Made& entry = m_made[i];
            const Mesh::Face& face = m_mesh.GetFace(entry.face);
            if (face.triangle != entry.triangle) continue;
            const auto [a, b, c] = face.corners;
            simplex2 triangle(entry.triangle, m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c));
            SetCircumcircle(triangle, m_mesh.Place(a), m_mesh.Place(b), m_mesh.Place(c));
            fresh.Put(entry.triangle, triangle);
        }
    }
    while (!m_nodes.empty()) triangles.insert(triangles.end(), m_nodes.extract(m_nodes.begin()));
    m_made.clear();
    m_cutWritten.clear();
    m_liveMade = 0;
}

void TinIndex::WriteLatestWork() noexcept {
    m_earlierWork.SwapWith(m_tin);
    m_tin.m_mapBorderTouch.clear();
    if (m_latestDropped) {
        ForgetCut();
        return;
    }
    std::ranges::sort(m_latestCut, {}, &simplex2::m_nID);
    NoteCutTriangles(m_latestCut);
    for (PolygonPoint& point : m_latestPolygon) {
        point.bearing = Bearing(m_latestPlace, m_mesh.Place(point.vertex));
    }
    WriteCutPoints(m_latestPolygon, m_latestCutPoints);
}

}  // namespace kavrel::internal
