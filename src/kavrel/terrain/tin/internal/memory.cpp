#include "kavrel/terrain/tin/internal/memory.h"

#include <new>

#include <sys/mman.h>

namespace kavrel::internal {
namespace {

constexpr std::align_val_t kCacheLine{64};
constexpr std::size_t kHugePage = 2 << 20;

/// A large block fills at least half of its huge pages.
bool IsLarge(std::size_t bytes) {
    return bytes >= kHugePage / 2;
}

std::size_t WholePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

// A mapping of its own keeps the advice off the host's heap, and goes back to the system at once.
void* AllocateLarge(std::size_t bytes) {
    if (!IsLarge(bytes)) return operator new(bytes, kCacheLine);
    const std::size_t size = WholePages(bytes);
    std::size_t room = size + kHugePage;
    void* const mapping =
        mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();

    void* block = mapping;
    std::align(kHugePage, size, block, room);
    if (block != mapping) munmap(mapping, size + kHugePage - room);
    munmap(static_cast<char*>(block) + size, room - size);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);  // only advice, so its failure doesn't matter
#endif
    return block;
}

void FreeLarge(void* block, std::size_t bytes) noexcept {
    if (IsLarge(bytes)) {
        munmap(block, WholePages(bytes));
    } else {
        operator delete(block, kCacheLine);
    }
}

}  // namespace kavrel::internal
