#pragma once

namespace kavrel::internal {

/// Vertex i of a closed polygon that isn't empty, with i counted round it in either direction.
template <class Array>
const auto& RingAt(const Array& ring, long i) {
    const long rest = i % ring.GetSize();
    return ring[rest < 0 ? rest + ring.GetSize() : rest];
}

/// The edge that leaves vertex i.
template <class Array>
auto RingEdge(const Array& ring, long i) {
    return RingAt(ring, i + 1) - RingAt(ring, i);
}

}  // namespace kavrel::internal
