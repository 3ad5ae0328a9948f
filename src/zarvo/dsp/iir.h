#pragma once

// Second-order filters. The design functions are pure: any thread may call them.

#include <complex>
#include <cstdint>
#include <span>

namespace zarvo {

/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). The default passes its input unchanged.
struct BiquadCoeffs {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    /// H at `frequency`, in cycles per sample.
    std::complex<double> response(double frequency) const;

    /// Whether both poles lie inside the unit circle.
    bool isStable() const { return a2 < 1 && std::abs(a1) < 1 + a2; }

    bool operator==(const BiquadCoeffs&) const = default;
};

/// The memory of one biquad in direct form I, on doubles or on lanes of them. Assign `{}` to clear it.
template <class Sample>
struct BasicBiquadDelay {
    Sample x1{}, x2{}, y1{}, y2{};

    Sample nextSample(Sample x, const BiquadCoeffs& c) {
        // The last output comes in last: it is what each sample has to wait for.
        const Sample y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a2 * y2 - c.a1 * y1;
        *this = {x, x1, y, y1};
        return y;
    }

    /// Filters `input` into `output`, which is as long and may be the same buffer.
    void nextBuffer(std::span<const Sample> input, std::span<Sample> output, BiquadCoeffs coeffs) {
        BasicBiquadDelay state = *this; // a copy stays in registers; the original might alias the output
        for (std::size_t i = 0; i < input.size(); ++i)
            output[i] = state.nextSample(input[i], coeffs);
        *this = state;
    }
};

using BiquadDelay = BasicBiquadDelay<double>;

enum class BiquadType : std::int32_t {
    lowPass,
    highPass,
    bandPass, ///< With a constant peak gain of 0 dB.
    notch,
    peak,
    lowShelf,
    highShelf,
    allPass,
};

/// The cookbook designs. Only `peak` and the shelves read `gainDb`. The coefficients are rounded to
/// single precision, except those of a low shelf above 192 kHz, which the rounding can make unstable.
BiquadCoeffs generateBiquad(BiquadType type, double frequency, double sampleRate, double gainDb, double q);

/// A first-order high shelf (b2 = a2 = 0) that follows its analogue model up to the Nyquist frequency.
/// Its gain at DC is 1.
BiquadCoeffs biquadOnePoleHighShelfMatching(double frequency, double sampleRate, double gainDb);

} // namespace zarvo
