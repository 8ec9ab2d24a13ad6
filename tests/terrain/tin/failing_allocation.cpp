/*
 * Replaces the global allocation functions, so that each form of new ends in Allocate, which
 * counts blocks and can refuse them, and each form of delete ends in std::free. The state is two
 * numbers: FailingAllocation sets the count at which refusals begin, and its destructor turns them
 * off. Under the thread sanitizer the replacements are left out and CanFailAllocations returns
 * false, so a test has to ask it before relying on a guard.
 */
#include "failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The thread sanitizer brings allocation functions of its own, which can't be replaced.
#if defined(__SANITIZE_THREAD__)
#define KAVREL_OWN_ALLOCATION 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KAVREL_OWN_ALLOCATION 0
#endif
#endif
#ifndef KAVREL_OWN_ALLOCATION
#define KAVREL_OWN_ALLOCATION 1
#endif

namespace kavrel::test {
namespace {

long g_count = 0;
// An absolute value of g_count, not a number still to go; a negative one turns refusals off.
long g_failAt = -1;  // none

#if KAVREL_OWN_ALLOCATION
void* Allocate(std::size_t bytes, std::size_t alignment) {
    // A refused allocation isn't counted, so g_count stays at the limit and later ones fail as
    // well. With 10 blocks counted and a guard of 2 the limit is 12: two more succeed and the
    // third throws.
    if (g_failAt >= 0 && g_count >= g_failAt) throw std::bad_alloc();
    ++g_count;
    // aligned_alloc wants a multiple of the alignment: 40 bytes aligned to 32 become 64.
    const std::size_t size = (bytes + alignment - 1) / alignment * alignment;
    // malloc may return null for zero bytes, but new has to return a block.
    void* block = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                         : std::aligned_alloc(alignment, size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}
#endif

}  // namespace

bool CanFailAllocations() {
    return KAVREL_OWN_ALLOCATION != 0;
}

long AllocationCount() {
    return g_count;
}

FailingAllocation::FailingAllocation(long count) {
    g_failAt = g_count + count;
}

// Also runs while std::bad_alloc unwinds, so a handler outside the guard's scope can allocate
// again.
FailingAllocation::~FailingAllocation() {
    g_failAt = -1;
}

}  // namespace kavrel::test

#if KAVREL_OWN_ALLOCATION

// Every form of the allocation functions, so that none of them comes from elsewhere.

void* operator new(std::size_t bytes) {
    return kavrel::test::Allocate(bytes, alignof(std::max_align_t));
}

void* operator new[](std::size_t bytes) {
    return kavrel::test::Allocate(bytes, alignof(std::max_align_t));
}

void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return kavrel::test::Allocate(bytes, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return kavrel::test::Allocate(bytes, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t bytes, const std::nothrow_t& /*tag*/) noexcept {
    // This form reports failure by null; an exception leaving a noexcept function would end the
    // program.
    try {
        return kavrel::test::Allocate(bytes, alignof(std::max_align_t));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return operator new(bytes, tag);
}

void* operator new(std::size_t bytes, std::align_val_t alignment,
                   const std::nothrow_t& /*tag*/) noexcept {
    try {
        return kavrel::test::Allocate(bytes, static_cast<std::size_t>(alignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, std::align_val_t alignment,
                     const std::nothrow_t& tag) noexcept {
    return operator new(bytes, alignment, tag);
}

void operator delete(void* block) noexcept {
    // free takes blocks of malloc and of aligned_alloc alike, so the forms below can ignore size
    // and alignment.
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*bytes*/, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t /*bytes*/,
                       std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t /*alignment*/,
                     const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::align_val_t /*alignment*/,
                       const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}

#endif
