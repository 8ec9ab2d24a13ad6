/*
 * Builds a mesh from finished triangles instead of inserting their points one by one. AddFace
 * translates point ids into vertex indices and turns each triangle counter-clockwise; Close then
 * links the faces along their edges and surrounds them with outer ones. The tests of circles and
 * border follow, since they read the twins that Close has set. The landmarks come last, when the
 * triangles have been accepted.
 */
#include <algorithm>
#include <tuple>

#include "kavrel/terrain/tin/internal/mesh.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/utility/plane/internal/predicates.h"

namespace kavrel::internal {
namespace {

// Edge numbers start at 0, so a twin left at zero would pass for side 0 of face 0.
constexpr int kNoTwin = -1;
constexpr std::array<int, 3> kNoTwins = {kNoTwin, kNoTwin, kNoTwin};

}  // namespace

// Faces that all run counter-clockwise and pair up along their edges cover each place as often as
// their border winds around it. So a convex border that winds once rules out every overlap.
std::optional<Mesh> Mesh::Adopt(const std::map<int, simplex0>& points,
                                const std::map<int, simplex2>& triangles, Known known) {
    Mesh mesh;
    for (const auto& [id, point] : points) {
        if (!IsFinite(PlaceOf(point))) return std::nullopt;
        // The map yields its ids in ascending order, which makes the vertices sorted by id, as the
        // binary search in AddFace requires.
        mesh.m_vertices.push_back({PlaceOf(point), id});
    }
    for (const auto& [id, triangle] : triangles) {
        if (!mesh.AddFace(id, triangle)) return std::nullopt;
    }
    // A vertex has face -1 until a triangle names it, so a point that no triangle uses rejects the
    // whole set.
    const bool usesAll = std::ranges::all_of(mesh.m_vertices, [](auto& v) { return v.face >= 0; });
    if (!usesAll || !mesh.Close()) return std::nullopt;
    if (known != Known::delaunay && (!mesh.HasEmptyCircles() || !mesh.BorderWindsOnce())) {
        return std::nullopt;
    }
    for (int vertex = 0; vertex < std::ssize(mesh.m_vertices); ++vertex) {
        mesh.m_landmarks.Add(vertex, mesh.Place(vertex));
    }
    return mesh;
}

bool Mesh::AddFace(int id, const simplex2& triangle) {
    std::array<int, 3> corners = PointIds(triangle);
    for (int& corner : corners) {
        const auto vertex = std::ranges::lower_bound(m_vertices, corner, {}, &Vertex::id);
        if (vertex == m_vertices.end() || vertex->id != corner) return false;
        vertex->face = static_cast<int>(m_faces.size());
        corner = static_cast<int>(vertex - m_vertices.begin());
    }
    // A triangle that is flat or names a point twice gives 0 here and is refused. A clockwise one
    // is turned by swapping two corners.
    const int side = SideOfEdge({corners[0], corners[1]}, Place(corners[2]));
    if (side < 0) std::swap(corners[0], corners[1]);
    m_faces.push_back({corners, {}, id});
    return side != 0;
}

bool Mesh::Close() {
    for (Face& face : m_faces) face.twins = kNoTwins;
    if (!PairEdges()) return false;
    // The count is taken before the loop, which appends to the same vector; the outer faces must
    // not be searched for border edges themselves.
    for (std::size_t face = 0, innerCount = m_faces.size(); face < innerCount; ++face) {
        for (int side = 0; side < 3; ++side) {
            if (m_faces[face].twins[side] != kNoTwin) continue;
            const Edge edge = Side(m_faces[face], side);
            // The border edge is reversed to run counter-clockwise in the outer face, and infinity
            // comes last, an order on which BorderWindsOnce relies.
            m_faces.push_back({{edge.to, edge.from, kInfinity}, kNoTwins});
        }
    }
    // As many border edges reach a vertex as leave it, so no edge is left over.
    return PairEdges();
}

// Looks just at sides without a twin, so the second call from Close links the outer faces to the
// border and to each other. It also fails when the border passes a vertex twice, as two edges then
// run from there to infinity.
bool Mesh::PairEdges() {
    struct Loose {
        std::pair<int, int> ends;  // ascending
        bool ascends;
        int number;
    };
    std::vector<Loose> loose;
    for (int face = 0; face < std::ssize(m_faces); ++face) {
        for (int side = 0; side < 3; ++side) {
            if (m_faces[face].twins[side] != kNoTwin) continue;
            const auto [from, to] = Side(m_faces[face], side);
            loose.push_back({std::minmax(from, to), from < to, EdgeNumber(face, side)});
        }
    }
    // Sorting by direction within equal ends brings edges that run the same way together. Of three
    // faces at one edge, two must run alike, so they are caught as neighbours here.
    std::ranges::sort(loose, {},
                      [](const Loose& edge) { return std::tie(edge.ends, edge.ascends); });
    for (std::size_t i = 1; i < loose.size(); ++i) {
        const Loose& a = loose[i - 1];
        const Loose& b = loose[i];
        if (a.ends != b.ends) continue;
        if (a.ascends == b.ascends) return false;
        Twin(a.number) = b.number;
        Twin(b.number) = a.number;
    }
    return true;
}

// Between two outer faces this asks whether the border is convex.
bool Mesh::HasEmptyCircles() const {
    for (const Face& face : m_faces) {
        for (const int twin : face.twins) {
            // The corner opposite the shared edge. Testing it for each pair of neighbours is
            // enough, because a triangulation that is Delaunay across every edge is so as a whole.
            const int apex = m_faces[FaceOf(twin)].corners[Previous(SideOf(twin))];
            if (apex != kInfinity && CircleHolds(face, Place(apex))) return false;
        }
    }
    return true;
}

// A convex border has one leftmost vertex for every time that it winds.
bool Mesh::BorderWindsOnce() const {
    const auto advances = [&](const Face& outer) {
        const Edge edge = BorderEdge(outer);
        return Precedes(Place(edge.from), Place(edge.to));
    };
    return 1 == std::ranges::count_if(m_faces, [&](const Face& face) {
               // Side 1 of an outer face made by Close leads to the border edge that arrives where
               // this one starts. An edge that advances after one that doesn't marks a leftmost
               // vertex.
               return face.IsOuter() && advances(face) && !advances(m_faces[FaceOf(face.twins[1])]);
           });
}

}  // namespace kavrel::internal
