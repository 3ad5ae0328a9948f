#pragma once

// What the per-bin loops share. They work on four bins at a time, so the arrays they touch are padded
// and what a loop leaves beyond the last bin means nothing.

#include "zarvo/core/vec.h"
#include "zarvo/fft/complex.h"

#include <span>

namespace varuz {

using zarvo::Complex;
using zarvo::Complex4;
using zarvo::f32x4;
using zarvo::i32x4;

inline constexpr int maxChannels = 2;
inline constexpr int maxVoices = 16;
inline constexpr int maxBuses = 16;

inline constexpr int binsPerStep = zarvo::laneCount<f32x4>;

/// Added to squared magnitudes, so that silence has a level too.
inline constexpr float powerFloor = 1e-14f;

/// Requests an array of `numBins`. Its storage runs on, zeroed, for a step and a neighbour.
template <class T>
std::span<T> binArray(zarvo::MergedAllocation& memory, int numBins) {
    const std::span<T> padded = memory.array<T>(numBins + 2 * binsPerStep, sizeof(f32x4));
    return padded.first(std::min<std::size_t>(numBins, padded.size()));
}

inline int binCount(std::span<const float> bins) {
    return static_cast<int>(bins.size());
}

inline int binCount(std::span<const Complex> bins) {
    return static_cast<int>(bins.size());
}

inline f32x4 load(std::span<const float> bins, int first) {
    return zarvo::loadLanes<f32x4>(bins.data() + first);
}

inline Complex4 load(std::span<const Complex> bins, int first) {
    return zarvo::loadComplex(bins.data() + first);
}

inline void store(std::span<float> bins, int first, f32x4 values) {
    zarvo::storeLanes(bins.data() + first, values);
}

inline void store(std::span<Complex> bins, int first, Complex4 values) {
    zarvo::storeComplex(bins.data() + first, values);
}

inline f32x4 gather(std::span<const float> bins, i32x4 index) {
    const float* data = bins.data();
    return f32x4{data[index[0]], data[index[1]], data[index[2]], data[index[3]]};
}

inline f32x4 toFloat(i32x4 values) {
    return zarvo::convertLanes<f32x4>(values);
}

/// The numbers of four bins.
inline f32x4 binNumbers(int first) {
    return toFloat(first + i32x4{0, 1, 2, 3});
}

/// Rounds towards zero.
inline f32x4 truncated(f32x4 values) {
    return toFloat(zarvo::convertLanes<i32x4>(values));
}

/// The bin at or below each position, within 0 .. last whatever the position.
inline i32x4 binAt(f32x4 position, int last) {
    return zarvo::convertLanes<i32x4>(zarvo::clampLanes(position, 0, static_cast<float>(last)));
}

} // namespace varuz
