#pragma once

#include "zarvo/core/lanes.h"

#include <bit>

namespace zarvo {

/// Rounds to single precision and widens again. Many of these roundings are part of the sound, and
/// GCC's vectoriser can fold a plain pair of casts away; it cannot see through the empty statement.
inline double roundToFloat(double value) {
    auto rounded = static_cast<float>(value);
    asm("" : "+x"(rounded));
    return rounded;
}

inline f64x4 roundToFloat(f64x4 lanes) {
    auto rounded = convertLanes<f32x4>(lanes);
    asm("" : "+x"(rounded));
    return convertLanes<f64x4>(rounded);
}

inline f64x2 roundToFloat(f64x2 lanes) {
    auto rounded = std::bit_cast<double>(convertLanes<f32x2>(lanes)); // Clang has no register for the pair
    asm("" : "+x"(rounded));
    return convertLanes<f64x2>(std::bit_cast<f32x2>(rounded));
}

} // namespace zarvo
