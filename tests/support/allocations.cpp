#include "support/allocations.h"

#include <atomic>

namespace {

constinit std::atomic<std::size_t> allocations{0};
constinit std::atomic<std::ptrdiff_t> allocationsBeforeRefusal{-1};

/// Counts an allocation, and tells whether it is the one to refuse.
[[maybe_unused]] bool refuses() {
    ++allocations;
    return allocationsBeforeRefusal.load(std::memory_order_relaxed) >= 0 &&
           allocationsBeforeRefusal.fetch_sub(1) == 0;
}

} // namespace

// A sanitizer owns the allocator and reports to a hook. Without one, these definitions take the C
// library's place for the whole process, `operator new` and loaded plug-ins included.
extern "C" {
#pragma GCC visibility push(default)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

#else

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    return refuses() ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    return refuses() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    return refuses() ? nullptr : __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return refuses() ? nullptr : __libc_memalign(alignment, size);
}

#endif
#pragma GCC visibility pop
}

namespace support {

AllocationCounter::AllocationCounter() : atStart_(allocations) {}

std::size_t AllocationCounter::count() const {
    return allocations - atStart_;
}

bool canRefuseAllocations() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

void refuseAllocation(std::size_t n) {
    allocationsBeforeRefusal = std::ptrdiff_t(n);
}

} // namespace support
