#pragma once

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "kavrel/terrain/tin/internal/mesh.h"
#include "kavrel/terrain/tin/sim_com.h"

namespace kavrel::internal {

/// Enters a mesh's faces into the TIN's triangles, each under the next id, and takes out those that
/// an insertion cuts. A triangle that stays keeps its address. The nodes of cut triangles serve
/// for the next ones, which spares the allocator.
class TriangleWriter {
public:
    using Record = std::map<int, simplex2>::iterator;

    TriangleWriter(SimCom& tin, Mesh& mesh) : m_tin(tin), m_mesh(mesh) {}

    /// Adds the triangle of three vertices and returns its id.
    int Add(int a, int b, int c);
    /// Replaces the cut triangles, found in the map during this call, by a triangle from each of
    /// the edges to the vertex.
    void ReplaceCut(std::span<const Record> cut, std::span<const Mesh::RimEdge* const> edges,
                    int vertex);

private:
    using Node = std::map<int, simplex2>::node_type;

    SimCom& m_tin;
    Mesh& m_mesh;
    // Kept between insertions for their memory.
    std::vector<Node> m_spareNodes;
};

}  // namespace kavrel::internal
