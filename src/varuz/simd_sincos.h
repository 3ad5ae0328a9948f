#pragma once

#include "varuz/bins.h"

namespace varuz {

/// (cos x, sin x) in each lane, to single precision for |x| up to several thousand.
template <class F>
[[gnu::always_inline]] inline zarvo::ComplexOf<F> unitPhasor(F x) {
    using I = IntLanes<F>;
    using U = std::conditional_t<sizeof(F) == sizeof(f32x8), zarvo::u32x8, zarvo::u32x4>;
    constexpr float fourOverPi = 1.27323954473516f;
    constexpr unsigned signBit = 1u << 31;

    // The nearest even multiple of pi/4 is taken off in three pieces, the first two of them exact.
    const U sign = U(x) & signBit;
    const auto magnitude = F(U(x) ^ sign);
    const U octant = (U(zarvo::convertLanes<I>(magnitude * fourOverPi)) + 1) & ~1u;
    const F j = toFloat(I(octant));
    const F r = magnitude - j * 0.78515625f - j * 2.4187564849853515625e-4f - j * 3.77489497744594108e-8f;

    const F z = r * r;
    const F sine = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f - 1.9515295891e-4f * z));
    const F cosine =
        1 - z / 2 +
        z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + 2.443315711809948e-5f * z));

    const auto swapped = (octant & 2) != 0;
    const auto negatedInSecondHalf = [](F value, U eighths) { return U(value) ^ (eighths & 4) << 29; };
    return {F(negatedInSecondHalf(swapped ? sine : cosine, octant + 2)),
            F(negatedInSecondHalf(swapped ? cosine : sine, octant) ^ sign)};
}

} // namespace varuz
