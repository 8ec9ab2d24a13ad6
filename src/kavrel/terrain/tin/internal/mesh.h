#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "kavrel/terrain/tin/internal/landmarks.h"
#include "kavrel/terrain/tin/internal/memory.h"
#include "kavrel/terrain/tin/simplex.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// A Delaunay triangulation whose faces know their neighbours, grown by the method of Bowyer and
/// Watson. Beyond each border edge lies an outer face, whose third corner is at infinity and whose
/// circumcircle is the half-plane beyond the edge. So every face has three neighbours, and a point
/// outside the border is inserted like any other.
class Mesh {
public:
    static constexpr int kInfinity = -1;

    /// Side i runs from corner i to the next one. Side i of face f is edge number 4 f + i.
    struct Face {
        std::array<int, 3> corners;  ///< vertices, counter-clockwise
        std::array<int, 3> twins;    ///< for each side, the same edge in the neighbour
        int triangle = 0;  ///< the id of an inner face's triangle; set by the mesh's owner

        bool IsOuter() const { return (corners[0] | corners[1] | corners[2]) < 0; }
    };

    /// Two vertices. Along the border or around a cavity, edges run counter-clockwise.
    struct Edge {
        int from;
        int to;
    };

    struct RimEdge : Edge {
        int twin;      ///< in the face that stays
        bool isOuter;  ///< the face that goes is an outer one
        int face = 0;  ///< the new face between this edge and the new vertex
    };

    /// What an insertion replaces.
    struct Cavity {
        int vertex = 0;            ///< the new one, once it is filled
        int located = 0;           ///< the face that holds the place, or whose edge it sees
        std::vector<int> faces;    ///< the faces of both kinds whose circumcircle holds the place
        std::vector<int> cut;      ///< the triangles of the inner ones
        std::vector<Edge> border;  ///< the border edges that it saw, or the one that it lay on
        std::vector<RimEdge> rim;  ///< the outline of both kinds of face, in order
    };

    /// What the caller of Adopt knows of the triangles already.
    enum class Known { nothing, delaunay };
    /// The mesh of these triangles, with their ids; none unless they are a Delaunay
    /// triangulation of all the points. Triangles known to be one, such as the faces of a mesh,
    /// are spared the exact tests of their circles and of the border's convexity.
    static std::optional<Mesh> Adopt(const std::map<int, simplex0>& points,
                                     const std::map<int, simplex2>& triangles,
                                     Known known = Known::nothing);

    /// Starts to load where the search for a place will begin, while the caller does other work.
    void Expect(const CDPoint& place) const {
        if (!IsFlat()) Prefetch(&m_vertices[m_landmarks.Near(place)]);
    }
    /// The place must be finite. One that the mesh has already gets no face. The cavity is valid
    /// until the next call, and means nothing when the mesh was flat before.
    const Cavity& Insert(const CDPoint& place, int id);
    /// The first half of an insertion into a mesh that is not flat: finds what the place would
    /// replace, and changes nothing. Fill, called next, inserts it.
    const Cavity& Dig(const CDPoint& place);
    const Cavity& Fill(const CDPoint& place, int id);
    /// Makes sure that Fill, called next, needs no memory and so cannot fail.
    void ReserveFill(const CDPoint& place);
    const Cavity& GetCavity() const { return m_cavity; }

    /// Whether all vertices lie on one line, and so there is no face.
    bool IsFlat() const { return m_faces.empty(); }
    int Id(int vertex) const { return m_vertices[vertex].id; }
    const CDPoint& Place(int vertex) const { return m_vertices[vertex].place; }
    /// 1 for a place left of the edge, -1 for one right of it, 0 for one on its line.
    int SideOfEdge(const Edge& edge, const CDPoint& place) const;
    LargeVector<Face>& GetFaces() { return m_faces; }
    const LargeVector<Face>& GetFaces() const { return m_faces; }
    const Face& GetFace(int number) const { return m_faces[number]; }
    std::size_t VertexCount() const { return m_vertices.size(); }
    static int FaceOf(int edge) { return edge >> 2; }
    /// The border edge of an outer face, counter-clockwise along the border.
    static Edge BorderEdge(const Face& outer);

    // These need a mesh that is not flat.

    /// The vertices of the border, in no order.
    std::vector<int> GetBorder() const;
    /// The centroid of the first two vertices and the first that lies clearly off their line,
    /// which bearings toward it can order, or while there is none, the first that is off it at
    /// all. Whether it is the former.
    std::pair<CDPoint, bool> GetCentre() const;
    /// Whether a place lies clearly off the line of the first two vertices.
    bool IsClearlyOffLine(const CDPoint& place) const;
    /// Whether a finite place lies beyond the border.
    bool IsOutside(const CDPoint& place) const { return Locate(place).IsOuter(); }
    /// The inner face whose inside holds a finite place; -1 outside, or when it lies on an edge.
    int FindFace(const CDPoint& place) const;

private:
    struct Vertex {
        CDPoint place;
        int id = 0;
        int face = -1;  ///< one at it, or near it; -1 until it is inserted
    };

    static int Next(int side) { return side == 2 ? 0 : side + 1; }
    static int Previous(int side) { return side == 0 ? 2 : side - 1; }
    static int EdgeNumber(int face, int side) { return 4 * face + side; }
    static int SideOf(int edge) { return edge & 3; }
    static Edge Side(const Face& face, int side) {
        return {face.corners[side], face.corners[Next(side)]};
    }

    int& Twin(int edge) { return m_faces[FaceOf(edge)].twins[SideOf(edge)]; }

    // Insertion: mesh.cpp
    void LeaveLine();
    void Connect(int vertex);
    void Attach(int vertex);
    /// The inner face that holds the place, or an outer one whose edge it sees.
    int Walk(int fromVertex, const CDPoint& place) const;
    const Face& Locate(const CDPoint& place) const {
        return m_faces[Walk(m_landmarks.Near(place), place)];
    }
    /// The far corner of the face beyond a side, and that face's other neighbours.
    void PrefetchBeyond(const Face& face, int side) const;
    bool CircleHolds(const Face& face, const CDPoint& place) const;
    void FreeFace(int number);
    void Dig(int firstFace, const CDPoint& place);
    void FillFaces(int vertex);

    // Taking over given triangles: mesh_adoption.cpp
    bool AddFace(int id, const simplex2& triangle);
    /// Finds the twins of the inner faces and adds the outer ones. False when that can't be done.
    bool Close();
    bool PairEdges();
    bool HasEmptyCircles() const;
    bool BorderWindsOnce() const;

    LargeVector<Vertex> m_vertices;
    LargeVector<Face> m_faces;
    Landmarks m_landmarks;
    int m_latest = 0;  ///< the vertex connected last

    // Kept between insertions for their memory.
    Cavity m_cavity;
    std::vector<int> m_freedFaces;
    std::vector<int> m_pendingEdges;
};

}  // namespace kavrel::internal
