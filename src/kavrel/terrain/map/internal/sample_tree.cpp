/*
 * Answers nearest-sample queries with a tree that grows as it is searched. The first Nearest puts
 * all samples under one root; Search then walks down, splitting leaves on the way, and Scan merges
 * a leaf's samples into m_found. The last entry of m_found is the distance to beat, and boxes that
 * can't beat it are skipped. Nodes refer to ranges of m_samples, which Split reorders only within
 * the node's own range.
 */
#include "kavrel/terrain/map/internal/sample_tree.h"

#include <algorithm>
#include <utility>

namespace kavrel::internal {
namespace {

constexpr int kSamplesPerLeaf = 16;

}  // namespace

double SampleTree::Node::SquaredDistance(const CDPoint& place) const {
    // Each term is 0 inside the box. For x from 2 to 5, a place at 7 has a gap of 2.
    const CDPoint gap(std::max({low.x - place.x, place.x - high.x, 0.0}),
                      std::max({low.y - place.y, place.y - high.y, 0.0}));
    return gap.Dot(gap);
}

void SampleTree::Add(const CDPoint& place, double z) {
    if (IsFinite(place) && std::isfinite(z)) m_samples.push_back({place, z});
}

std::span<Neighbour> SampleTree::Nearest(const CDPoint& place, std::size_t count) {
    if (m_samples.empty() || count == 0 || !IsFinite(place)) return {};
    if (m_nodes.empty()) AddNode(0, static_cast<int>(m_samples.size()));
    m_place = place;
    // The infinite entries give Search a bound from the start. Refilling also wipes what a caller
    // wrote through the last span.
    m_found.assign(count, {HUGE_VAL, 0.0});
    Search(0);
    while (!m_found.empty() && m_found.back().distance == HUGE_VAL) m_found.pop_back();
    return m_found;
}

void SampleTree::AddNode(int begin, int end) {
    CDPoint low = m_samples[begin].place;
    CDPoint high = low;
    for (int i = begin + 1; i < end; ++i) {
        const CDPoint& p = m_samples[i].place;
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    m_nodes.push_back({low, high, begin, end});
}

void SampleTree::Split(int node) {
    // A copy, because AddNode may move the nodes in memory.
    const Node whole = m_nodes[node];
    const CDPoint size = whole.high - whole.low;
    const auto axis = size.x >= size.y ? &CDPoint::x : &CDPoint::y;
    // Halving by count rather than by coordinate leaves neither half empty, even when all places
    // coincide.
    const int middle = whole.begin + (whole.end - whole.begin) / 2;
    const auto first = m_samples.begin();
    std::nth_element(
        first + whole.begin, first + middle, first + whole.end,
        [&](const Sample& a, const Sample& b) { return a.place.*axis < b.place.*axis; });
    // Index 0 is the root, which is nobody's child, so 0 can mark a leaf.
    m_nodes[node].children = static_cast<int>(m_nodes.size());
    AddNode(whole.begin, middle);
    AddNode(middle, whole.end);
}

void SampleTree::Search(int node) {
    if (Node& leaf = m_nodes[node]; leaf.children == 0) {
        // A large leaf is scanned whole on its first visit and split on its second; a small one is
        // never split.
        if (leaf.end - leaf.begin <= kSamplesPerLeaf || !std::exchange(leaf.wasVisited, true)) {
            Scan(leaf);
            return;
        }
        Split(node);
    }
    const int first = m_nodes[node].children;
    std::pair nearer(m_nodes[first].SquaredDistance(m_place), first);
    std::pair further(m_nodes[first + 1].SquaredDistance(m_place), first + 1);
    if (further.first < nearer.first) std::swap(nearer, further);
    // The nearer child goes first, since what it finds may rule out the further one.
    if (nearer.first < m_found.back().distance) Search(nearer.second);
    if (further.first < m_found.back().distance) Search(further.second);
}

void SampleTree::Scan(const Node& node) {
    for (int i = node.begin; i < node.end; ++i) {
        const CDPoint offset = m_samples[i].place - m_place;
        const double distance = offset.Dot(offset);
        if (distance >= m_found.back().distance) continue;
        auto slot = m_found.end() - 1;
        // Shifts the further entries back and drops the last: 2 put into 1, 4, 9 gives 1, 2, 4.
        for (; slot != m_found.begin() && slot[-1].distance > distance; --slot) *slot = slot[-1];
        *slot = {distance, m_samples[i].z};
    }
}

}  // namespace kavrel::internal
