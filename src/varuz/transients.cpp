/*
 * Turns the phase slope of a spectrum into a cost per bin for how far the energy lies from the
 * window's peak, then reads that cost at shifted positions. `computeCOGCost` comes first: it puts
 * ratios of bins in `scratch`, their phases in `cost`, and overwrites those in place.
 * `interpolateCost` relies on the padding it leaves behind the last bin.
 */
#include "varuz/transients.h"

#include "varuz/approximations.h"
#include "varuz/portablemath.h"
#include "varuz/spectrum.h"
#include "zarvo/core/widelanes.h"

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

// Negative for small ratios, about -0.0095 when `span` equals `analysisLength`. The sign drops
// out, since the quotient is only used to its fourth power.
float widthBeforePeak(int span, int analysisLength) {
    return static_cast<float>(span) / static_cast<float>(analysisLength) * 0.00145068f - 0.01094604f;
}

} // namespace

void computeCOGCost(std::span<float> cost, int fftSize, int span, int analysisLength,
                    std::span<const Complex> spectrum, std::span<Complex> scratch) {
    // The slope of the phase across a bin is its group delay.
    const int inner = std::max(binCount(cost) - 2, 0);
    zarvo::runWide([&] {
        forEachStep(0, inner, [&]<class F>(int k) {
            const zarvo::ComplexOf<F> below = load<F>(spectrum, k), above = load<F>(spectrum, k + 2);
            const F power = norm(below);
            // A faint bin gets 1 + 0i, hence phase 0, instead of a division by almost nothing.
            const auto audible = power > faintestPower;
            store(scratch, k,
                  zarvo::ComplexOf<F>{audible ? dot(above, below) / power : 1,
                                      audible ? cross(above, below) / power : 0});
        });
    });
    computeComplexArg_simd(scratch.first(inner), cost.subspan(1, inner));

    constexpr long double pi = std::numbers::pi_v<long double>;
    // The bins compared lie two apart, so a shift of n samples turns the phase by 4 pi n /
    // fftSize.
    const auto timePerRadian = static_cast<float>(-fftSize / (4 * pi * pi * analysisLength));
    const float widthBefore = widthBeforePeak(span, analysisLength);
    zarvo::runWide([&] {
        forEachStep(0, binCount(cost), [&]<class F>(int k) {
            const F time = load<F>(cost, k) * timePerRadian;
            const F x = time / (time >= 0 ? zarvo::splat<F>(widthAfterPeak) : widthBefore);
            store(cost, k, costSteepness * ((x * x) * (x * x)) - costDepth);
        });
    });
    // The end bins lack a neighbour on one side. The loop above writes them too, so this must
    // follow it.
    cost.front() = 0;
    store(cost, binCount(cost) - 1, zarvo::splat<f32x4>(lastBinCost)); // and beyond, for interpolation
}

void interpolateCost(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset) {
    const std::span<const float> nextCost(cost.data() + 1, cost.size());
    zarvo::runWide([&] {
        forEachStep(0, binCount(out), [&]<class F>(int i) {
            // Bin 10 with an offset of 2.25 reads at 7.75: a quarter of cost 7 and three quarters
            // of cost 8.
            const F source = binNumbers<F>(i) - load<F>(binOffset, i);
            const F fraction = source - truncated(source);
            const IntLanes<F> k = binAt(source, binCount(cost) - 1);
            store(out, i, (1 - fraction) * gather(cost, k) + fraction * gather(nextCost, k));
        });
    });
}

} // namespace varuz
