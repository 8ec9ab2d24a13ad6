#pragma once

#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "kavrel/terrain/tin/internal/mesh.h"
#include "kavrel/terrain/tin/internal/triangle_writer.h"
#include "kavrel/terrain/tin/sim_com.h"

namespace kavrel::internal {

/// What makes insertion into a SimCom fast: a mesh of its triangles, which decides, and whose
/// decisions this class writes into the public maps.
///
/// Hosts may write into the maps at any time, so the mesh holds ids and no address, and every
/// insertion first checks what it reads against the maps: each triangle that it replaces, each
/// one beyond them, and their points and border edges. If one differs, the mesh is built anew
/// from the maps. The maps are then a Delaunay triangulation as far as the insertion reaches,
/// and so it gives what a pass over all of them would give. The sizes of the maps and the last
/// ids are compared first, and a change of them rebuilds the mesh at once.
///
/// Inside a loop of the library's own no host code runs between two points but where the loop
/// pauses for it. Points inside the border leave their triangles in the mesh, so that most of the
/// triangles made never reach the map. Once the maps are known to be the mesh's whole, by a
/// comparison of all of them or because the mesh was built from them, the points read the mesh
/// alone. After host code, and until then, each point checks what it reaches as one inserted by
/// the host does, except what the loop has made since. An insertion either fails before it
/// changes anything, or changes nothing that could fail.
///
/// Before the TIN is started the mesh holds only the points that extended the border, serves for
/// nothing but the border, and is built anew for every point.
class TinIndex {
public:
    explicit TinIndex(SimCom& tin) : m_tin(tin) {}

    static TinIndex& Of(SimCom& tin) { return tin.m_index.GetOrCreate(tin); }
    /// Null when the TIN has none.
    static TinIndex* Find(SimCom& tin) { return tin.m_index.Get(); }

    /// Whether the TIN has an index, and its maps are all that the index holds: then each place
    /// lies in one triangle at most, and TriangleAt finds it. A pass over all maps.
    static bool IsWhole(const SimCom& tin);
    /// The triangle whose inside holds a finite place, read from the maps. Null when the mesh
    /// finds none that fits them, or the place lies on an edge.
    static const simplex2* TriangleAt(const SimCom& tin, const CDPoint& place);

    /// Returns true for a point that lay outside the border and replaced triangles.
    ///
    /// A point that trusts comes from a loop of the library's own, with no host code run since the
    /// insertion before; unless one of them failed, the mesh then needs no checking. Such a
    /// point's triangles and working maps wait in the mesh until Pause, or a point that doesn't
    /// trust, writes them.
    bool AddPoint(const CVector& point, bool trusts = false);
    /// Writes what waits. Called before host code may run, which the next points then check for:
    /// all maps at once when `comparesAll`, or each what it reaches.
    void Pause(bool comparesAll = false) noexcept;
    /// Makes a started TIN a Delaunay triangulation. The triangles that fit keep their ids. On
    /// failure the maps stay as they were.
    void Mend();
    /// Derives the last ids, the centre and the border from the maps, and leaves the triangles
    /// alone. Returns whether those are the mesh's faces. A sound mesh is whole, and a Delaunay
    /// triangulation of its vertices, whether or not the maps still fit it.
    bool ReadNet(bool meshIsSound = false);

private:
    // What shows at once that someone else has changed the points, or the net.
    using PointStamp = std::tuple<std::size_t, int, int>;
    using NetStamp =
        std::tuple<PointStamp, std::size_t, int, int, std::size_t, bool, double, double>;
    PointStamp StampOfPoints() const;
    NetStamp StampOfNet() const;

    struct PolygonPoint {
        double bearing;
        int vertex;
        int id;
        const Mesh::RimEdge* edge;  ///< that starts at it; null where the fan is open
    };

    enum class Verdict { fits, taken, stale };
    /// What a probe checks: the net and whether the place is taken, only the latter, or nothing.
    enum class Check { all, taken, none };
    /// Mend, without undoing what it did when it fails.
    void Renew(bool meshIsSound);
    /// Digs the place's cavity in the mesh, unless the mesh holds it already, and checks it
    /// against the maps.
    Verdict Probe(const CDPoint& place, Check check, bool isDug = false);
    bool Fits(const Mesh::Face& face, bool isCut);
    bool Fits(const Mesh::Edge& borderEdge);
    bool Fits(int vertex);
    /// The checks of Probe for a point that waits, on what the loop has not made itself: the faces
    /// beyond the cavity, and one face, whose record may have been found already.
    bool FitsWaiting(const Mesh::Cavity& cavity);
    bool FitsWaiting(const Mesh::Face& face, const simplex2* record);
    /// Forgets which vertices and faces have been checked.
    void NextProbe();
    bool SeesWhole() const;
    /// Whether the mesh's vertices are the points and its faces the triangles, ids and all.
    bool HoldsPointsAndTriangles() const;
    bool BorderFits(const Mesh::Edge& borderEdge) const;
    /// Writes what waits.
    void Flush() noexcept;
    /// Whether a point of the TIN lies at the place, to five decimals; by a pass over them all.
    bool IsTaken(const CDPoint& place) const;
    /// The same from the faces of the mesh around the place, which must be the maps' whole; none
    /// where five decimals overflow, or the place lies beyond the border.
    std::optional<bool> IsTakenInMesh(const CDPoint& place) const;
    /// The same from the located face, or outside the border from a face that the place cuts,
    /// where that is certain; none where it isn't.
    std::optional<bool> IsTakenNear(const CDPoint& place) const;
    /// The same from one face of the mesh, which fits the maps: certain where its circumcircle
    /// holds every place within reach of this one.
    std::optional<bool> IsTakenWithin(const Mesh::Face& face, const CDPoint& place,
                                      double reach) const;

