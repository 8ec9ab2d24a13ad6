/*
 * Keeps a quadtree in one vector, where the four quarters of a cell lie side by side and are found
 * by the index of the first. Add grows the root until it covers the place, descends to a leaf,
 * swaps in the new vertex and divides the leaf once it is full. Reserve counts beforehand the
 * cells that this may take, so the two must stay in step.
 */
#include "kavrel/terrain/tin/internal/landmarks.h"

#include <algorithm>
#include <utility>

namespace kavrel::internal {
namespace {

constexpr int kVerticesPerLeaf = 6;
/// Both are far beyond any map. Points past them share leaves, and only walk further.
constexpr double kMaxHalfSide = 1e15;
constexpr int kMaxDepth = 64;

// Adds 1 for the right half and 2 for the upper one. StepToward goes by the same sign bits, so a
// place on a centre line falls on the same side in both.
int Quarter(const CDPoint& centre, const CDPoint& place) {
    return (std::signbit(place.x - centre.x) ? 0 : 1) + (std::signbit(place.y - centre.y) ? 0 : 2);
}

CDPoint StepToward(const CDPoint& centre, const CDPoint& place, double step) {
    return centre + CDPoint(std::copysign(step, place.x - centre.x),
                            std::copysign(step, place.y - centre.y));
}

}  // namespace

int Landmarks::Add(int vertex, const CDPoint& place) {
    if (m_cells.empty()) {
        m_cells.push_back({vertex});
        m_centre = place;
    }
    GrowToward(place);
    const auto [cell, depth] = Leaf(place);
    const int earlier = std::exchange(m_cells[cell].vertex, vertex);
    if (depth < kMaxDepth && --m_cells[cell].quarters == -kVerticesPerLeaf) Divide(cell);
    return earlier;
}

void Landmarks::Reserve(const CDPoint& place) {
    // Each doubling of the root adds four cells, and so does the leaf's division.
    int doublings = 0;
    const double reach = m_cells.empty() ? 0.0
                                         : std::max(std::fabs(place.x - m_centre.x),
                                                    std::fabs(place.y - m_centre.y));
    // GrowToward also moves the centre toward the place, so it may stop sooner. With a half side
    // of 1 and a reach of 5 this counts 3 doublings where 2 suffice.
    for (double half = m_halfSide; reach > half && half < kMaxHalfSide; half *= 2.0) ++doublings;
    Grow(m_cells, 4 * (doublings + 1) + 1);
}

Landmarks::Descent Landmarks::Leaf(const CDPoint& place) const {
    Descent at{0, 0};
    CDPoint centre = m_centre;
    for (double step = m_halfSide / 2.0; m_cells[at.cell].quarters > 0; step /= 2.0) {
        at = {m_cells[at.cell].quarters + Quarter(centre, place), at.depth + 1};
        centre = StepToward(centre, place, step);
    }
    return at;
}

void Landmarks::Divide(int cell) {
    // The quarters inherit the vertex, so a descent into one that nothing has reached yet still
    // finds a real vertex.
    const Cell quarter{m_cells[cell].vertex};
    m_cells.insert(m_cells.end(), 4, quarter);
    m_cells[cell].quarters = static_cast<int>(m_cells.size()) - 4;
}

void Landmarks::GrowToward(const CDPoint& place) {
    const auto reach = [&] {
        return std::max(std::fabs(place.x - m_centre.x), std::fabs(place.y - m_centre.y));
    };
    // The root becomes a quarter of one that has twice its side.
    while (reach() > m_halfSide && m_halfSide < kMaxHalfSide) {
        const Cell root = m_cells[0];
        const CDPoint centre = StepToward(m_centre, place, m_halfSide);
        Divide(0);
        // From centre (0, 0) and half side 1, the place (3, -2) moves the centre to (1, -1). The
        // old root lies left of that and above it, so it becomes quarter 2.
        m_cells[m_cells[0].quarters + Quarter(centre, m_centre)] = root;
        m_centre = centre;
        m_halfSide *= 2.0;
    }
}

}  // namespace kavrel::internal
