/*
 * Keeps a Delaunay mesh beside a TIN's maps of points, triangles and border, so that a new point
 * replaces only the faces around it and needs no scan of all triangles. AddPoint drives an
 * insertion: it compares stamps, lets Probe check the faces concerned against the maps, has Renew
 * read the net anew where they differ, then joins the point to the border and fills the hole with
 * a fan. A Transaction restores the maps if a step throws. Insertions may also wait in the mesh,
 * and Flush writes them out before the maps are used directly.
 */
#include "kavrel/terrain/tin/internal/tin_index.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "kavrel/terrain/tin/internal/memory.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/utility/plane/internal/predicates.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

using Ids = std::array<int, 3>;

// Corner ids are compared in sorted form, since a record and a face may start at different corners
// or turn in different directions.
Ids Sorted(Ids ids) {
    std::ranges::sort(ids);
    return ids;
}

Mesh Triangulate(const SimCom& tin) {
    // A TIN that has triangles but is not started gets a mesh of its border only: once the mesh is
    // no longer flat, points inside it are skipped. WriteTriangles must not run on such a mesh, as
    // it would erase the records that the mesh doesn't know.
    const bool takesAll = tin.m_bStarted || tin.m_mapTriangle.empty();
    Mesh mesh;
    for (const auto& [id, point] : tin.m_mapPoint) {
        const CDPoint place = PlaceOf(point);
        if (!IsFinite(place)) continue;
        if (takesAll || mesh.IsFlat() || mesh.IsOutside(place)) mesh.Insert(place, id);
    }
    return mesh;
}

/// Points closer than this in x and y may round to the same five decimals.
constexpr double kPlaceStep = 1e-5;
constexpr int kPlaceDecimals = 5;

/// RoundUp to five decimals, with its scale computed once: the same operations on the same values.
CDPoint Rounded(const CDPoint& place) {
    // Rounding goes upwards, so 1.234561 becomes ceil(123456.1) / 100000 = 1.23457, and 1.23457 is
    // also the result for 1.234565.
    static const double scale = std::pow(10.0, kPlaceDecimals);
    return {std::ceil(scale * place.x) / scale, std::ceil(scale * place.y) / scale};
}

/// Every place that rounds as this one does lies in this square around it.
double ReachOfRounding(const CDPoint& place) {
    // One step of the fifth decimal plus a percent covers the rounding itself. The second term
    // grows with the coordinates and covers the errors of scaling and dividing, which far from the
    // origin outweigh that percent.
    return 1.01 * kPlaceStep +
           8.0 * kUnitRoundoff * std::max(std::fabs(place.x), std::fabs(place.y));
}

bool CircumcircleHolds(const Corners& corners, const CDPoint& place) {
    const auto& [a, b, c] = corners;
    // The in-circle test depends on the direction in which the corners turn, so a and b change
    // places for a right turn. Corners in line have no circle and hold nothing.
    const int turn = Orientation(a, b, c);
    return turn != 0 && InCircle(turn > 0 ? a : b, turn > 0 ? b : a, c, place);
}

}  // namespace

bool HasCorners(const Mesh& mesh, const Mesh::Face& face, const simplex2& triangle) {
    const auto [a, b, c] = face.corners;
    return Sorted({mesh.Id(a), mesh.Id(b), mesh.Id(c)}) == Sorted(PointIds(triangle));
}

// While insertions wait, the maps lag behind the mesh, so the answer is no without a comparison.
bool TinIndex::IsWhole(const SimCom& tin) {
    const TinIndex* index = tin.m_index.Get();
    return index != nullptr && !index->m_waits && index->SeesWhole();
}

bool TinIndex::SeesWhole() const {
    // The stamp costs next to nothing to compare and rules out most differences before the pass
    // over all faces, points and triangles.
    if (!m_tin.m_bStarted || m_mesh.IsFlat() || m_meshStamp != StampOfNet()) return false;
    std::size_t borderEdges = 0;
    for (const Mesh::Face& face : m_mesh.GetFaces()) {
        // The comma counts the edge before it is tested. The count is compared with the border's
        // size below, so that entries unknown to the mesh are noticed too.
        if (face.IsOuter() && (++borderEdges, !BorderFits(Mesh::BorderEdge(face)))) return false;
    }
    return borderEdges == m_tin.m_mapBorder.size() && HoldsPointsAndTriangles();
}

