#pragma once

// The lane types that all vector code is written in. They take the ordinary arithmetic, comparison
// and conditional operators, a scalar operand stands for all lanes, and `v[i]` is one lane. The
// 32-byte types become two SSE2 registers, or one register in a function compiled for AVX2.

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include <emmintrin.h>

namespace zarvo {

using f32x2 = float __attribute__((vector_size(8)));
using f32x4 = float __attribute__((vector_size(16)));
using f32x8 = float __attribute__((vector_size(32)));
using f64x2 = double __attribute__((vector_size(16)));
using f64x4 = double __attribute__((vector_size(32)));
using u8x16 = std::uint8_t __attribute__((vector_size(16)));
using i16x8 = std::int16_t __attribute__((vector_size(16)));
using u16x8 = std::uint16_t __attribute__((vector_size(16)));
using i32x2 = std::int32_t __attribute__((vector_size(8)));
using i32x4 = std::int32_t __attribute__((vector_size(16)));
using u32x4 = std::uint32_t __attribute__((vector_size(16)));
using i32x8 = std::int32_t __attribute__((vector_size(32)));
using u32x8 = std::uint32_t __attribute__((vector_size(32)));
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

// The same results in one instruction, which GCC does not find when an operand is a constant.
inline f32x4 minLanes(f32x4 a, f32x4 b) {
    return _mm_min_ps(a, b);
}

inline f32x4 maxLanes(f32x4 a, f32x4 b) {
    return _mm_max_ps(a, b);
}

template <class V>
[[gnu::always_inline]] inline V clampLanes(V lanes, LaneOf<V> low, LaneOf<V> high) {
    return minLanes(maxLanes(lanes, splat<V>(low)), splat<V>(high));
}

inline f32x4 sqrtLanes(f32x4 lanes) {
    return _mm_sqrt_ps(lanes);
}

inline f64x2 sqrtLanes(f64x2 lanes) {
    return _mm_sqrt_pd(lanes);
}

[[gnu::always_inline]] inline f64x2 lowHalf(f64x4 lanes) {
    return __builtin_shufflevector(lanes, lanes, 0, 1);
}

[[gnu::always_inline]] inline f64x2 highHalf(f64x4 lanes) {
    return __builtin_shufflevector(lanes, lanes, 2, 3);
}

[[gnu::always_inline]] inline f64x4 joinHalves(f64x2 low, f64x2 high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

[[gnu::always_inline]] inline f32x4 lowHalf(f32x8 lanes) {
    return __builtin_shufflevector(lanes, lanes, 0, 1, 2, 3);
}

[[gnu::always_inline]] inline f32x4 highHalf(f32x8 lanes) {
    return __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7);
}

[[gnu::always_inline]] inline f32x8 joinHalves(f32x4 low, f32x4 high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

[[gnu::always_inline]] inline f64x4 sqrtLanes(f64x4 lanes) {
    return joinHalves(sqrtLanes(lowHalf(lanes)), sqrtLanes(highHalf(lanes)));
}

[[gnu::always_inline]] inline f64x4 magnitudes(f64x4 lanes) {
    using Bits = std::int64_t __attribute__((vector_size(32)));
    return f64x4(Bits(lanes) & INT64_MAX);
}

[[gnu::always_inline]] inline bool anyLaneAbove(f64x4 lanes, double limit) {
    return _mm_movemask_pd(f64x2(_mm_max_pd(lowHalf(lanes), highHalf(lanes)) > limit)) != 0;
}

/// The upper 16 bits of each product.
inline u16x8 multiplyHigh(u16x8 a, u16x8 b) {
    return u16x8(_mm_mulhi_epu16(__m128i(a), __m128i(b)));
}

/// Lane i is a[2i] * b[2i] + a[2i + 1] * b[2i + 1], in 32 bits.
inline i32x4 multiplyAddPairs(i16x8 a, i16x8 b) {
    return i32x4(_mm_madd_epi16(__m128i(a), __m128i(b)));
}

inline u8x16 addSaturating(u8x16 a, u8x16 b) {
    return u8x16(_mm_adds_epu8(__m128i(a), __m128i(b)));
}

inline u8x16 subtractSaturating(u8x16 a, u8x16 b) {
    return u8x16(_mm_subs_epu8(__m128i(a), __m128i(b)));
}

/// Alternates the lanes of the lower halves: a[0], b[0], a[1], b[1] and so on.
template <class V>
[[gnu::always_inline]] inline V interleaveLow(V a, V b) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(a, b, (i / 2 + i % 2 * laneCount<V>)...);
    }
    (std::make_index_sequence<laneCount<V>>{});
}

