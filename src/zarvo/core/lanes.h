#pragma once

// The lane types that all vector code is written in. They take the ordinary arithmetic, comparison
// and conditional operators, a scalar operand stands for all lanes, and `v[i]` is one lane. The
// 32-byte types become two SSE2 registers, or one register in a function compiled for AVX2.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include <emmintrin.h>

namespace zarvo {

using f32x2 = float __attribute__((vector_size(8)));
using f32x4 = float __attribute__((vector_size(16)));
using f64x2 = double __attribute__((vector_size(16)));
using f64x4 = double __attribute__((vector_size(32)));
using u8x16 = std::uint8_t __attribute__((vector_size(16)));
using i16x8 = std::int16_t __attribute__((vector_size(16)));
using u16x8 = std::uint16_t __attribute__((vector_size(16)));
using i32x4 = std::int32_t __attribute__((vector_size(16)));
using u32x4 = std::uint32_t __attribute__((vector_size(16)));
using i64x2 = std::int64_t __attribute__((vector_size(16)));

template <class V>
using LaneOf = std::remove_cvref_t<decltype(std::declval<V>()[0])>;

template <class V>
inline constexpr int laneCount = sizeof(V) / sizeof(LaneOf<V>);

/// Reads lanes from memory of any alignment.
template <class V>
[[gnu::always_inline]] inline V loadLanes(const void* source) {
    V lanes;
    std::memcpy(&lanes, source, sizeof lanes);
    return lanes;
}

template <class V>
[[gnu::always_inline]] inline void storeLanes(void* destination, V lanes) {
    std::memcpy(destination, &lanes, sizeof lanes);
}

template <class V>
[[gnu::always_inline]] inline V splat(LaneOf<V> value) {
    return value - V{};
}

/// Converts lane by lane, as a cast of each would.
template <class To, class From>
[[gnu::always_inline]] inline To convertLanes(From lanes) {
    return __builtin_convertvector(lanes, To);
}

template <class V>
[[gnu::always_inline]] inline V minLanes(V a, V b) {
    return a < b ? a : b;
}

template <class V>
[[gnu::always_inline]] inline V maxLanes(V a, V b) {
    return a > b ? a : b;
}

inline f32x4 sqrtLanes(f32x4 lanes) {
    return _mm_sqrt_ps(lanes);
}

inline f64x2 sqrtLanes(f64x2 lanes) {
    return _mm_sqrt_pd(lanes);
}

} // namespace zarvo