bool TinIndex::HoldsPointsAndTriangles() const {
    if (m_mesh.IsFlat()) return false;
    // The mesh's vertices ascend by id, as the points do.
    std::size_t vertex = 0;
    // Both sequences ascend by id, so one walk over them in step is enough. A point that is
    // missing, added or moved shows up as the first pair that differs.
    for (const auto& [id, point] : m_tin.m_mapPoint) {
        if (vertex == m_mesh.VertexCount() || m_mesh.Id(static_cast<int>(vertex)) != id ||
            m_mesh.Place(static_cast<int>(vertex)) != PlaceOf(point)) {
            return false;
        }
        ++vertex;
    }
    if (vertex != m_mesh.VertexCount()) return false;

    // By triangle id, the face and its place among them; ids that the mesh has given lie close.
    const auto& all = m_mesh.GetFaces();
    const int lastId = m_tin.m_nTLastID;
    std::size_t innerFaces = 0;
    for (const Mesh::Face& face : all) {
        if (face.IsOuter()) continue;
        // Ids outside 1 to the last id are refused here, which keeps the table index further down
        // from running past its end.
        if (face.triangle < 1 || face.triangle > lastId) return false;
        ++innerFaces;
    }
    // With equal counts, it is enough to find a matching face for each triangle; no face can then
    // be left over.
    if (innerFaces != m_tin.m_mapTriangle.size()) return false;
    const auto& triangles = m_tin.m_mapTriangle;
    const int firstId = triangles.empty() ? 1 : triangles.begin()->first;
    if (firstId < 1) return false;
    constexpr std::size_t kSpread = 16;
    // A table by id is quick but as long as the span of ids, so widely scattered ids are sorted
    // instead. With 1000 inner faces the limit is 16 * 1064 = 17024: a span below that uses the
    // table. A negative difference becomes huge in the cast and takes the sorted way.
    if (static_cast<std::size_t>(lastId - firstId) >= kSpread * (innerFaces + 64)) {
        std::vector<std::pair<int, int>> faces;  // triangle id, face
        for (std::size_t number = 0; number < all.size(); ++number) {
            if (!all[number].IsOuter()) {
                faces.emplace_back(all[number].triangle, static_cast<int>(number));
            }
        }
        std::ranges::sort(faces);
        // The iterator can't run past the end, because there are as many faces as triangles.
        auto face = faces.begin();
        for (const auto& [id, triangle] : triangles) {
            if (face->first != id || !HasCorners(m_mesh, all[face->second], triangle)) return false;
            ++face;
        }
        return true;
    }
    // Two faces with the same id overwrite each other here. As the counts agree, some triangle is
    // then left with -1 or with the wrong corners, and the comparison below fails.
    std::vector<int> faceOf(static_cast<std::size_t>(lastId - firstId) + 1, -1);
    for (std::size_t number = 0; number < all.size(); ++number) {
        const int id = all[number].triangle;
        if (all[number].IsOuter()) continue;
        if (id < firstId) return false;
        faceOf[id - firstId] = static_cast<int>(number);
    }
    for (const auto& [id, triangle] : triangles) {
        if (id > lastId) return false;
        const int face = faceOf[id - firstId];
        if (face < 0 || !HasCorners(m_mesh, all[face], triangle)) return false;
    }
    return true;
}

// The border map is keyed by bearing, and its order must be that of the mesh's border. So the
// entry after the edge's start has to be its end, where the last entry is followed by the first.
bool TinIndex::BorderFits(const Mesh::Edge& borderEdge) const {
    const auto& border = m_tin.m_mapBorder;
    const auto entry = border.find(BorderKey(borderEdge.from));
    if (entry == border.end() || entry->second != m_mesh.Id(borderEdge.from)) return false;
    const auto next = std::next(entry) == border.end() ? border.begin() : std::next(entry);
    return next->second == m_mesh.Id(borderEdge.to);
}

// Answers from the mesh but returns the TIN's own record, and only after comparing that record and
// its three points with the face. The stamp doesn't notice a point moved in place, so these
// comparisons are needed. Null means that the mesh can't answer for this place.
const simplex2* TinIndex::TriangleAt(const SimCom& tin, const CDPoint& place) {
    const TinIndex* index = tin.m_index.Get();
    if (index == nullptr || !tin.m_bStarted || index->m_mesh.IsFlat() ||
        index->m_meshStamp != index->StampOfNet()) {
        return nullptr;
    }
    const Mesh& mesh = index->m_mesh;
    const int number = mesh.FindFace(place);
    if (number < 0) return nullptr;
    const Mesh::Face& face = mesh.GetFace(number);
    const auto record = tin.m_mapTriangle.find(face.triangle);
    if (record == tin.m_mapTriangle.end() || !HasCorners(mesh, face, record->second)) {
        return nullptr;
    }
    for (const int corner : face.corners) {
        const auto point = tin.m_mapPoint.find(mesh.Id(corner));
        if (point == tin.m_mapPoint.end() || PlaceOf(point->second) != mesh.Place(corner)) {
            return nullptr;
        }
    }
    return &record->second;
}

// Takes constant time, as it reads only the size, the last id and the highest id. Changed
// coordinates leave it as it was; Probe and SeesWhole look for those.
TinIndex::PointStamp TinIndex::StampOfPoints() const {
    const auto& points = m_tin.m_mapPoint;
    return {points.size(), m_tin.m_nPLastID, points.empty() ? 0 : points.rbegin()->first};
}

// The centre belongs to the stamp because the keys of the border are bearings to it: when it
// moves, none of the keys can be looked up any more.
TinIndex::NetStamp TinIndex::StampOfNet() const {
    const auto& triangles = m_tin.m_mapTriangle;
    const int highestId = triangles.empty() ? 0 : triangles.rbegin()->first;
    return {StampOfPoints(),          triangles.size(), highestId,        m_tin.m_nTLastID,
            m_tin.m_mapBorder.size(), m_tin.m_bStarted, m_tin.m_dCenterX, m_tin.m_dCenterY};
}

// Swapping can't fail and undoes itself when called a second time. The transaction relies on both
// to put the earlier maps back.
void TinIndex::WorkingMaps::SwapWith(SimCom& tin) noexcept {
    cut.swap(tin.m_mapTriangleCut);
    polygon.swap(tin.m_mapPolygon);
    borderOld.swap(tin.m_mapBorderOld);
    borderTouch.swap(tin.m_mapBorderTouch);
    toDelete.swap(tin.m_mapTriangleToDelete);
    pointOfCut.swap(tin.m_mapPointOfCut);
}

