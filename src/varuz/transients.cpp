#include "varuz/transients.h"

#include "varuz/approximations.h"
#include "varuz/portablemath.h"
#include "varuz/spectrum.h"

#include <cmath>
#include <numbers>

namespace varuz {
namespace {

constexpr float lastBinCost = 0.405f;
constexpr float faintestPower = 1e-27f;

// The cost is a quartic well around the window's peak, with its own width on either side.
constexpr float costSteepness = 18.832676f;
constexpr float costDepth = 0.32501656f;
constexpr float widthAfterPeak = 0.011932f;

float widthBeforePeak(int span, int analysisLength) {
    return static_cast<float>(span) / static_cast<float>(analysisLength) * 0.00145068f - 0.01094604f;
}

} // namespace

void computeCOGCost(std::span<float> cost, int fftSize, int span, int analysisLength,
                    std::span<const Complex> spectrum, std::span<Complex> scratch) {
    // The slope of the phase across a bin is its group delay.
    const int inner = std::max(binCount(cost) - 2, 0);
    for (int k = 0; k < inner; k += binsPerStep) {
        const Complex4 below = load(spectrum, k), above = load(spectrum, k + 2);
        const f32x4 power = norm(below);
        const auto audible = power > faintestPower;
        store(scratch, k,
              Complex4{audible ? dot(above, below) / power : 1, audible ? cross(above, below) / power : 0});
    }
    computeComplexArg_simd(scratch.first(inner), cost.subspan(1, inner));

    constexpr long double pi = std::numbers::pi_v<long double>;
    const auto timePerRadian = static_cast<float>(-fftSize / (4 * pi * pi * analysisLength));
    const float widthBefore = widthBeforePeak(span, analysisLength);
    for (int k = 0; k < binCount(cost); k += binsPerStep) {
        const f32x4 time = load(cost, k) * timePerRadian;
        const f32x4 x = time / (time >= 0 ? zarvo::splat<f32x4>(widthAfterPeak) : widthBefore);
        store(cost, k, costSteepness * ((x * x) * (x * x)) - costDepth);
    }
    cost.front() = 0;
    store(cost, binCount(cost) - 1, zarvo::splat<f32x4>(lastBinCost)); // and beyond, for interpolation
}

void interpolateCost(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset) {
    const std::span<const float> nextCost(cost.data() + 1, cost.size());
    for (int i = 0; i < binCount(out); i += binsPerStep) {
        const f32x4 source = binNumbers(i) - load(binOffset, i);
        const f32x4 fraction = source - truncated(source);
        const i32x4 k = binAt(source, binCount(cost) - 1);
        store(out, i, (1 - fraction) * gather(cost, k) + fraction * gather(nextCost, k));
    }
}

} // namespace varuz
