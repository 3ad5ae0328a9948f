/*
 * Smooths a gain through a second-order low-pass, and fills the block with the constant once the
 * filter has settled.
 */
#include "kestal/dsp/gainsmoother.h"

#include "zarvo/dsp/rounding.h"

#include <algorithm>

namespace kestal {

void GainSmoother::initialize(float sampleRate) {
    constexpr IIRDescriptor design{IIRDescriptor::lowPass, IIRDescriptor::matchedZ, 2, 30};
    const auto prototype = generateSPlaneHalfBandLowPass<2>(IIRDesign::bessel, design.order);
    filter_.generateCoefficients(poleFilterTransform(prototype, design, sampleRate));
    restAt(0);
}

void GainSmoother::nextBuffer(double target, std::span<double> output) {
    if (!std::exchange(primed_, true))
        restAt(zarvo::roundToFloat(target));
    if (!hasArrivedAt(target))
        return filter_.nextBuffer(target, output);

    // Puts the exact target into all four states, so later blocks with the same target go straight
    // to the fill.
    restAt(target);
    std::ranges::fill(output, target);
}

// Rounding keeps the filter from ever reaching its target exactly.
bool GainSmoother::hasArrivedAt(double target) const {
    constexpr double tolerance = 1e-10;
    const auto& [x1, x2, y1, y2] = filter_.states[0];
    // The last two inputs must already be the target, so a block that changes it goes through the
    // filter.
    return x1 == target && x2 == target && std::abs(y1 - target) + std::abs(y2 - target) < tolerance;
}

} // namespace kestal
