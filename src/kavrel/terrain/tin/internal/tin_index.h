#pragma once

#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "kavrel/terrain/tin/internal/mesh.h"
#include "kavrel/terrain/tin/internal/place_set.h"
#include "kavrel/terrain/tin/internal/triangle_writer.h"
#include "kavrel/terrain/tin/sim_com.h"

namespace kavrel::internal {

/// What makes insertion into a SimCom fast: the places taken, and a mesh. The mesh decides, and
/// this class writes its decisions into the public maps. Both are built anew from the maps when
/// someone else has changed those.
///
/// Before the TIN is started the mesh holds only the points that extended the border, and serves
/// for nothing but the border.
class TinIndex {
public:
    explicit TinIndex(SimCom& tin) : m_tin(tin) {}

    /// The mesh whose inner faces are the TIN's triangles, or null when there is none just now.
    static const Mesh* MeshOf(const SimCom& tin);

    /// Returns true for a point that lay outside the border and replaced triangles.
    bool AddPoint(const CVector& point);
    /// Makes a started TIN a Delaunay triangulation. The triangles that fit keep their ids.
    void Mend();
    /// Derives the last ids, the centre and the border from the maps, and leaves the triangles
    /// alone. Returns whether those are the mesh's faces.
    bool ReadNet();

private:
    // What shows that someone else has changed the points, or the net.
    using PointStamp = std::tuple<std::size_t, int>;
    using NetStamp = std::tuple<PointStamp, std::size_t, int, int, std::size_t, bool>;
    PointStamp StampOfPoints() const;
    NetStamp StampOfNet() const;

    void RememberBorder();
    bool TakePlace(const CDPoint& place);
    /// Returns as AddPoint does.
    bool Connect(const CDPoint& place, int id);

    /// Makes the TIN's triangles the mesh's faces.
    void WriteTriangles();
    void WriteBorder();

    void NoteCutByScan(const CDPoint& place);
    void ForgetCut();
    void NoteCutTriangles(std::span<const Mesh::Record> cut);
    /// Also leaves the polygon in m_polygon, from its lowest bearing on.
    void NoteCutPoints(const Mesh::Cavity& cavity);
    void WriteCutPoints();
    void ReplaceByFan(const Mesh::Cavity& cavity);

    void JoinBorder(const Mesh::Cavity& cavity);
    double BorderKey(int vertex) const;
    void EnterBorder(int vertex);
    void LeaveBorder(int vertex);

    SimCom& m_tin;
    PlaceSet m_places;
    Mesh m_mesh;
    TriangleWriter m_writer{m_tin, m_mesh};
    std::optional<PointStamp> m_placesStamp;
    std::optional<NetStamp> m_meshStamp;
    /// The keys under which m_mapBorderOld may differ from the border; none when that is unknown.
    std::optional<std::vector<double>> m_movedBorderKeys;

    // Kept between insertions for their memory.
    struct PolygonPoint {
        double bearing;
        int id;
        const Mesh::RimEdge* edge;  ///< that starts at it; null where the fan is open
    };
    std::vector<PolygonPoint> m_polygon;
    std::vector<const Mesh::RimEdge*> m_fanEdges;
    std::vector<int> m_cutPoints;
};

}  // namespace kavrel::internal
