#pragma once

#include <cstdint>

#include "kavrel/terrain/tin/internal/memory.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// The places that a TIN's points have taken: a hash set of x and y rounded up to five decimals.
class PlaceSet {
public:
    /// False when the place of this finite point was taken already.
    bool Take(const CDPoint& point);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;  ///< of the place, from 1; 0 in a free slot
    };

    /// Probes from the hash's own slot up to a free one, or one that matches.
    Slot& Probe(std::uint32_t hash, auto matches);
    void Grow();

    LargeVector<CDPoint> m_places;
    LargeVector<Slot> m_slots;
};

}  // namespace kavrel::internal
