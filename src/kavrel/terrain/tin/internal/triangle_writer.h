#pragma once

#include <map>
#include <span>
#include <vector>

#include "kavrel/terrain/tin/internal/mesh.h"
#include "kavrel/terrain/tin/sim_com.h"

namespace kavrel::internal {

/// Enters a mesh's faces into the TIN's triangles, each under the next id, and takes out those that
/// an insertion cuts. A triangle that stays keeps its address.
///
/// Along a contour line, a point cuts nearly the whole fan of the point before it, which can be
/// hundreds of triangles. Those are the last entries of the map, and the new fan belongs there too.
/// So it is written over them, which spares the tree its rebalancing.
class TriangleWriter {
public:
    TriangleWriter(SimCom& tin, Mesh& mesh) : m_tin(tin), m_mesh(mesh) {}

    /// Adds the triangle of three vertices.
    Mesh::Record Add(int a, int b, int c);
    /// To be called when the mesh is built anew.
    void ForgetFan() { m_fan.clear(); }

    /// Notes the triangles that an insertion has cut, and returns them by ascending id.
    std::span<const Mesh::Record> SortCut(const Mesh::Cavity& cavity);
    /// Replaces those by a triangle from each of the edges to the vertex.
    void ReplaceCut(std::span<const Mesh::RimEdge* const> edges, int vertex);

private:
    using Node = std::map<int, simplex2>::node_type;
    struct FanFace {
        int face;
        Mesh::Record record;
    };
    struct LiftedFace {
        int face;
        Node node;
    };

    /// Adds an entry under the next id, for Describe to fill.
    Mesh::Record Append();
    void Describe(Mesh::Record record, int a, int b, int c);
    /// Gives the fan's cut triangles the next ids and returns them, for Describe to fill. Does
    /// nothing unless they are most of the fan and no more than are wanted.
    std::span<const Mesh::Record> RenumberCutOfFan(std::size_t wanted);

    Mesh::Record& RecordOf(int face) const { return m_mesh.GetFaces()[face].record; }
    /// An insertion leaves the faces that it cuts without a record.
    bool Stays(const FanFace& made) const { return RecordOf(made.face) == made.record; }

    SimCom& m_tin;
    Mesh& m_mesh;
    /// The latest fan, in the order of its ids; empty unless it is the end of the map.
    std::vector<FanFace> m_fan;
    std::vector<Mesh::Record> m_cut;
    std::size_t m_cutOfFan = 0;  ///< how many of m_cut, the last ones, belong to m_fan

    // Kept between insertions for their memory.
    std::vector<LiftedFace> m_lifted;
    std::vector<Node> m_spareNodes;
};

}  // namespace kavrel::internal