// An insertion adds one point and triangles under ids above all others, takes triangles out only
// once all new ones are in, and replaces the working maps. So undoing it takes out what is above
// the ids of before and swaps the working maps back; what else it may change is copied first.
class TinIndex::Transaction {
public:
    /// An insertion replaces the working maps, and a mend leaves them.
    Transaction(TinIndex& index, bool replacesWork)
        : m_index(index),
          m_replacesWork(replacesWork),
          m_tin(index.m_tin),
          m_lastPoint(m_tin.m_nPLastID),
          m_lastTriangle(m_tin.m_nTLastID),
          m_bounds{m_tin.m_dMinX, m_tin.m_dMaxX, m_tin.m_dMinY, m_tin.m_dMaxY},
          m_centre(m_tin.m_dCenterX, m_tin.m_dCenterY),
          m_changed(m_tin.m_bChanged) {
        const auto& triangles = m_tin.m_mapTriangle;
        // The map may hold ids above the last id given, so the higher of the two is the line
        // between old and new triangles in Undo.
        m_highestTriangle =
            std::max(m_lastTriangle, triangles.empty() ? 0 : triangles.rbegin()->first);
        // The TIN's working maps are set aside in m_earlierWork, and the TIN gets the ones that
        // lay there. Their contents are out of date, so an insertion has to clear or refill them.
        if (m_replacesWork) m_index.m_earlierWork.SwapWith(m_tin);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Any way out without Commit, an exception above all, restores the state of the constructor.
    ~Transaction() {
        if (!m_done) Undo();
    }

    /// Before they are read anew from the mesh.
    void KeepTriangles() {
        // Only the first call copies. A later one would otherwise replace the state of before with
        // one already changed.
        if (!m_triangles) m_triangles = m_tin.m_mapTriangle;
    }
    void KeepBorder() {
        if (!m_border) m_border = m_tin.m_mapBorder;
    }
    // Called only once the point is really in the map, so that Undo never erases an older point
    // under the same id.
    void NotePoint(int id) { m_point = id; }
    void Commit() { m_done = true; }

private:
    void Undo() noexcept {
        // The mesh may be half way, and is built anew from the maps by the next insertion.
        m_index.m_meshStamp.reset();
        if (m_point) m_tin.m_mapPoint.erase(*m_point);
        auto& triangles = m_tin.m_mapTriangle;
        // With a copy, the whole map is put back, including triangles erased meanwhile. Without
        // one, only additions can have happened, and they all lie above the highest earlier id.
        if (m_triangles) {
            triangles.swap(*m_triangles);
        } else {
            triangles.erase(triangles.upper_bound(m_highestTriangle), triangles.end());
        }
        if (m_border) m_tin.m_mapBorder.swap(*m_border);
        m_tin.m_nPLastID = m_lastPoint;
        m_tin.m_nTLastID = m_lastTriangle;
        std::tie(m_tin.m_dMinX, m_tin.m_dMaxX, m_tin.m_dMinY, m_tin.m_dMaxY) = m_bounds;
        m_tin.m_dCenterX = m_centre.x;
        m_tin.m_dCenterY = m_centre.y;
        m_tin.m_bChanged = m_changed;
        if (m_replacesWork) m_index.m_earlierWork.SwapWith(m_tin);
    }

    TinIndex& m_index;
    bool m_replacesWork;
    // Stands before the members that follow, because their initialisers read it.
    SimCom& m_tin;
    int m_lastPoint;
    int m_lastTriangle;
    int m_highestTriangle;
    std::tuple<double, double, double, double> m_bounds;
    CDPoint m_centre;
    bool m_changed;
    std::optional<int> m_point;
    // Both copies cost time in proportion to the net, so they are made only on the ways that
    // rewrite a map beyond adding new triangles.
    std::optional<std::map<int, simplex2>> m_triangles;
    std::optional<std::map<double, int>> m_border;
    bool m_done = false;
};

// Returns true when the point came from outside the border and also cut triangles. Points that are
// not finite or whose place is taken return false and add nothing, but still leave the working
// maps of the cut empty. With `trusts`, an insertion may skip comparing the maps with the mesh, as
// long as m_trusted has been earned by a full comparison or a rebuild.
bool TinIndex::AddPoint(const CVector& point, bool trusts) {
    if ((m_meshStamp || m_waits) && !m_mesh.IsFlat()) m_mesh.Expect(point);
    m_dugPoint = false;
    // After Pause has asked for it, the first insertion that trusts compares the whole net once.
    // The flag is cleared below, so later insertions build on that result.
    if (trusts && m_comparesAll && !m_waits) m_trusted = SeesWhole();
    m_borderLost = false;
    m_comparesAll = false;
    const bool trusted = trusts && m_trusted;
    // Waiting is possible only while mesh and maps are in step or insertions wait already. An
    // empty result means that the point must go the direct way below.
    if (trusts && (m_waits || m_meshStamp == StampOfNet())) {
        if (const std::optional<bool> cutFromOutside = AddWaiting(point, !trusted)) {
            return *cutFromOutside;
        }
    }
    // Must come before the transaction, which copies and stamps the maps: they have to hold all
    // earlier points by then.
    Flush();
    Transaction transaction(*this, true);
    // The border as it was before this point. The touch counts start from nothing, since
    // JoinBorder reads them to find the points that drop out.
    m_tin.m_mapBorderOld = m_tin.m_mapBorder;
    m_tin.m_mapBorderTouch.clear();
    if (!IsFinite(point)) {
        ForgetCut();
        transaction.Commit();
        m_trusted = trusted;
        return false;
    }
    bool renewed = false;
    // Before the start, the mesh knows only the border, and so can't be checked.
    if (!m_tin.m_bStarted) m_meshStamp.reset();
    const bool isKnown = m_meshStamp == StampOfNet();
    const bool probes = isKnown && m_tin.m_bStarted && !m_mesh.IsFlat();
    // Without a mesh in step there is nothing to probe, and the verdict is stale from the start.
    // That is always so for a TIN not yet started, whose stamp was just reset.
    const Verdict probed =
        probes ? Probe(point, trusted ? Check::taken : Check::all, m_dugPoint) : Verdict::stale;
    Verdict verdict = probed;
    if (verdict == Verdict::stale) {
        // The mesh can't be asked here, so all points are compared. Doing it before Renew spares
        // the rebuild for a point that isn't added anyway.
        if (IsTaken(point)) verdict = Verdict::taken;
    }
    if (verdict == Verdict::taken) {
        ForgetCut();
        transaction.Commit();
        m_trusted = trusted;
        return false;
    }
    // Passing `probes` on tells Renew whether the mesh was sound before the maps were found to
    // differ. Probing again is needed for more than the verdict: the cavity and the records in
    // m_cut belong to the mesh and map of before.
    if (verdict == Verdict::stale) {
        transaction.KeepTriangles();
        transaction.KeepBorder();
        m_meshStamp.reset();
        Renew(probes);
        renewed = true;
        // A mesh built from the maps fits them, and there is nothing left to check.
        if (m_tin.m_bStarted && !m_mesh.IsFlat()) verdict = Probe(point, Check::none);
    }
    // Without a cavity to fill, Connect may write all triangles anew, so their copy is needed. The
    // border changes only if the cavity reaches it.
    if (verdict != Verdict::fits) transaction.KeepTriangles();
    if (verdict != Verdict::fits || !m_mesh.GetCavity().border.empty()) transaction.KeepBorder();
    // An exception on the way leaves the stamp void, and the next insertion starts afresh.
    m_meshStamp.reset();

    const int id = NextId(m_tin.m_nPLastID);
    // Emplacing with a hint doesn't tell whether the id was new, so the size does.
    const std::size_t pointCount = m_tin.m_mapPoint.size();
    m_tin.m_mapPoint.try_emplace(m_tin.m_mapPoint.end(), id, id, point.x, point.y, point.z);
    if (m_tin.m_mapPoint.size() > pointCount) transaction.NotePoint(id);
    // A fitting probe has already dug the cavity, which Fill closes around the point. Otherwise
    // the mesh is still flat or knows only the border, and the other Connect handles both.
    const bool cutFromOutside =
        verdict == Verdict::fits ? Connect(m_mesh.Fill(point, id)) : Connect(point, id);
    if (!m_centreSettled && !m_mesh.IsFlat() && m_mesh.IsClearlyOffLine(point)) {
        // The first point clearly off the line of the first two: the border is keyed anew.
        transaction.KeepBorder();
        WriteBorder();
    }
    if (m_tin.m_mapPoint.size() >= 3) m_tin.m_bChanged = true;
    // The stamp is taken after the last change to the maps; one taken earlier would make the next
    // insertion see a difference and rebuild.
    m_meshStamp = StampOfNet();
    transaction.Commit();
    // A mesh built from the maps is their whole, and so stays through insertions.
    m_trusted = trusts && (trusted || renewed) && !m_borderLost;
    return cutFromOutside;
}

// The check decides how much is compared: `none` only collects the records to cut, `taken` also
// looks for a point at the place, and `all` first compares each face of the cavity and its rim
// with the maps. The records go to m_cut, which ReplaceByFan uses up.
TinIndex::Verdict TinIndex::Probe(const CDPoint& place, Check check, bool isDug) {
    const Mesh::Cavity& cavity = isDug ? m_mesh.GetCavity() : m_mesh.Dig(place);
    m_cut.clear();
    if (check != Check::all) {
        for (const int id : cavity.cut) {
            const auto record = m_tin.m_mapTriangle.find(id);
            if (record != m_tin.m_mapTriangle.end()) m_cut.push_back(record);
        }
        if (check == Check::none) return Verdict::fits;
        // The three tests go from cheap to dear: one circle, then the faces nearby, and last a
        // pass over all points. Each is tried only if the one before can't tell.
        std::optional<bool> isTaken = IsTakenNear(place);
        if (!isTaken) isTaken = IsTakenInMesh(place);
        return (isTaken ? *isTaken : IsTaken(place)) ? Verdict::taken : Verdict::fits;
    }

    // New entries are 0, which no probe uses as its number, so they count as unchecked.
    m_checked.resize(m_mesh.VertexCount());
    NextProbe();
    // The located face is the first of the cavity, when there is one.
    if (cavity.faces.empty() && !Fits(m_mesh.GetFace(cavity.located), false)) {
        return Verdict::stale;
    }
    for (const int number : cavity.faces) {
        if (!Fits(m_mesh.GetFace(number), true)) return Verdict::stale;
    }
    // The faces beyond the rim stay but become neighbours of the new fan, so they must fit as
    // well. They are not cut and don't enter m_cut.
    for (const Mesh::RimEdge& edge : cavity.rim) {
        if (!Fits(m_mesh.GetFace(Mesh::FaceOf(edge.twin)), false)) return Verdict::stale;
    }
    // The net fits; where the located triangle can't tell a taken place, a pass over the points
    // does, and the mesh needs no rebuilding for that.
    const std::optional<bool> isTaken = IsTakenNear(place);
    const bool taken = isTaken ? *isTaken : IsTaken(place);
    return taken ? Verdict::taken : Verdict::fits;
}

void TinIndex::NextProbe() {
    // A new number makes all old marks void without clearing them. When the counter wraps round to
    // 0, old marks could look current, so they are wiped and counting restarts at 1.
    if (++m_probe == 0) {
        std::ranges::fill(m_checked, 0);
        std::ranges::fill(m_checkedFaces, 0);
        m_probe = 1;
    }
}

bool TinIndex::Fits(const Mesh::Face& face, bool isCut) {
    if (face.IsOuter()) return Fits(Mesh::BorderEdge(face));
    const auto record = m_tin.m_mapTriangle.find(face.triangle);
    if (record == m_tin.m_mapTriangle.end() || !HasCorners(m_mesh, face, record->second)) {
        return false;
    }
    if (!std::ranges::all_of(face.corners, [this](int corner) { return Fits(corner); })) {
        return false;
    }
    // Noted last, so that m_cut holds only records whose corners and points have been compared.
    if (isCut) m_cut.push_back(record);
    return true;
}

// Compares the same neighbours in the border as BorderFits, but the places of both ends too, since
// a moved point has another bearing.
bool TinIndex::Fits(const Mesh::Edge& borderEdge) {
    if (!Fits(borderEdge.from) || !Fits(borderEdge.to)) return false;
    const auto& border = m_tin.m_mapBorder;
    const auto entry = border.find(BorderKey(borderEdge.from));
    if (entry == border.end() || entry->second != m_mesh.Id(borderEdge.from)) return false;
    const auto next = std::next(entry) == border.end() ? border.begin() : std::next(entry);
    return next->second == m_mesh.Id(borderEdge.to);
}

bool TinIndex::Fits(int vertex) {
    if (m_checked[vertex] == m_probe) return true;
    // Marked before it is compared. That is enough because a vertex that doesn't fit ends the
    // probe as stale, and its mark is not asked again.
    m_checked[vertex] = m_probe;
    const auto point = m_tin.m_mapPoint.find(m_mesh.Id(vertex));
    return point != m_tin.m_mapPoint.end() && PlaceOf(point->second) == m_mesh.Place(vertex);
}

bool TinIndex::IsTaken(const CDPoint& place) const {
    const CDPoint rounded = Rounded(place);
    return std::ranges::any_of(m_tin.m_mapPoint, [&](const auto& entry) {
        return Rounded(PlaceOf(entry.second)) == rounded;
    });
}

// True and false are certain answers; none means that the circles at hand don't cover the square.
std::optional<bool> TinIndex::IsTakenNear(const CDPoint& place) const {
    // Far out, five decimals overflow, and places that lie far apart round alike.
    if (!IsFinite(Rounded(place))) return std::nullopt;
    // Every place that rounds alike lies in this square around it.
    const double reach = ReachOfRounding(place);
    const Mesh::Cavity& cavity = m_mesh.GetCavity();
    const Mesh::Face& located = m_mesh.GetFace(cavity.located);
    if (!located.IsOuter()) return IsTakenWithin(located, place, reach);
    // Outside the border, the circle of a triangle that the place cuts may hold the square.
    for (const int number : cavity.faces) {
        const Mesh::Face& face = m_mesh.GetFace(number);
        if (face.IsOuter()) continue;
        if (const auto taken = IsTakenWithin(face, place, reach)) return taken;
    }
    return std::nullopt;
}

std::optional<bool> TinIndex::IsTakenWithin(const Mesh::Face& face, const CDPoint& place,
                                            double reach) const {
    const auto& [a, b, c] = face.corners;
    for (const int corner : face.corners) {
        const CDPoint offset = m_mesh.Place(corner) - place;
        // The cheap comparison with the square spares most corners the rounding.
        if (std::fabs(offset.x) <= reach && std::fabs(offset.y) <= reach &&
            Rounded(m_mesh.Place(corner)) == Rounded(place)) {
            return true;
        }
    }
    // Inside the circumcircle of a Delaunay triangle lies no point but its corners.
    for (const CDPoint& step : {CDPoint(-1, -1), CDPoint(1, -1), CDPoint(1, 1), CDPoint(-1, 1)}) {
        // A circle is convex, so when it holds the square's four corners it holds all of the
        // square. No other point can then share the rounded place.
        if (!InCircle(m_mesh.Place(a), m_mesh.Place(b), m_mesh.Place(c), place + step * reach)) {
            return std::nullopt;
        }
    }
    return false;
}

// Spreads from the located face over neighbours that may overlap the square and compares their
// corners. It serves where the triangle's circle is too small or too near to hold the square.
std::optional<bool> TinIndex::IsTakenInMesh(const CDPoint& place) const {
    const CDPoint rounded = Rounded(place);
    const Mesh::Face& located = m_mesh.GetFace(m_mesh.GetCavity().located);
    if (!IsFinite(rounded) || located.IsOuter()) return std::nullopt;
    const double reach = ReachOfRounding(place);
    const CDPoint low = place - CDPoint(reach, reach);
    const CDPoint high = place + CDPoint(reach, reach);
    // The faces that may overlap the square hang together, for it lies in the mesh where it
    // holds a point, and they are few.
    const auto overlaps = [&](const Mesh::Face& face) {
        const auto [a, b, c] = face.corners;
        const CDPoint pa = m_mesh.Place(a), pb = m_mesh.Place(b), pc = m_mesh.Place(c);
        // Compares bounding boxes, which may let in a face that misses the square but never leaves
        // out one that meets it.
        return std::max({pa.x, pb.x, pc.x}) >= low.x && std::min({pa.x, pb.x, pc.x}) <= high.x &&
               std::max({pa.y, pb.y, pc.y}) >= low.y && std::min({pa.y, pb.y, pc.y}) <= high.y;
    };
    // The list is both the queue and the record of faces seen. It grows during the loop, so the
    // loop goes by index and reads the size each time.
    m_nearFaces.assign(1, m_mesh.GetCavity().located);
    for (std::size_t next = 0; next < m_nearFaces.size(); ++next) {
        const Mesh::Face& face = m_mesh.GetFace(m_nearFaces[next]);
        for (const int corner : face.corners) {
            if (Rounded(m_mesh.Place(corner)) == rounded) return true;
        }
        for (const int twin : face.twins) {
            const int beyond = Mesh::FaceOf(twin);
            const Mesh::Face& other = m_mesh.GetFace(beyond);
            if (other.IsOuter() || std::ranges::find(m_nearFaces, beyond) != m_nearFaces.end() ||
                !overlaps(other)) {
                continue;
            }
            m_nearFaces.push_back(beyond);
        }
    }
    return false;
}

bool TinIndex::Connect(const CDPoint& place, int id) {
    if (m_mesh.IsFlat()) {
        // Until a point lies off the line of the others there are no triangles to cut. The
        // insertion that ends this state writes all triangles and the border at once.
        ForgetCut();
        m_mesh.Insert(place, id);
        if (m_mesh.IsFlat()) return false;
        WriteTriangles();
        WriteBorder();
        return false;
    }
    // Not started.
    NoteCutByScan(place);
    // A mesh that knows only the border has no use for a point inside it, but the cut has been
    // noted from the records by then.
    if (!m_mesh.IsOutside(place)) return false;
    const Mesh::Cavity& cavity = m_mesh.Insert(place, id);
    if (!cavity.border.empty()) JoinBorder(cavity);
    return false;
}

bool TinIndex::Connect(const Mesh::Cavity& cavity) {
    // The border goes first, since ReplaceByFan takes old triangles out and the transaction counts
    // on all new ones being in before that. The result is read last, as ReplaceByFan fills the map
    // of triangles to delete.
    if (!cavity.border.empty()) JoinBorder(cavity);
    ReplaceByFan(cavity);
    return !m_tin.m_mapBorderTouch.empty() && !m_tin.m_mapTriangleToDelete.empty();
}

// Ends trust in the maps, which may change before the next insertion. With `comparesAll`, that
// insertion can win it back by one full comparison.
void TinIndex::Pause(bool comparesAll) noexcept {
    Flush();
    m_trusted = false;
    m_comparesAll = comparesAll;
}

void TinIndex::Flush() noexcept {
    if (!m_waits) return;
    m_waits = false;
    // The stamp is renewed even with no point waiting, so that mesh and maps count as in step from
    // here on.
    if (m_waitingPoints > 0) {
        WriteWaitingTriangles();
        WriteLatestWork();
    }
    m_meshStamp = StampOfNet();
}

// Brings mesh and maps into step without adding a point. Both maps are copied first, because Renew
// may erase triangles and always rewrites the border.
void TinIndex::Mend() {
    if (m_meshStamp == StampOfNet()) return;
    Transaction transaction(*this, false);
    transaction.KeepTriangles();
    transaction.KeepBorder();
    Renew(false);
    transaction.Commit();
}

void TinIndex::Renew(bool meshIsSound) {
    if (m_meshStamp == StampOfNet()) return;
    // ReadNet has to run first, as it builds the mesh. If the records couldn't be adopted, they
    // are matched to the new mesh, except where that mesh holds just the border of a TIN not yet
    // started.
    if (!ReadNet(meshIsSound) && (m_tin.m_bStarted || m_tin.m_mapTriangle.empty())) {
        WriteTriangles();
    }
    m_meshStamp = StampOfNet();
}

bool TinIndex::ReadNet(bool meshIsSound) {
    m_meshStamp.reset();
    // Comes before HoldsPointsAndTriangles, which refuses faces whose ids lie above the last one.
    RaiseLastIds(m_tin);
    // Triangles that are a sound mesh's faces are a Delaunay triangulation of all points, which
    // the exact in-circle tests of every edge would only confirm.
    const bool isDelaunay = meshIsSound && m_tin.m_bStarted && HoldsPointsAndTriangles();
    std::optional<Mesh> adopted =
        Mesh::Adopt(m_tin.m_mapPoint, m_tin.m_mapTriangle,
                    isDelaunay ? Mesh::Known::delaunay : Mesh::Known::nothing);
    m_mesh = adopted ? std::move(*adopted) : Triangulate(m_tin);
    WriteBorder();
    if (adopted) m_meshStamp = StampOfNet();
    return adopted.has_value();
}

// Keeps the records that the mesh confirms, with their ids, erases the others and adds what is
// missing. With faces 1-2-3 and 2-3-4 and records 5: 3-1-2 and 6: 1-2-4, record 5 stays and its
// face gets id 5, record 6 goes, and 2-3-4 is added.
void TinIndex::WriteTriangles() {
    std::map<Ids, Mesh::Face*> missing;
    for (Mesh::Face& face : m_mesh.GetFaces()) {
        if (face.IsOuter()) continue;
        const auto [a, b, c] = face.corners;
        missing.emplace(Sorted({m_mesh.Id(a), m_mesh.Id(b), m_mesh.Id(c)}), &face);
    }
    auto& triangles = m_tin.m_mapTriangle;
    for (auto record = triangles.begin(); record != triangles.end();) {
        // Extracting takes the face out, so a second record with the same corners finds none and
        // is erased.
        if (const auto match = missing.extract(Sorted(PointIds(record->second)))) {
            match.mapped()->triangle = record->first;
            ++record;
        } else {
            record = triangles.erase(record);
            m_tin.m_bChanged = true;
        }
    }
    // The map hands the faces out by their sorted corner ids, so the order of new triangles
    // doesn't depend on how the mesh stores its faces.
    for (const auto& [ids, face] : missing) {
        const auto [a, b, c] = Sorted(face->corners);
        face->triangle = m_writer.Add(a, b, c);
    }
}

void TinIndex::WriteBorder() {
    m_tin.m_mapBorder.clear();
    if (m_mesh.IsFlat()) return;
    // The centre is set before any vertex enters, because each key is a bearing to it.
    const auto [centre, settled] = m_mesh.GetCentre();
    m_centreSettled = settled;
    m_tin.m_dCenterX = centre.x;
    m_tin.m_dCenterY = centre.y;
    for (const int vertex : m_mesh.GetBorder()) EnterBorder(vertex);
}

void TinIndex::NoteCutByScan(const CDPoint& place) {
    ForgetCut();
    // Tests every triangle's circle, as the mesh has no faces for them yet. Records with a missing
    // or non-finite corner are passed over.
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
    // Sorted by id, the cut is numbered in the order of the triangle map, whatever way the cavity
    // was dug.
    std::ranges::sort(m_cut, {}, [](TriangleWriter::Record record) { return record->first; });
    m_cutCopies.clear();
    for (const TriangleWriter::Record record : m_cut) {
        // ReplaceCut works on the records themselves, so their old state is copied first. The id
        // comes from the map's key, which is what lookups go by.
        m_cutCopies.push_back(record->second);
        m_cutCopies.back().m_nID = record->first;
    }
    NoteCutTriangles(m_cutCopies);
    FindPolygon(cavity, m_mesh.Place(cavity.vertex), true);
    WriteCutPoints(m_polygon, m_cutPoints);

    m_fanEdges.clear();
    for (const PolygonPoint& point : m_polygon) {
        if (point.edge != nullptr) m_fanEdges.push_back(point.edge);
    }
    m_writer.ReplaceCut(m_cut, m_fanEdges, cavity.vertex);
}

// Both maps count from 1 in step: for cut triangles 4 and 9, one holds 1: 4 and 2: 9, the other
// their copies numbered 1 and 2.
void TinIndex::NoteCutTriangles(std::span<const simplex2> cut) {
    Refill ids(m_tin.m_mapTriangleToDelete, cut.size());
    Refill copies(m_tin.m_mapTriangleCut, cut.size());
    int number = 0;
    for (const simplex2& triangle : cut) {
        ids.Put(++number, triangle.m_nID);
        copies.Put(number, simplex2(number, triangle.m_nP1, triangle.m_nP2, triangle.m_nP3));
    }
}

void TinIndex::FindPolygon(const Mesh::Cavity& cavity, const CDPoint& place, bool allBearings) {
    m_polygon.clear();
    m_cutPoints.clear();
    // The rim is a ring, so the edge before the first one is the last.
    const Mesh::RimEdge* before = &cavity.rim.back();
    for (const Mesh::RimEdge& edge : cavity.rim) {
        // A point between two outer edges touches no cut triangle and is left out. One followed by
        // an outer edge stays in the polygon, but with no edge and so no fan triangle.
        const bool touchesCut = !before->isOuter || !edge.isOuter;
        before = &edge;
        if (touchesCut) {
            const int id = m_mesh.Id(edge.from);
            m_polygon.push_back({0.0, edge.from, id, edge.isOuter ? nullptr : &edge});
            m_cutPoints.push_back(id);
        }
    }
    std::size_t lowest = 0;
    if (allBearings) {
        FindBearings(place);
        for (std::size_t i = 1; i < m_polygon.size(); ++i) {
            if (m_polygon[i].bearing < m_polygon[lowest].bearing) lowest = i;
        }
    } else {
        lowest = FindLowest(place);
    }
    std::ranges::sort(m_cutPoints);
    // Turning the ring keeps its order round the place: bearings 3.0, 5.9, 0.4, 1.2 become 0.4,
    // 1.2, 3.0, 5.9. The fan's triangles are then made in this order.
    std::rotate(m_polygon.begin(), m_polygon.begin() + lowest, m_polygon.end());
}

void TinIndex::FindBearings(const CDPoint& place) {
    for (PolygonPoint& point : m_polygon)
        point.bearing = Bearing(place, m_mesh.Place(point.vertex));
}

// Usually computes a few bearings only; the other points keep 0.0. Only computed ones are
// compared, as `lowest` is always the first point or one that was just computed.
std::size_t TinIndex::FindLowest(const CDPoint& place) {
    // Bearings from 0 up to a quarter turn, and no others, come from points to the right of the
    // place and not below it, or right above it; the rest are at least a quarter turn as rounded.
    // So when one of them is below this, the lowest is one of them, or the first point.
    constexpr double kBelowAQuarter = 1.5;
    PolygonPoint& first = m_polygon[0];
    first.bearing = Bearing(place, m_mesh.Place(first.vertex));
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < m_polygon.size(); ++i) {
        const CDPoint offset = m_mesh.Place(m_polygon[i].vertex) - place;
        if ((offset.x > 0.0 && offset.y >= 0.0) || (offset.x == 0.0 && offset.y > 0.0)) {
            m_polygon[i].bearing = SimCom::riwi(offset.y, offset.x);
            if (m_polygon[i].bearing < m_polygon[lowest].bearing) lowest = i;
        }
    }
    if (m_polygon[lowest].bearing < kBelowAQuarter) return lowest;
    FindBearings(place);
    lowest = 0;
    for (std::size_t i = 1; i < m_polygon.size(); ++i) {
        if (m_polygon[i].bearing < m_polygon[lowest].bearing) lowest = i;
    }
    return lowest;
}

