#include "kavrel/terrain/tin/internal/place_set.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

/// A hundredth of a millimetre for a terrain in metres.
constexpr int kPlaceDecimals = 5;
constexpr std::size_t kFirstSlotCount = 16;

bool IsFree(const CDPoint& slot) {
    return std::isnan(slot.x);
}

/// Spreads every bit over the word: round coordinates differ in their upper bits only.
std::uint64_t Mix(std::uint64_t bits) {
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 32)) * kGoldenRatio;
    return bits ^ (bits >> 32);
}

std::uint64_t Hash(const CDPoint& place) {
    // Adding 0.0 gives -0.0 the bits of 0.0.
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d + 0.0); };
    return Mix(Mix(bits(place.x)) + bits(place.y));
}

}  // namespace

bool PlaceSet::Take(const CDPoint& point) {
    if (2 * m_count >= m_slots.size()) Grow();
    const CDPoint place(RoundUp(point.x, kPlaceDecimals), RoundUp(point.y, kPlaceDecimals));
    CDPoint& slot = Slot(place);
    if (!IsFree(slot)) return false;
    slot = place;
    ++m_count;
    return true;
}

CDPoint& PlaceSet::Slot(const CDPoint& place) {
    for (std::uint64_t i = Hash(place);; ++i) {
        CDPoint& slot = m_slots[i & (m_slots.size() - 1)];
        if (IsFree(slot) || slot == place) return slot;
    }
}

void PlaceSet::Grow() {
    std::vector<CDPoint> slots(std::max(2 * m_slots.size(), kFirstSlotCount), CDPoint(NAN, NAN));
    for (const CDPoint& place : std::exchange(m_slots, std::move(slots))) {
        if (!IsFree(place)) Slot(place) = place;
    }
}

}  // namespace kavrel::internal
