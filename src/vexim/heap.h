#pragma once

// An image's header decides how much is allocated, so running out of memory is an ordinary failure
// here: these blocks come from the C heap and may be null.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace vexim {

struct FreeOnHeap {
    void operator()(void* block) const { std::free(block); }
};

template <class T>
using HeapArray = std::unique_ptr<T[], FreeOnHeap>;

/// Bytes on the C heap. After `release()` they are given back with `free`.
using HeapBlock = HeapArray<std::uint8_t>;

/// `count` uninitialised elements; null only when they cannot be had.
template <class T = std::uint8_t>
HeapArray<T> allocateArray(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    return HeapArray<T>(static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1)));
}

/// `count` elements with every byte zero; null only when they cannot be had.
template <class T = std::uint8_t>
HeapArray<T> allocateZeroed(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    return HeapArray<T>(static_cast<T*>(std::calloc(count ? count : 1, sizeof(T))));
}

} // namespace vexim
