#pragma once

#include <utility>

namespace kavrel::internal {

/// Brings the zig-zag vertices of a strip into the order of its outline: 0, 2, 4, 5, 3, 1 for an
/// even count, and 0, 1, 3, 5, 6, 4, 2 for an odd one.
template <class Array>
void StripToOutline(Array& vertices) {
    const int count = vertices.GetSize();
    if (count < 3) return;
    Array outline{vertices[0]};
    for (int i = 2 - count % 2; i < count; i += 2) outline.Add(vertices[i]);
    for (int i = count - 1; i > 0; i -= 2) outline.Add(vertices[i]);
    vertices = std::move(outline);
}

}  // namespace kavrel::internal