void TinIndex::WriteCutPoints(std::span<const PolygonPoint> polygon,
                              std::span<const int> cutPoints) {
    // Rounding can give points that are nearly in line the same bearing, or swap theirs.
    const bool ascends = std::ranges::adjacent_find(polygon, std::not_fn(std::less()),
                                                    &PolygonPoint::bearing) == polygon.end();
    Refill points(m_tin.m_mapPointOfCut, polygon.size());
    // All points of the cut go in here, even those that lose their place in the polygon to another
    // of the same bearing.
    for (const int id : cutPoints) points.Put(id, 0);
    if (!ascends) {
        // The first point of a bearing stays, as when they are entered one by one.
        m_polygonByBearing.assign(polygon.begin(), polygon.end());
        // NaN has no place in an order, so it must go before sorting.
        std::erase_if(m_polygonByBearing,
                      [](const PolygonPoint& p) { return std::isnan(p.bearing); });
        const auto byBearing = [](const PolygonPoint& a, const PolygonPoint& b) {
            return a.bearing < b.bearing;
        };
        // A stable sort leaves equal bearings in the order of the rim, and the step after it keeps
        // the first: of 0.4 for point 7 and 0.4 for point 9, point 9 is dropped.
        std::stable_sort(m_polygonByBearing.begin(), m_polygonByBearing.end(), byBearing);
        const auto alike = [](const PolygonPoint& a, const PolygonPoint& b) {
            return a.bearing == b.bearing;
        };
        m_polygonByBearing.erase(
            std::unique(m_polygonByBearing.begin(), m_polygonByBearing.end(), alike),
            m_polygonByBearing.end());
        polygon = m_polygonByBearing;
    }
    Refill entries(m_tin.m_mapPolygon, polygon.size());
    for (const PolygonPoint& point : polygon) entries.Put(point.bearing, point.id);
}

