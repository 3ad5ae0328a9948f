#pragma once

#include "zarvo/core/memory.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

namespace zarvo {

/// A growable array of plain values, with an alignment of choice. It never gives memory back, so a
/// buffer that is refilled every block or frame soon stops allocating. Converts to `std::span`.
template <class T>
class Vec {
public:
    constexpr Vec() = default;

    /// The elements are uninitialised. An alignment of 1 asks for the C heap's own.
    explicit Vec(std::size_t length, std::size_t alignment = naturalAlignment,
                 SourceLocation where = SourceLocation::current())
        : alignment_(std::max(alignment, naturalAlignment)) {
        resize(length, where);
    }

    Vec(Vec&& other) noexcept { swap(other); }
    Vec& operator=(Vec&& other) noexcept {
        Vec(std::move(other)).swap(*this);
        return *this;
    }
    ~Vec() {
        static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes and never destroyed");
        alignedFree(data_, alignment_);
    }

    std::size_t size() const { return length_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return length_ == 0; }

    T* data() { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + length_; }
    const T* data() const { return data_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + length_; }

    T& operator[](std::size_t index) {
        assert(index < length_);
        return data_[index];
    }
    const T& operator[](std::size_t index) const {
        assert(index < length_);
        return data_[index];
    }
    T& back() { return (*this)[length_ - 1]; }

    void pushBack(T value, SourceLocation where = SourceLocation::current()) {
        makeRoomFor(length_ + 1, where);
        data_[length_++] = value;
    }

    /// `values` must not lie in this array.
    void append(std::span<const T> values, SourceLocation where = SourceLocation::current()) {
        makeRoomFor(length_ + values.size(), where);
        std::copy(values.begin(), values.end(), end());
        length_ += values.size();
    }

    T popBack() {
        const T last = back();
        --length_;
        return last;
    }

    /// Removes an element in constant time, at the price of the order.
    void removeAndReplaceByLast(std::size_t index) {
        (*this)[index] = back();
        --length_;
    }

    /// Keeps the elements that fit; new ones are uninitialised. Grows to exactly `length`.
    void resize(std::size_t length, SourceLocation where = SourceLocation::current()) {
        reserve(length, where);
        length_ = length;
    }

    /// Resizes, and sets every element.
    void assign(std::size_t length, T value, SourceLocation where = SourceLocation::current()) {
        resize(length, where);
        std::fill(begin(), end(), value);
    }

    void reserve(std::size_t capacity, SourceLocation where = SourceLocation::current()) {
        if (capacity <= capacity_)
            return;
        std::size_t bytes;
        // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer, whose size is meant
        if (__builtin_mul_overflow(capacity, sizeof(T), &bytes))
            onOutOfMemoryErrorNoGC(where);
        data_ = static_cast<T*>(alignedReallocImpl(data_, bytes, alignment_, where));
        capacity_ = capacity;
    }

    void clear() { length_ = 0; }

    void swap(Vec& other) noexcept {
        std::swap(length_, other.length_);
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(alignment_, other.alignment_);
    }

private:
    static constexpr std::size_t naturalAlignment = alignof(T) > alignof(std::max_align_t) ? alignof(T) : 1;
    static constexpr std::size_t smallArrayBytes = 4096;

    // Small arrays triple, so that they settle within a few pushes.
    void makeRoomFor(std::size_t n, SourceLocation where) {
        if (n > capacity_)
            // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer, whose size is meant
            reserve(n * sizeof(T) <= smallArrayBytes ? 3 * n : n + n / 2 + n / 8, where);
    }

    std::size_t length_ = 0;
    T* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t alignment_ = naturalAlignment;
};

/// All the work arrays of one owner in a single block.
///
///     memory_.layOut([&] {
///         left_ = memory_.array<double>(maxFrames);
///         bins_ = memory_.array<Complex>(size / 2 + 1, 16);
///     });
class MergedAllocation {
public:
    static constexpr std::size_t blockAlignment = 32;

    /// Calls `requestArrays` twice, to measure and then to assign, so it must ask for the same arrays
    /// both times and not touch them. They start out zeroed and last until the next `layOut`.
    template <class Requests>
    void layOut(Requests&& requestArrays, SourceLocation where = SourceLocation::current()) {
        startMeasuring();
        requestArrays();
        startAssigning(where);
        requestArrays();
    }

    /// `alignment` is at most `blockAlignment`. The span is empty while measuring.
    template <class T>
    std::span<T> array(std::size_t count, std::size_t alignment = alignof(T)) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::byte* start = take(count * sizeof(T), std::max(alignment, alignof(T)));
        return {reinterpret_cast<T*>(start), start ? count : 0};
    }

    std::size_t bytes() const { return block_.size(); }

private:
    void startMeasuring();
    void startAssigning(SourceLocation where);
    std::byte* take(std::size_t bytes, std::size_t alignment);

    Vec<std::byte> block_{0, blockAlignment};
    std::byte* base_ = nullptr;
    std::size_t cursor_ = 0;
};

} // namespace zarvo