    /// Puts the TIN back as it was when an insertion fails half way.
    class Transaction;
    /// The working maps of the insertion before the latest, whose nodes serve for the next.
    struct WorkingMaps {
        std::map<int, simplex2> cut;
        std::map<double, int> polygon;
        std::map<double, int> borderOld;
        std::map<int, int> borderTouch;
        std::map<int, int> toDelete;
        std::map<int, int> pointOfCut;

        void SwapWith(SimCom& tin) noexcept;
    };

    /// Returns as AddPoint does: with a flat mesh or one that is not started.
    bool Connect(const CDPoint& place, int id);
    /// The same for a started one, after the place's cavity was filled.
    bool Connect(const Mesh::Cavity& cavity);

    /// Makes the TIN's triangles the mesh's faces.
    void WriteTriangles();
    void WriteBorder();

    void NoteCutByScan(const CDPoint& place);
    void ForgetCut();
    void NoteCutTriangles(std::span<const simplex2> cut);
    void WriteCutPoints(std::span<const PolygonPoint> polygon, std::span<const int> cutPoints);
    /// Leaves the polygon in m_polygon, from its lowest bearing on, and its points in m_cutPoints.
    /// Without all bearings, only those are known that can be the lowest.
    void FindPolygon(const Mesh::Cavity& cavity, const CDPoint& place, bool allBearings);
    /// The first of the polygon's points with the lowest bearing, which it gives them.
    std::size_t FindLowest(const CDPoint& place);
    void FindBearings(const CDPoint& place);
    void ReplaceByFan(const Mesh::Cavity& cavity);

    // Points that trust: tin_index_run.cpp

    /// None, and nothing changed, when the point must be inserted as one that doesn't trust.
    std::optional<bool> AddWaiting(const CVector& point, bool checks);
    void BeginWaiting();
    /// Notes the latest point as one that was dropped.
    bool DropWaiting();
    /// Copies the cut triangles of the place's cavity; false where one is not where it should be.
    bool CopyCut(const Mesh::Cavity& cavity, bool checks);
    /// Makes sure that writing the next point and then the maps needs no more memory.
    void ReserveWaiting(const Mesh::Cavity& cavity, const CDPoint& place);
    void WriteWaitingTriangles() noexcept;
    void WriteLatestWork() noexcept;

    void JoinBorder(const Mesh::Cavity& cavity);
    double BorderKey(int vertex) const;
    void EnterBorder(int vertex);
    void LeaveBorder(int vertex);

    SimCom& m_tin;
    /// The maps are known to be the mesh's whole, and no host code has run since.
    bool m_trusted = false;
    /// Host code may have changed anything, and the next point of a loop compares all maps.
    bool m_comparesAll = false;
    /// The border's centre won't move again.
    bool m_centreSettled = false;
    /// The latest insertion couldn't write the mesh's border into the map.
    bool m_borderLost = false;
    /// The mesh's cavity is that of the point being inserted, and the mesh is as it was when it
    /// was dug.
    bool m_dugPoint = false;
    Mesh m_mesh;
    TriangleWriter m_writer{m_tin, m_mesh};
    std::optional<NetStamp> m_meshStamp;
    WorkingMaps m_earlierWork;

    /// For each vertex and face, the latest probe that checked it. While points wait, one probe
    /// lasts until they are written.
    std::vector<unsigned> m_checked;
    std::vector<unsigned> m_checkedFaces;
    unsigned m_probe = 0;

    // Kept between insertions for their memory.
    std::vector<PolygonPoint> m_polygon;
    std::vector<const Mesh::RimEdge*> m_fanEdges;
    std::vector<int> m_cutPoints;
    /// The cut triangles, as the probe found them in the map.
    std::vector<TriangleWriter::Record> m_cut;
    std::vector<simplex2> m_cutCopies;
    mutable std::vector<int> m_nearFaces;

    // While points wait. Every triangle above m_writtenLastId is only in the mesh.
    bool m_waits = false;
    int m_waitingPoints = 0;
    int m_writtenLastId = 0;
    std::size_t m_writtenVertices = 0;
    struct Made {
        int face;
        int triangle;
    };
    /// In the order made; some since cut.
    std::vector<Made> m_made;
    std::size_t m_liveMade = 0;
    /// Triangles of the map that were cut.
    std::vector<int> m_cutWritten;
    /// Holds a node for each live triangle made, whose keys and values mean nothing.
    std::map<int, simplex2> m_nodes;
    /// The cut triangles of the latest point, with their ids, and its polygon.
    std::vector<simplex2> m_latestCut;
    std::vector<PolygonPoint> m_latestPolygon;
    CDPoint m_latestPlace;
    std::vector<int> m_latestCutPoints;
    std::vector<PolygonPoint> m_polygonByBearing;
    bool m_latestDropped = false;
};

/// Whether the triangle has the face's corners, in any order.
bool HasCorners(const Mesh& mesh, const Mesh::Face& face, const simplex2& triangle);

/// Runs the library's own loop of insertions, in which no host code runs between two points but
/// where the loop says so. Each point is inserted as by SimCom::AddPoint, and the maps are written
/// when the loop pauses or ends. A point that fails leaves the TIN as after the one before.
class InsertionRun {
public:
    /// The host may have written into the maps before.
    explicit InsertionRun(SimCom& tin);
    InsertionRun(const InsertionRun&) = delete;
    InsertionRun& operator=(const InsertionRun&) = delete;
    ~InsertionRun() { Pause(); }

    void AddPoint(double x, double y, double z);
    /// Before a call that may run host code: a progress step that shows.
    void Pause() noexcept;

private:
    SimCom& m_tin;
};

/// The message box for a point outside the border that replaced triangles.
void ReportCutFromOutside();

}  // namespace kavrel::internal
