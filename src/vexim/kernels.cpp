/*
 * Computes resampling weights from closed formulas and wraps them as `ResizeKernel` values. The
 * curves expect a distance that is not negative, so the wrapper takes the absolute value first; it
 * ignores `scale` and reports a fixed support. Filters without a formula here are passed on to
 * stb's set.
 */
#include "vexim/kernels.h"

#include "vexim/internals/stb_resizer.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vexim {
namespace {

// The count is doubled so that an integer can express half lobes: 5 means 2.5.
template <int twiceLobes>
float lanczos(float distance) {
    constexpr float lobes = twiceLobes / 2.0f;
    // The formula below would divide 0 by 0 here; its limit is 1.
    if (distance <= std::numeric_limits<float>::min())
        return 1;
    if (distance >= lobes)
        return 0;
    const float t = distance * std::numbers::pi_v<float>;
    // With 2 lobes at distance 0.5, t is about 1.571, the sines are 0.707 and 1, and the weight is
    // 1.414 / 2.467, about 0.573.
    return std::sin(t / lobes) * (std::sin(t) * lobes) / (t * t);
}

// The two pieces meet at 0.5, where both give 0.5, and the curve reaches 0 at 1.5.
float magic2013(float distance) {
    const double u = distance;
    if (u < 0.5)
        return float(0.75 - u * u);
    return u < 1.5 ? float(0.5 * (u - 1.5) * (u - 1.5)) : 0;
}

float magicSharp2013(float distance) {
    const double u = distance;
    if (u < 0.5)
        return float(1.0625 - 1.75 * u * u);
    // Joins its neighbours at 0.625 and -0.125. Weights between 1 and 2.5 are negative, which is
    // what sharpens.
    if (u < 1.5)
        return float((4 * u * u - 11 * u + 7) / 4);
    return u < 2.5 ? float(-0.125 * (u - 2.5) * (u - 2.5)) : 0;
}

float magicHalfSharp2013(float distance) {
    return magicSharp2013(distance) * 0.86f + magic2013(distance) * 0.14f;
}

float magicSharp2021(float u) {
    const float squared = u * u;
    if (u < 0.5f)
        return 577.0f / 576 - 239.0f / 144 * squared;
    if (u < 1.5f)
        return (140 * squared - 379 * u + 239) / 144;
    if (u < 2.5f)
        return (24 * squared - 113 * u + 130) / -144;
    if (u < 3.5f)
        return (4 * squared - 27 * u + 45) / 144;
    return u < 4.5f ? (4 * squared - 36 * u + 81) / -1152 : 0;
}

// The support is a whole number and may exceed the curve's reach, as 3 does for 2.5 lobes; the
// weights out there are simply 0.
template <float (*weightAt)(float distance), int support>
constexpr ResizeKernel symmetric = {[](float distance, float, void*) { return weightAt(std::abs(distance)); },
                                    [](float, void*) { return float(support); }};

constexpr ResizeKernel nearest = {[](float, float, void*) { return 1.0f; },
                                  [](float, void*) { return 0.5f; }};

} // namespace

ResizeKernel kernelOf(ResizeFilter filter) {
    switch (filter) {
    case ResizeFilter::lanczos2: return symmetric<lanczos<4>, 2>;
    case ResizeFilter::lanczos2_5: return symmetric<lanczos<5>, 3>;
    case ResizeFilter::lanczos3: return symmetric<lanczos<6>, 3>;
    case ResizeFilter::lanczos4: return symmetric<lanczos<8>, 4>;
    case ResizeFilter::mk2013: return symmetric<magic2013, 3>;
    case ResizeFilter::mks2013_hs: return symmetric<magicHalfSharp2013, 3>;
    case ResizeFilter::mks2013: return symmetric<magicSharp2013, 3>;
    case ResizeFilter::mks2021: return symmetric<magicSharp2021, 5>;
    case ResizeFilter::point: return nearest;
    // `automatic` and `custom` also end up here and get null functions, so they must be resolved
    // before the call.
    default: return stbKernel(filter);
    }
}

} // namespace vexim
