#pragma once

#include <algorithm>
#include <bit>
#include <span>
#include <utility>
#include <vector>

#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/point.h"

// A binary tree of boxes over a row of items. Node 1 is the root, node n encloses the nodes 2n and
// 2n + 1, and the second half of the array are the items' own boxes. In a box that is not empty
// left <= right and top <= bottom.

namespace kavrel::internal {

/// Indices of items, the end excluded.
struct IndexRange {
    long first;
    long end;
};

constexpr CDRect Enclosing(const CDRect& a, const CDRect& b) {
    return {{std::min(a.left, b.left), std::min(a.top, b.top)},
            {std::max(a.right, b.right), std::max(a.bottom, b.bottom)}};
}

/// There must be at least one box.
inline std::vector<CDRect> MakeBoundsTree(const std::vector<CDRect>& boxes) {
    const std::size_t leaves = std::bit_ceil(boxes.size());
    std::vector<CDRect> tree(2 * leaves, boxes.back());
    std::copy(boxes.begin(), boxes.end(), tree.begin() + leaves);
    for (std::size_t n = leaves - 1; n >= 1; --n) tree[n] = Enclosing(tree[2 * n], tree[2 * n + 1]);
    return tree;
}

inline double SquaredDistance(const CDRect& box, CDPoint xy) {
    const double dx = xy.x - std::min(std::max(xy.x, box.left), box.right);
    const double dy = xy.y - std::min(std::max(xy.y, box.top), box.bottom);
    return dx * dx + dy * dy;
}

/// Calls ask(i) for each wanted item whose box could hold a point as near to the target as the
/// nearest candidate so far. Nearer boxes go first, and mostly rule out the others.
template <class Ask>
void AskNearItems(std::span<const CDRect> tree, IndexRange wanted, const NearestCandidate& nearest,
                  const Ask& ask) {
    const auto visit = [&](const auto& self, long node, IndexRange items) {
        if (items.end <= wanted.first || wanted.end <= items.first) return;
        if (items.end - items.first == 1) return ask(items.first);
        const long middle = (items.first + items.end) / 2;
        const IndexRange halves[] = {{items.first, middle}, {middle, items.end}};
        const double squares[] = {SquaredDistance(tree[2 * node], nearest.Target()),
                                  SquaredDistance(tree[2 * node + 1], nearest.Target())};
        const int nearer = squares[1] < squares[0] ? 1 : 0;
        for (const int half : {nearer, 1 - nearer}) {
            if (squares[half] > nearest.Distance() * nearest.Distance()) return;
            self(self, 2 * node + half, halves[half]);
        }
    };
    visit(visit, 1, {0, std::ssize(tree) / 2});
}

}  // namespace kavrel::internal