void TinIndex::JoinBorder(const Mesh::Cavity& cavity) {
    const CDPoint place = m_mesh.Place(cavity.vertex);
    std::vector<Mesh::Edge> seen = cavity.border;
    // An edge in line with the place would give a triangle without area.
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
            // Where the border passes from its highest key back to its lowest, the edge's end has
            // the lower key. The two ends then change places in the new record.
            const bool closes = BorderKey(to) < BorderKey(from);
            const int id = m_writer.Add(cavity.vertex, closes ? to : from, closes ? from : to);
            // The face learns its record's id, by which later probes find it. In a started TIN the
            // lookup above has succeeded whenever this is reached.
            if (m_tin.m_bStarted) m_mesh.GetFaces()[face->second].triangle = id;
        }
        m_tin.AddToBorder(m_mesh.Id(from));
        m_tin.AddToBorder(m_mesh.Id(to));
    }
    for (const Mesh::Edge& edge : seen) {
        // With edges 4-5 and 5-6 seen, point 5 is touched twice and now lies inside, while 4 and 6
        // stay. Testing the starts is enough, since a point shared by two edges is the start of
        // one.
        if (m_tin.m_mapBorderTouch[m_mesh.Id(edge.from)] == 2) LeaveBorder(edge.from);
    }
    EnterBorder(cavity.vertex);
}

