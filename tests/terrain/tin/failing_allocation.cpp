#include "failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kavrel::test {
namespace {

long g_count = 0;
long g_failAt = -1;  // none

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (g_failAt >= 0 && g_count >= g_failAt) throw std::bad_alloc();
    ++g_count;
    const std::size_t size = (bytes + alignment - 1) / alignment * alignment;
    void* block = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                         : std::aligned_alloc(alignment, size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

long AllocationCount() {
    return g_count;
}

FailingAllocation::FailingAllocation(long count) {
    g_failAt = g_count + count;
}

FailingAllocation::~FailingAllocation() {
    g_failAt = -1;
}

}  // namespace kavrel::test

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
