#pragma once

// What the per-bin loops share. They work on four bins at a time, so the arrays they touch are padded
// and what a loop leaves beyond the last bin means nothing.

#include "zarvo/core/vec.h"
#include "zarvo/fft/complex.h"

#include <span>
#include <type_traits>

namespace varuz {

using zarvo::Complex;
using zarvo::Complex4;
using zarvo::f32x4;
using zarvo::f32x8;
using zarvo::i32x4;
using zarvo::i32x8;

/// Eight bins at once, for kernels that `zarvo::runWide` runs.
using Complex8 = zarvo::ComplexOf<f32x8>;

/// The integer lanes that go with the float lanes `F`.
template <class F>
using IntLanes = decltype(F{} < F{});

/// The float lanes that go with the integer lanes `I`.
template <class I>
using FloatLanes = std::conditional_t<sizeof(I) == sizeof(f32x8), f32x8, f32x4>;

inline constexpr int maxChannels = 2;
inline constexpr int maxVoices = 16;
inline constexpr int maxBuses = 16;

inline constexpr int binsPerStep = zarvo::laneCount<f32x4>;
inline constexpr int binsPerWideStep = zarvo::laneCount<f32x8>;

/// Added to squared magnitudes, so that silence has a level too.
inline constexpr float powerFloor = 1e-14f;

/// Requests an array of `numBins`. Its storage runs on, zeroed, for a wide step and a neighbour.
template <class T>
std::span<T> binArray(zarvo::MergedAllocation& memory, int numBins) {
    const std::span<T> padded = memory.array<T>(numBins + binsPerWideStep + binsPerStep, sizeof(f32x4));
    return padded.first(std::min<std::size_t>(numBins, padded.size()));
}

inline int binCount(std::span<const float> bins) {
    return static_cast<int>(bins.size());
}

inline int binCount(std::span<const Complex> bins) {
    return static_cast<int>(bins.size());
}

template <class F = f32x4>
[[gnu::always_inline]] inline F load(std::span<const float> bins, int first) {
    return zarvo::loadLanes<F>(bins.data() + first);
}

/// Consecutive bins, one to a lane.
template <class F = f32x4>
[[gnu::always_inline]] inline zarvo::ComplexOf<F> load(std::span<const Complex> bins, int first) {
    constexpr int half = zarvo::laneCount<F> / 2;
    const auto low = zarvo::loadLanes<F>(bins.data() + first),
               high = zarvo::loadLanes<F>(bins.data() + first + half);
    return {zarvo::evenLanes(low, high), zarvo::oddLanes(low, high)};
}

template <class F>
[[gnu::always_inline]] inline void store(std::span<float> bins, int first, F values) {
    zarvo::storeLanes(bins.data() + first, values);
}

template <class F>
[[gnu::always_inline]] inline void store(std::span<Complex> bins, int first, zarvo::ComplexOf<F> values) {
    constexpr int half = zarvo::laneCount<F> / 2;
    zarvo::storeLanes(bins.data() + first, zarvo::interleaveLow(values.re, values.im));
    zarvo::storeLanes(bins.data() + first + half, zarvo::interleaveHigh(values.re, values.im));
}

template <class I>
[[gnu::always_inline]] inline auto gather(std::span<const float> bins, I index) {
    const float* data = bins.data();
    return [&]<std::size_t... lane>(std::index_sequence<lane...>) {
        return FloatLanes<I>{data[index[lane]]...};
    }
    (std::make_index_sequence<zarvo::laneCount<I>>{});
}

template <class I>
[[gnu::always_inline]] inline auto toFloat(I values) {
    return zarvo::convertLanes<FloatLanes<I>>(values);
}

/// The numbers of a step of bins.
template <class F = f32x4>
[[gnu::always_inline]] inline F binNumbers(int first) {
    return [&]<int... lane>(std::integer_sequence<int, lane...>) {
        return toFloat(first + IntLanes<F>{lane...});
    }
    (std::make_integer_sequence<int, zarvo::laneCount<F>>{});
}

/// Rounds towards zero.
template <class F>
[[gnu::always_inline]] inline F truncated(F values) {
    return toFloat(zarvo::convertLanes<IntLanes<F>>(values));
}

/// The bin at or below each position, within 0 .. last whatever the position.
template <class F>
[[gnu::always_inline]] inline IntLanes<F> binAt(F position, int last) {
    return zarvo::convertLanes<IntLanes<F>>(zarvo::clampLanes(position, 0, static_cast<float>(last)));
}

/// Calls `kernel.template operator()<F>(first)` for steps of bins from `begin` to `end`: eight bins
/// at a time (F = f32x8), and four (F = f32x4) for the rest, so that no step reaches further than
/// steps of four would. Run it within `zarvo::runWide`.
template <class Kernel>
[[gnu::always_inline]] inline void forEachStep(int begin, int end, Kernel&& kernel) {
    int first = begin;
    for (; first + binsPerWideStep <= end; first += binsPerWideStep)
        kernel.template operator()<f32x8>(first);
    for (; first < end; first += binsPerStep)
        kernel.template operator()<f32x4>(first);
}

} // namespace varuz
