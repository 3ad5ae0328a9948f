#pragma once

// Allocation on the C heap. Nothing here returns null: without memory the process ends.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace zarvo {

/// The one reaction to exhausted memory: names the allocation that failed and ends the process.
[[noreturn]] void onOutOfMemoryErrorNoGC(const char* file = __builtin_FILE(), int line = __builtin_LINE());

/// Like `realloc`, for a block whose address is a multiple of `alignment` (a power of two, the same
/// throughout the block's life). An aligned block moves only to grow or to shrink to a quarter.
[[nodiscard]] void* alignedReallocImpl(void* block, std::size_t size, std::size_t alignment);

/// Frees a block from `alignedReallocImpl`; null is fine.
void alignedFree(void* block, std::size_t alignment);

/// Destroys and frees an object made by `mallocNew`, also through a pointer to one of its bases.
struct DestroyFree {
    template <class T>
    void operator()(T* object) const {
        void* block = object;
        if constexpr (std::is_polymorphic_v<T>)
            block = dynamic_cast<void*>(object);
        std::destroy_at(object);
        alignedFree(block, alignof(std::max_align_t));
    }
};

template <class T>
using Owned = std::unique_ptr<T, DestroyFree>;

template <class T, class... Arguments>
[[nodiscard]] Owned<T> mallocNew(Arguments&&... arguments) {
    void* block = alignedReallocImpl(nullptr, sizeof(T), std::max(alignof(T), alignof(std::max_align_t)));
    return Owned<T>(new (block) T(std::forward<Arguments>(arguments)...));
}

} // namespace zarvo
