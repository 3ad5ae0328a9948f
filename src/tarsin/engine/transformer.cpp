/*
 * Splits the signal into a wide middle band and the extremes left over, and bends only the
 * extremes with a sine. The filter's state runs on from block to block.
 */
#include "tarsin/engine/transformer.h"

#include "zarvo/core/portablemath.h"

#include <algorithm>
#include <numbers>

namespace tarsin {
namespace {

constexpr double centreHz = 680.4, q = 0.0204; // passes about 14 Hz to 33 kHz
constexpr double highestCentre = 0.49;         // of the rate; beyond a half the design is unstable
constexpr double leastHeadroom = 0.001;

} // namespace

void Transformer::initialize(float sampleRate) {
    const double centre = std::min(centreHz / sampleRate, highestCentre);
    const auto g = double(std::tan(std::numbers::pi_v<long double> * centre));
    // With this numerator the band passes its centre at unity gain, so little but the extremes
    // remains after subtraction.
    const double damping = g / q;
    const double scale = 1 / (1 + damping + g * g);
    bandPass_ = {damping * scale, 0, -damping * scale, 2 * (g * g - 1) * scale,
                 (1 - damping + g * g) * scale};
    state_ = {};
}

void Transformer::nextBuffer(std::span<double> io, float drive, float bias, float mix) {
    const double offset = 2.0 * bias - 1;
    // Subtracted below so that silence stays silent when the bias is not 0.5.
    const double atRest = zarvo::portableSin(offset);
    // Drive 0.5 leaves 0.75; the floor prevents a division by zero at drive 1.
    const double headroom = std::max(leastHeadroom, 1.0 - drive * drive);
    for (double& x : io) {
        const double middle = state_.nextSample(x, bandPass_);
        const double extremes = headroom * (zarvo::portableSin((x - middle) / headroom + offset) - atRest);
        x = (middle + extremes) * mix + x * (1.0 - mix);
    }
}

} // namespace tarsin