// Coordinates near the end of the range of doubles can leave a centre without bearings.
double TinIndex::BorderKey(int vertex) const {
    // A key holds only for the present centre, so whoever moves the centre has to write the border
    // anew. NaN is replaced because the map couldn't order it.
    const double bearing = BorderBearing(m_tin, m_mesh.Place(vertex));
    return std::isnan(bearing) ? 0.0 : bearing;
}

void TinIndex::EnterBorder(int vertex) {
    const double key = BorderKey(vertex);
    // Where rounding gives two border points one bearing, the map can't hold the mesh's border.
    if (!m_tin.m_mapBorder.emplace(key, m_mesh.Id(vertex)).second) m_borderLost = true;
    // The bounds widen even when the entry was refused, for the point is on the border all the
    // same.
    WidenBounds(m_tin, m_mesh.Place(vertex));
}

void TinIndex::LeaveBorder(int vertex) {
    const auto entry = m_tin.m_mapBorder.find(BorderKey(vertex));
    // Another point may hold this key after a clash of bearings; erasing its entry would lose it.
    // The border is marked as lost instead, which ends the trust in AddPoint.
    if (entry == m_tin.m_mapBorder.end() || entry->second != m_mesh.Id(vertex)) {
        m_borderLost = true;
        return;
    }
    m_tin.m_mapBorder.erase(entry);
}

}  // namespace kavrel::internal
