#pragma once

#include <cstddef>
#include <vector>

#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// The places that a TIN's points have taken: a hash set of x and y rounded up to five decimals.
class PlaceSet {
public:
    /// False when the place of this finite point was taken already.
    bool Take(const CDPoint& point);

private:
    /// The slot that holds the place, or the free one where it belongs.
    CDPoint& Slot(const CDPoint& place);
    void Grow();

    std::vector<CDPoint> m_slots;  ///< a power of two of them; x is not a number in a free one
    std::size_t m_count = 0;
};

}  // namespace kavrel::internal
