#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/point.h"

// A binary tree of bounds over a row of items. Node 1 is the root, node n encloses the nodes 2n
// and 2n + 1, and the second half of the array are the items' own bounds. In a box that is not
// empty left <= right and top <= bottom.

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

/// The directions within `spread` radians of the unit vector `mean`. A spread of a quarter turn or
/// more, or one that is not a number, holds every direction; a negative one holds none.
struct TangentFan {
    CDPoint mean;
    double spread = kPi;

    static constexpr TangentFan None() { return {{}, -1.0}; }
    bool IsNone() const { return spread < 0.0; }
    bool IsWhole() const { return !(spread < kPi / 2.0); }

    /// A fan that holds both.
    friend TangentFan Enclosing(const TangentFan& a, const TangentFan& b) {
        if (a.IsNone()) return b;
        if (b.IsNone()) return a;
        if (a.IsWhole() || b.IsWhole()) return {};
        const double between = std::atan2(a.mean.Cross(b.mean), a.mean.Dot(b.mean));
        const double apart = std::fabs(between);
        if (a.spread >= apart + b.spread) return a;
        if (b.spread >= apart + a.spread) return b;
        const double spread = (a.spread + apart + b.spread) / 2.0;
        if (!(spread < kPi / 2.0)) return {};
        const double turn = std::copysign(spread - a.spread, between);
        return {a.mean.Rotate(GetAngVecByRadian(turn)), spread};
    }
};

/// Where the pieces of an alignment lie, and which way they run.
struct PieceBounds {
    CDRect box;
    TangentFan fan;
    double cosine = -1.0;  ///< of the spread, and -1 where the fan and the box bound no normal
    double sine = 0.0;
    /// The least and the most of Q·M and of Q·N over the box, M being the mean of the fan and N
    /// its normal.
    std::array<double, 2> along{};
    std::array<double, 2> across{};

    PieceBounds() = default;
    PieceBounds(const CDRect& box, const TangentFan& fan) : box(box), fan(fan) {
        if (fan.IsWhole() || fan.IsNone() ||
            !std::isfinite(box.left + box.top + box.right + box.bottom)) {
            return;
        }
        cosine = std::cos(fan.spread);
        sine = std::sin(fan.spread);
        const CDPoint normal = fan.mean.Rotate90();
        along = {HUGE_VAL, -HUGE_VAL};
        across = {HUGE_VAL, -HUGE_VAL};
        for (const CDPoint corner :
             {CDPoint{box.left, box.top}, CDPoint{box.right, box.top},
              CDPoint{box.left, box.bottom}, CDPoint{box.right, box.bottom}}) {
            along = {std::min(along[0], corner.Dot(fan.mean)),
                     std::max(along[1], corner.Dot(fan.mean))};
            across = {std::min(across[0], corner.Dot(normal)),
                      std::max(across[1], corner.Dot(normal))};
        }
    }

    bool BoundsNormals() const { return cosine >= 0.0; }

    friend PieceBounds Enclosing(const PieceBounds& a, const PieceBounds& b) {
        return {Enclosing(a.box, b.box), Enclosing(a.fan, b.fan)};
    }
};

inline const CDRect& BoxOf(const CDRect& box) {
    return box;
}

inline const CDRect& BoxOf(const PieceBounds& bounds) {
    return bounds.box;
}

/// There must be at least one item.
template <class Bounds>
std::vector<Bounds> MakeBoundsTree(const std::vector<Bounds>& items) {
    const std::size_t leaves = std::bit_ceil(items.size());
    std::vector<Bounds> tree(2 * leaves, items.back());
    std::copy(items.begin(), items.end(), tree.begin() + leaves);
    for (std::size_t n = leaves - 1; n >= 1; --n) tree[n] = Enclosing(tree[2 * n], tree[2 * n + 1]);
    return tree;
}

inline double SquaredDistance(const CDRect& box, CDPoint xy) {
    const double dx = xy.x - std::min(std::max(xy.x, box.left), box.right);
    const double dy = xy.y - std::min(std::max(xy.y, box.top), box.bottom);
    return dx * dx + dy * dy;
}

/// Whether xy may lie on a normal of a piece within the bounds: whether it lies neither more than
/// a millimetre ahead of all of them nor as far behind. Which way the fan points doesn't matter.
/// Ahead of the normal at a point Q with the tangent T is (xy - Q)·T, and with T at an angle a from
/// the mean M of the fan and N the normal of M that is (xy - Q)·M cos a + (xy - Q)·N sin a. The
/// box bounds both products. The slack grows with the values, for their rounding.
inline bool MayHaveFoot(const PieceBounds& bounds, CDPoint xy) {
    if (bounds.fan.IsNone()) return false;
    if (!bounds.BoundsNormals()) return true;
    const double along = xy.Dot(bounds.fan.mean);
    const double across = xy.Dot(bounds.fan.mean.Rotate90());
    const double slack = 1.0 + 1e-12 * (std::fabs(along) + std::fabs(across));
    const double leastAhead = along - bounds.along[1];
    const double mostAhead = along - bounds.along[0];
    const double aside =
        std::max(std::fabs(across - bounds.across[0]), std::fabs(across - bounds.across[1])) *
        bounds.sine;
    if (leastAhead > 0.0 && leastAhead * bounds.cosine - aside > slack) return false;
    if (mostAhead < 0.0 && mostAhead * bounds.cosine + aside < -slack) return false;
    return true;
}

inline bool MayHaveFoot(const CDRect&, CDPoint) {
    return true;
}

/// Calls ask(i) for each wanted item whose bounds could hold a point as near to the target as the
/// nearest candidate so far, and with PieceBounds, a foot of the perpendicular from the target.
/// Nearer boxes go first, and mostly rule out the others.
template <class Bounds, class Ask>
void AskNearItems(const std::vector<Bounds>& tree, IndexRange wanted,
                  const NearestCandidate& nearest, const Ask& ask) {
    const CDPoint target = nearest.Target();
    const auto visit = [&](const auto& self, long node, IndexRange items) {
        if (items.end <= wanted.first || wanted.end <= items.first) return;
        if (items.end - items.first == 1) return ask(items.first);
        const long middle = (items.first + items.end) / 2;
        const IndexRange halves[] = {{items.first, middle}, {middle, items.end}};
        const double squares[] = {SquaredDistance(BoxOf(tree[2 * node]), target),
                                  SquaredDistance(BoxOf(tree[2 * node + 1]), target)};
        const int nearer = squares[1] < squares[0] ? 1 : 0;
        for (const int half : {nearer, 1 - nearer}) {
            if (squares[half] > nearest.Distance() * nearest.Distance()) return;
            if (!MayHaveFoot(tree[2 * node + half], target)) continue;
            self(self, 2 * node + half, halves[half]);
        }
    };
    if (!tree.empty() && MayHaveFoot(tree[1], target)) visit(visit, 1, {0, std::ssize(tree) / 2});
}

}  // namespace kavrel::internal
