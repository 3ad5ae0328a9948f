#pragma once

// Filters designed from poles and zeros, in three steps: an analogue prototype
// (`generateSPlaneHalfBandLowPass`), its image in the z-plane (`poleFilterTransform`) and a cascade of
// biquads (`IIRFilter`). Nothing here allocates.

#include "kestal/dsp/polezero.h"
#include "zarvo/dsp/iir.h"

#include <array>
#include <numbers>
#include <span>

namespace kestal {

/// The biquad that has one or two poles and as many zeros. Two roots are both real or conjugates.
zarvo::BiquadCoeffs biquadFromRoots(std::span<const Root> poles, std::span<const Root> zeros);

/// A cascade of biquads with an order of at most `N`.
template <int N>
struct IIRFilter {
    static constexpr int maxStages = (N + 1) / 2;

    int numStages = 0;
    std::array<zarvo::BiquadCoeffs, maxStages> stages{};
    std::array<zarvo::BiquadDelay, maxStages> states{};

    /// Builds the stages from a z-plane layout. The states are left for the owner to clear.
    void generateCoefficients(const IIRLayout<N>& layout) {
        numStages = 0;
        for (int first = 0; first < layout.numPoles; first += 2) {
            const std::size_t count = first + 1 < layout.numPoles ? 2 : 1;
            stages[numStages++] =
                biquadFromRoots({&layout.poles[first], count}, {&layout.zeros[first], count});
        }
        const double gain = layout.normalGain / std::abs(response(layout.normalW / (2 * std::numbers::pi)));
        stages[0].b0 *= gain;
        stages[0].b1 *= gain;
        stages[0].b2 *= gain;
    }

    /// The transfer function at `frequency`, in cycles per sample.
    std::complex<double> response(double frequency) const {
        std::complex<double> product = 1;
        for (int i = 0; i < numStages; ++i)
            product *= stages[i].response(frequency);
        return product;
    }

    /// Fills `output` with the filter's answer to a constant `input`.
    void nextBuffer(double input, std::span<double> output) {
        for (double& sample : output)
            sample = input;
        for (int i = 0; i < numStages; ++i)
            states[i].nextBuffer(output, output, stages[i]);
    }
};

} // namespace kestal
