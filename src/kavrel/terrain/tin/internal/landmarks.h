#pragma once

#include "kavrel/terrain/tin/internal/memory.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// Knows a vertex near any place, from which a walk through the mesh is short. It is a quadtree
/// whose leaves remember the latest vertex that fell into them and divide when a few have, so it is
/// as fine as the points are dense, wherever they lie and in whatever order they come.
class Landmarks {
public:
    /// Notes a vertex and returns an earlier one near it; the first gets itself.
    int Add(int vertex, const CDPoint& place);
    /// Makes sure that adding a vertex at the place needs no memory.
    void Reserve(const CDPoint& place);
    /// At least one vertex must have been added.
    int Near(const CDPoint& place) const { return m_cells[Leaf(place).cell].vertex; }

private:
    struct Cell {
        int vertex = 0;
        /// Above 0, the first of its four quarters. In a leaf, minus the number of its vertices.
        int quarters = 0;
    };
    struct Descent {
        int cell;
        int depth;
    };

    Descent Leaf(const CDPoint& place) const;
    void Divide(int cell);
    void GrowToward(const CDPoint& place);

    LargeVector<Cell> m_cells;  ///< the root first
    CDPoint m_centre;
    double m_halfSide = 1.0;
};

}  // namespace kavrel::internal
