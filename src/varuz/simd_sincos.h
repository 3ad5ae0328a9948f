#pragma once

#include "varuz/bins.h"

namespace varuz {

/// (cos x, sin x) in each lane, to single precision for |x| up to several thousand.
inline Complex4 unitPhasor(f32x4 x) {
    using zarvo::u32x4;
    constexpr float fourOverPi = 1.27323954473516f;
    constexpr unsigned signBit = 1u << 31;

    // The nearest even multiple of pi/4 is taken off in three pieces, the first two of them exact.
    const u32x4 sign = u32x4(x) & signBit;
    const auto magnitude = f32x4(u32x4(x) ^ sign);
    const u32x4 octant = (u32x4(zarvo::convertLanes<i32x4>(magnitude * fourOverPi)) + 1) & ~1u;
    const f32x4 j = toFloat(i32x4(octant));
    const f32x4 r = magnitude - j * 0.78515625f - j * 2.4187564849853515625e-4f - j * 3.77489497744594108e-8f;

    const f32x4 z = r * r;
    const f32x4 sine = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f - 1.9515295891e-4f * z));
    const f32x4 cosine =
        1 - z / 2 +
        z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + 2.443315711809948e-5f * z));

    const auto swapped = (octant & 2) != 0;
    const auto negatedInSecondHalf = [](f32x4 value, u32x4 eighths) {
        return u32x4(value) ^ (eighths & 4) << 29;
    };
    return {f32x4(negatedInSecondHalf(swapped ? sine : cosine, octant + 2)),
            f32x4(negatedInSecondHalf(swapped ? cosine : sine, octant) ^ sign)};
}

} // namespace varuz
