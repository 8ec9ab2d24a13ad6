#pragma once

#include <span>
#include <vector>

#include "kavrel/utility/vector.h"

namespace kavrel::internal {

/// A known elevation, as seen from the place asked for.
struct Neighbour {
    double distance;  ///< in plan; squared, where a SampleTree gives it
    double z;
};

/// Finds the samples nearest to a place in plan. It is a k-d tree whose nodes are split only when a
/// search comes to them a second time. So one search costs a pass over the samples, a section
/// builds just the part of the tree along its line, and nothing need be kept between calls.
class SampleTree {
public:
    /// Only before the first search. A sample that is not finite is left out.
    void Add(const CDPoint& place, double z);
    void Reserve(std::size_t count) { m_samples.reserve(count); }

    /// The count nearest samples, or all when there are fewer, the nearest first. The span is valid
    /// until the next search.
    std::span<Neighbour> Nearest(const CDPoint& place, std::size_t count);

private:
    struct Sample {
        CDPoint place;
        double z;
    };

    struct Node {
        double SquaredDistance(const CDPoint& place) const;

        CDPoint low;  ///< the box around its samples
        CDPoint high;
        int begin;
        int end;
        int children = 0;  ///< the first of two; 0 in a leaf
        bool wasVisited = false;
    };

    void AddNode(int begin, int end);
    void Split(int node);
    void Search(int node);
    void Scan(const Node& node);

    std::vector<Sample> m_samples;
    std::vector<Node> m_nodes;

    // The search under way.
    CDPoint m_place;
    std::vector<Neighbour> m_found;  ///< ascending, and filled up with infinite distances
};

}  // namespace kavrel::internal
