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

/// Spreads every bit over the word: round coordinates differ in their upper bits only.
std::uint64_t Mix(std::uint64_t bits) {
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 32)) * kGoldenRatio;
    return bits ^ (bits >> 32);
}

std::uint32_t Hash(const CDPoint& place) {
    // Adding 0.0 gives -0.0 the bits of 0.0.
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d + 0.0); };
    return static_cast<std::uint32_t>(Mix(Mix(bits(place.x)) + bits(place.y)));
}

}  // namespace

PlaceSet::Slot& PlaceSet::Probe(std::uint32_t hash, auto matches) {
    // Slots are in the order of the hashes, so growing reads and writes them in sequence.
    for (std::size_t i = hash * m_slots.size() >> 32;; i = (i + 1) & (m_slots.size() - 1)) {
        if (m_slots[i].number == 0 || matches(m_slots[i])) return m_slots[i];
    }
}

bool PlaceSet::Take(const CDPoint& point) {
    if (5 * m_places.size() >= 4 * m_slots.size()) Grow();
    const CDPoint place(RoundUp(point.x, kPlaceDecimals), RoundUp(point.y, kPlaceDecimals));
    const std::uint32_t hash = Hash(place);
    Slot& slot = Probe(hash, [&](const Slot& taken) {
        return taken.hash == hash && m_places[taken.number - 1] == place;
    });
    if (slot.number != 0) return false;
    m_places.push_back(place);
    slot = {hash, static_cast<std::uint32_t>(m_places.size())};
    return true;
}

void PlaceSet::Grow() {
    LargeVector<Slot> slots(std::max(2 * m_slots.size(), kFirstSlotCount));
    for (const Slot& slot : std::exchange(m_slots, std::move(slots))) {
        if (slot.number != 0) Probe(slot.hash, [](const Slot&) { return false; }) = slot;
    }
}

}  // namespace kavrel::internal