/// Alternates the lanes of the upper halves.
template <class V>
[[gnu::always_inline]] inline V interleaveHigh(V a, V b) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(a, b, ((laneCount<V> + i) / 2 + i % 2 * laneCount<V>)...);
    }
    (std::make_index_sequence<laneCount<V>>{});
}

/// Every other lane of `a` and then of `b`, starting with the first.
template <class V>
[[gnu::always_inline]] inline V evenLanes(V a, V b) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(a, b, (2 * i)...);
    }
    (std::make_index_sequence<laneCount<V>>{});
}

/// Every other lane of `a` and then of `b`, starting with the second.
template <class V>
[[gnu::always_inline]] inline V oddLanes(V a, V b) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(a, b, (2 * i + 1)...);
    }
    (std::make_index_sequence<laneCount<V>>{});
}

/// The lanes in the opposite order.
template <class V>
[[gnu::always_inline]] inline V reverseLanes(V lanes) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(lanes, lanes, (laneCount<V> - 1 - i)...);
    }
    (std::make_index_sequence<laneCount<V>>{});
}

/// Picks lanes by number; those of `b` follow those of `a`.
template <int... picks, class V>
[[gnu::always_inline]] inline V shuffleLanes(V a, V b) {
    return __builtin_shufflevector(a, b, picks...);
}

/// The columns of the matrix with these rows.
[[gnu::always_inline]] inline std::array<f32x4, 4> transposeLanes(f32x4 a, f32x4 b, f32x4 c, f32x4 d) {
    const f32x4 lowAB = interleaveLow(a, b), highAB = interleaveHigh(a, b);
    const f32x4 lowCD = interleaveLow(c, d), highCD = interleaveHigh(c, d);
    return {shuffleLanes<0, 1, 4, 5>(lowAB, lowCD), shuffleLanes<2, 3, 6, 7>(lowAB, lowCD),
            shuffleLanes<0, 1, 4, 5>(highAB, highCD), shuffleLanes<2, 3, 6, 7>(highAB, highCD)};
}

/// The first eight bytes, each in a lane of 16 bits.
inline u16x8 widenLow(u8x16 bytes) {
    return u16x8(interleaveLow(bytes, u8x16{}));
}

/// The last eight bytes, each in a lane of 16 bits.
inline u16x8 widenHigh(u8x16 bytes) {
    return u16x8(interleaveHigh(bytes, u8x16{}));
}

/// The lanes of `low` and then of `high`, each clamped to 0..255.
inline u8x16 narrowSaturating(i16x8 low, i16x8 high) {
    return u8x16(_mm_packus_epi16(__m128i(low), __m128i(high)));
}

/// The lanes of `low` and then of `high`, each clamped to -32768..32767.
inline i16x8 narrowSaturating(i32x4 low, i32x4 high) {
    return i16x8(_mm_packs_epi32(__m128i(low), __m128i(high)));
}

/// Bit i is set where lane i of a comparison holds.
inline unsigned laneBits(i32x4 mask) {
    return unsigned(_mm_movemask_ps(__m128(mask)));
}

/// The largest lane, in all lanes.
inline f32x4 largestLane(f32x4 lanes) {
    const f32x4 pairs = maxLanes(lanes, shuffleLanes<1, 0, 3, 2>(lanes, lanes));
    return maxLanes(pairs, shuffleLanes<2, 3, 0, 1>(pairs, pairs));
}

/// True when any bit of the 16 bytes is set.
template <class V>
[[gnu::always_inline]] inline bool anyLane(V lanes) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(__m128i(lanes), __m128i{})) != 0xFFFF;
}

/// True when any bit of the 32 bytes is set.
[[gnu::always_inline]] inline bool anyLane(i32x8 lanes) {
    return anyLane(i32x4(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3) |
                         __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7)));
}

} // namespace zarvo
