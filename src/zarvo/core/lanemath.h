#pragma once

// Logarithms and powers of four floats at once. None checks for infinities or NaN.

#include "zarvo/core/lanes.h"

#include <numbers>

namespace zarvo {

inline constexpr int floatMantissaBits = 23;
inline constexpr std::int32_t floatOneBits = 127 << floatMantissaBits;

/// Exact at powers of two, and straight lines in between. `x` is positive.
inline f32x4 roughLog2Lanes(f32x4 x) {
    return convertLanes<f32x4>(i32x4(x) - floatOneBits) * (1.0f / (1 << floatMantissaBits));
}

/// To single precision. `x` is positive and not denormal.
inline f32x4 log2Lanes(f32x4 x) {
    // The mantissa is centred on 1, where the series of artanh is at its best.
    const i32x4 exponent = (i32x4(x * std::numbers::sqrt2_v<float>) - floatOneBits) >> floatMantissaBits;
    const f32x4 mantissa = f32x4(u32x4(x) - (u32x4(exponent) << floatMantissaBits));
    const f32x4 z = (mantissa - 1) / (mantissa + 1);
    const f32x4 z2 = z * z;
    const f32x4 artanh = z * (1 + z2 * (1 / 3.0f + z2 * (1 / 5.0f + z2 * (1 / 7.0f))));
    return convertLanes<f32x4>(exponent) + artanh * (2 * std::numbers::log2e_v<float>);
}

/// To single precision. `x` is held to [-64, 64], so that the result stays far from the denormals.
inline f32x4 exp2Lanes(f32x4 x) {
    x = clampLanes(x, -64.0f, 64.0f);
    const i32x4 biasedExponent = convertLanes<i32x4>(x + 127.5f);
    const f32x4 t = (x - convertLanes<f32x4>(biasedExponent - 127)) * std::numbers::ln2_v<float>;
    const f32x4 tail = 1 / 24.0f + t * (1 / 120.0f + t * (1 / 720.0f));
    const f32x4 series = 1 + t * (1 + t * (1 / 2.0f + t * (1 / 6.0f + t * tail)));
    return series * f32x4(biasedExponent << floatMantissaBits);
}

inline f32x4 powLanes(f32x4 base, f32x4 exponent) {
    return exp2Lanes(exponent * log2Lanes(base));
}

} // namespace zarvo
