/*
 * Grows the triangulation point by point. Until a vertex lies off the line of the first two,
 * Insert merely collects them; LeaveLine then builds the first triangle and connects those that
 * waited. From there on an insertion has two halves: Dig walks to the place and gathers in
 * m_cavity the faces that must go, and Attach fills the hole with a fan of faces around the new
 * vertex. Fill relies on the cavity of the latest Dig, so the mesh must not change between the
 * two.
 */
#include "kavrel/terrain/tin/internal/mesh.h"

#include <algorithm>

#include "kavrel/utility/plane/internal/predicates.h"

namespace kavrel::internal {

// Turns the finite side round, so that it runs as it does in the inner face: the corners {to,
// from, kInfinity} give the edge {from, to}, with the mesh on its left.
Mesh::Edge Mesh::BorderEdge(const Face& outer) {
    const int infinite = outer.corners[0] == kInfinity ? 0 : outer.corners[1] == kInfinity ? 1 : 2;
    return {outer.corners[Previous(infinite)], outer.corners[Next(infinite)]};
}

int Mesh::SideOfEdge(const Edge& edge, const CDPoint& place) const {
    return Orientation(Place(edge.from), Place(edge.to), place);
}

const Mesh::Cavity& Mesh::Insert(const CDPoint& place, int id) {
    const int vertex = static_cast<int>(m_vertices.size());
    // The first two vertices must span a line.
    if (vertex == 1 && place == Place(0)) return m_cavity;
    m_vertices.push_back({place, id});
    if (!IsFlat()) {
        Connect(vertex);
    } else if (vertex >= 2 && SideOfEdge({0, 1}, place) != 0) {
        LeaveLine();
    }
    return m_cavity;
}

void Mesh::LeaveLine() {
    const int last = static_cast<int>(m_vertices.size()) - 1;
    const bool isLeft = SideOfEdge({0, 1}, Place(last)) > 0;
    m_faces.push_back({{isLeft ? 0 : 1, isLeft ? 1 : 0, last}, {}});
    Close();
    // A walk starts from a landmark or the latest vertex and needs a face there, so the corners
    // get both before the waiting vertices are connected.
    for (const int corner : m_faces[0].corners) {
        m_vertices[corner].face = 0;
        m_landmarks.Add(corner, Place(corner));
    }
    for (int vertex = 2; vertex < last; ++vertex) Connect(vertex);
}

void Mesh::Connect(int vertex) {
    Dig(Place(vertex));
    Attach(vertex);
}

const Mesh::Cavity& Mesh::Dig(const CDPoint& place) {
    const auto remoteness = [&](int from) {
        return (Place(from) - place).Dot(Place(from) - place);
    };
    const int landmark = m_landmarks.Near(place);
    // Points often come in runs of neighbours, where the latest vertex may be nearer than the
    // landmark. The squared distances only choose the start, so their rounding can't change which
    // places are found to lie in a face.
    m_cavity.located =
        Walk(remoteness(landmark) < remoteness(m_latest) ? landmark : m_latest, place);
    m_cavity.faces.clear();
    m_cavity.cut.clear();
    m_cavity.border.clear();
    m_cavity.rim.clear();
    // Of a face's own points, only the corners are not inside its circle.
    if (CircleHolds(m_faces[m_cavity.located], place)) Dig(m_cavity.located, place);
    return m_cavity;
}

const Mesh::Cavity& Mesh::Fill(const CDPoint& place, int id) {
    m_vertices.push_back({place, id});
    Attach(static_cast<int>(m_vertices.size()) - 1);
    return m_cavity;
}

void Mesh::ReserveFill(const CDPoint& place) {
    Grow(m_vertices, 1);
    // The rim has two edges more than the cavity had faces.
    Grow(m_faces, 2);
    Grow(m_freedFaces, m_cavity.faces.size() + 2);
    m_landmarks.Reserve(place);
}

void Mesh::Attach(int vertex) {
    m_landmarks.Add(vertex, Place(vertex));
    // This stays right after the filling, because the located face is the first to be freed and
    // its number goes to a new face at this vertex. A place that the mesh has already frees no
    // face, and its vertex just keeps a number from which a walk can start.
    m_vertices[vertex].face = m_cavity.located;
    m_latest = vertex;
    m_cavity.vertex = vertex;
    if (!m_cavity.faces.empty()) FillFaces(vertex);
}

int Mesh::Walk(int fromVertex, const CDPoint& place) const {
    int at = m_vertices[fromVertex].face;
    if (const Face& face = m_faces[at]; face.IsOuter()) {
        const auto infinite = std::ranges::find(face.corners, kInfinity) - face.corners.begin();
        // The side after the infinite corner is the one between the two finite corners, so an
        // inner face lies beyond it.
        at = FaceOf(face.twins[Next(static_cast<int>(infinite))]);
    }
    // In a Delaunay triangulation, crossing any side that has the place beyond it never circles.
    for (int entry = -1; !m_faces[at].IsOuter();) {
        const Face& face = m_faces[at];
        for (const int side : {0, 1, 2}) PrefetchBeyond(face, side);
        // The side just crossed needs no test, since the place is known to lie on this side of it.
        // A place on an edge counts as inside.
        int side = 0;
        while (side < 3 && (side == entry || SideOfEdge(Side(face, side), place) >= 0)) ++side;
        if (side == 3) break;
        at = FaceOf(face.twins[side]);
        entry = SideOf(face.twins[side]);
    }
    return at;
}

void Mesh::PrefetchBeyond(const Face& face, int side) const {
    const int twin = face.twins[side];
    const Face& beyond = m_faces[FaceOf(twin)];
    const int entry = SideOf(twin);
    // The far corner may be kInfinity, which is -1 and no index; vertex 0 is then loaded for
    // nothing.
    Prefetch(&m_vertices[std::max(beyond.corners[Previous(entry)], 0)]);
    Prefetch(&m_faces[FaceOf(beyond.twins[Next(entry)])]);
    Prefetch(&m_faces[FaceOf(beyond.twins[Previous(entry)])]);
}

bool Mesh::CircleHolds(const Face& face, const CDPoint& place) const {
    if (!face.IsOuter()) {
        const auto [a, b, c] = face.corners;
        return InCircle(Place(a), Place(b), Place(c), place);
    }
    const Edge edge = BorderEdge(face);
    // Right of the border edge is outside the mesh. On its line, only a place strictly between the
    // ends is held, so that the outer face goes too and the border edge is split instead of
    // becoming the base of a flat triangle.
    if (const int side = SideOfEdge(edge, place); side != 0) return side < 0;
    const auto [first, last] = std::minmax(Place(edge.from), Place(edge.to), Precedes);
    return Precedes(first, place) && Precedes(place, last);
}

void Mesh::FreeFace(int number) {
    m_cavity.faces.push_back(number);
    if (const Face& face = m_faces[number]; face.IsOuter()) {
        m_cavity.border.push_back(BorderEdge(face));
    } else {
        m_cavity.cut.push_back(face.triangle);
    }
}

void Mesh::Dig(int firstFace, const CDPoint& place) {
    const auto postpone = [&](int face, int side) {
        m_pendingEdges.push_back(EdgeNumber(face, side));
        PrefetchBeyond(m_faces[face], side);
    };

    // No vertex lies inside a cavity, so its faces form a tree. Searching that depth first meets
    // each face once, and the rim in its order.
    m_pendingEdges.clear();
    FreeFace(firstFace);
    // The stack returns the last edge first, so side 0 is searched first, and below, the side
    // after the entry comes before the other one. This yields the rim counter-clockwise, with each
    // edge starting where the one before it ended, as FillFaces needs.
    for (const int side : {2, 1, 0}) postpone(firstFace, side);
    while (!m_pendingEdges.empty()) {
        const int edge = m_pendingEdges.back();
        m_pendingEdges.pop_back();
        const int twin = Twin(edge);
        const int beyond = FaceOf(twin);
        if (CircleHolds(m_faces[beyond], place)) {
            FreeFace(beyond);
            postpone(beyond, Previous(SideOf(twin)));
            postpone(beyond, Next(SideOf(twin)));
        } else {
            const Face& face = m_faces[FaceOf(edge)];
            m_cavity.rim.push_back({Side(face, SideOf(edge)), twin, face.IsOuter()});
        }
    }
}

void Mesh::FillFaces(int vertex) {
    // The rim has two edges more than the cavity had faces.
    m_freedFaces.assign(m_cavity.faces.begin(), m_cavity.faces.end());
    // The n faces of the tree share n - 1 edges, which leaves 3 n - 2 (n - 1) = n + 2 on the rim:
    // a cavity of one face is replaced by three.
    for (int i = 0; i < 2; ++i) {
        m_freedFaces.push_back(static_cast<int>(m_faces.size()));
        m_faces.emplace_back();
    }
    const std::size_t count = m_cavity.rim.size();
    for (std::size_t i = 0; i < count; ++i) {
        RimEdge& edge = m_cavity.rim[i];
        const int before = m_freedFaces[(i == 0 ? count : i) - 1];
        const int after = m_freedFaces[i + 1 == count ? 0 : i + 1];
        edge.face = m_freedFaces[i];
        // Side 0 is the rim edge. Side 1 runs from its end to the new vertex and meets side 2 of
        // the next face, which runs back; side 2 likewise meets side 1 of the face before. The
        // first and the last face close the ring.
        m_faces[edge.face] = {{edge.from, edge.to, vertex},
                              {edge.twin, EdgeNumber(after, 2), EdgeNumber(before, 1)}};
        Twin(edge.twin) = EdgeNumber(edge.face, 0);
        // The face noted for this vertex may be one that was just replaced, and its number may now
        // belong to a face elsewhere on the rim.
        if (edge.from != kInfinity) m_vertices[edge.from].face = edge.face;
    }
}

std::vector<int> Mesh::GetBorder() const {
    std::vector<int> border;
    for (const Face& face : m_faces) {
        if (face.IsOuter()) border.push_back(BorderEdge(face).from);
    }
    return border;
}

std::pair<CDPoint, bool> Mesh::GetCentre() const {
    // Ends because a mesh that is not flat has a vertex off this line.
    int third = 2;
    while (SideOfEdge({0, 1}, Place(third)) == 0) ++third;
    for (int clear = third; clear < std::ssize(m_vertices); ++clear) {
        if (IsClearlyOffLine(Place(clear))) {
            return {(Place(0) + Place(1) + Place(clear)) / 3.0, true};
        }
    }
    return {(Place(0) + Place(1) + Place(third)) / 3.0, false};
}

bool Mesh::IsClearlyOffLine(const CDPoint& place) const {
    // The least height of the triangle against its longest side, far above rounding and steep
    // enough for the bearings of its corners to differ by as much.
    constexpr double kLeastSlope = 1e-6;
    const CDPoint a = Place(0);
    const CDPoint b = Place(1);
    const double longest =
        std::max({(b - a).Dot(b - a), (place - a).Dot(place - a), (place - b).Dot(place - b)});
    // The cross product is the longest side times the height on it, so dividing by the squared
    // side gives their ratio. If the first two vertices are 1000 apart, a place over their middle
    // must be at least 0.001 off the line.
    return std::fabs((b - a).Cross(place - a)) >= kLeastSlope * longest;
}

int Mesh::FindFace(const CDPoint& place) const {
    const int number = Walk(m_landmarks.Near(place), place);
    const Face& face = m_faces[number];
    if (face.IsOuter()) return -1;
    // Walk also stops at a face that has the place on its edge or corner, so those cases are
    // sorted out here.
    for (int side = 0; side < 3; ++side) {
        if (SideOfEdge(Side(face, side), place) == 0) return -1;
    }
    return number;
}

}  // namespace kavrel::internal
