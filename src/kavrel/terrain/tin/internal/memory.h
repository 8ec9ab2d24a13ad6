#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

// A large TIN lies far beyond the processor's caches, and an insertion spends more time waiting for
// memory and for the allocator than computing. These shorten the waits and change no result.

namespace kavrel::internal {

/// Starts to load what will be read soon, so that several waits overlap.
inline void Prefetch(const void* address) {
    __builtin_prefetch(address);
    asm volatile("");  // without an effect, GCC drops the calls of functions that only prefetch
}

void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;

/// Asks for huge pages under a large block, which spare an array that is read at random most of its
/// page faults and address translations.
template <class T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class Other>
    LargeAllocator(const LargeAllocator<Other>& /*other*/) {}
    bool operator==(const LargeAllocator&) const = default;

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) { FreeLarge(items, count * sizeof(T)); }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

/// Makes room for `count` more items, growing as push_back does.
template <class Vector>
void Grow(Vector& items, std::size_t count) {
    if (items.size() + count > items.capacity()) {
        items.reserve(std::max(2 * items.capacity(), items.size() + count));
    }
}

/// Replaces the content of a map by `count` entries, which must all be put, with keys that ascend
/// strictly. The shape of a tree depends only on the order of its keys, so the entries are built in
/// the nodes that are there. Refilling two maps in one loop overlaps their waits.
template <class Key, class Value>
class Refill {
public:
    Refill(std::map<Key, Value>& map, std::size_t count) : m_map(map) {
        while (map.size() > count) map.erase(std::prev(map.end()));
        m_next = map.begin();
    }

    void Put(Key key, const Value& value) {
        if (m_next != m_map.end()) {
            std::construct_at(&*m_next++, key, value);
        } else {
            m_map.emplace_hint(m_next, key, value);
        }
    }

private:
    std::map<Key, Value>& m_map;
    typename std::map<Key, Value>::iterator m_next;
};

}  // namespace kavrel::internal
