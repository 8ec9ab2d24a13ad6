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
/// Before the TIN is started the mesh holds only the points that extended the border, serves for
/// nothing but the border, and is built anew for every point.
class TinIndex {
public:
    explicit TinIndex(SimCom& tin) : m_tin(tin) {}

    /// The triangle whose inside holds a finite place, read from the maps. Null when the mesh
    /// finds none that fits them, or the place lies on an edge.
    static const simplex2* TriangleAt(const SimCom& tin, const CDPoint& place);

    /// Returns true for a point that lay outside the border and replaced triangles.
    bool AddPoint(const CVector& point);
    /// Makes a started TIN a Delaunay triangulation. The triangles that fit keep their ids. On
    /// failure the maps stay as they were.
    void Mend();
    /// Derives the last ids, the centre and the border from the maps, and leaves the triangles
    /// alone. Returns whether those are the mesh's faces.
    bool ReadNet();

private:
    // What shows at once that someone else has changed the points, or the net.
    using PointStamp = std::tuple<std::size_t, int>;
    using NetStamp =
        std::tuple<PointStamp, std::size_t, int, int, std::size_t, bool, double, double>;
    PointStamp StampOfPoints() const;
    NetStamp StampOfNet() const;

    enum class Verdict { fits, taken, stale };
    /// Mend, without undoing what it did when it fails.
    void Renew();
    /// Digs the place's cavity in the mesh and checks it against the maps.
    Verdict Probe(const CDPoint& place, bool checks);
    bool Fits(const Mesh::Face& face, bool isCut);
    bool Fits(const Mesh::Edge& borderEdge);
    bool Fits(int vertex);
    /// Whether a point of the TIN lies at the place, to five decimals; by a pass over them all.
    bool IsTaken(const CDPoint& place) const;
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
    void NoteCutTriangles();
    /// Also leaves the polygon in m_polygon, from its lowest bearing on.
    void NoteCutPoints(const Mesh::Cavity& cavity);
    void WriteCutPoints();
    void ReplaceByFan(const Mesh::Cavity& cavity);

    void JoinBorder(const Mesh::Cavity& cavity);
    double BorderKey(int vertex) const;
    void EnterBorder(int vertex);
    void LeaveBorder(int vertex);

    SimCom& m_tin;
    Mesh m_mesh;
    TriangleWriter m_writer{m_tin, m_mesh};
    std::optional<NetStamp> m_meshStamp;
    WorkingMaps m_earlierWork;

    /// For each vertex, the latest probe that checked it.
    std::vector<unsigned> m_checked;
    unsigned m_probe = 0;

    // Kept between insertions for their memory.
    struct PolygonPoint {
        double bearing;
        int id;
        const Mesh::RimEdge* edge;  ///< that starts at it; null where the fan is open
    };
    std::vector<PolygonPoint> m_polygon;
    std::vector<const Mesh::RimEdge*> m_fanEdges;
    std::vector<int> m_cutPoints;
    /// The cut triangles, as the probe found them in the map.
    std::vector<TriangleWriter::Record> m_cut;
};

}  // namespace kavrel::internal
