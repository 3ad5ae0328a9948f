#pragma once

// Analogue low-pass prototypes and their mapping to the z-plane. All functions are pure.

#include <array>
#include <complex>
#include <cstdint>
#include <numbers>
#include <optional>

namespace kestal {

/// A pole or a zero. One at infinity is (+inf, 0).
using Root = std::complex<double>;

enum class IIRDesign : std::int32_t { butterworth, bessel, chebyshev1, chebyshev2 };

/// Up to `N` poles and zeros in one plane, s or z. Conjugates are neighbours and a lone real root is last.
template <int N>
struct IIRLayout {
    int numZeros = 0;
    int numPoles = 0;
    double normalGain = 1; ///< The filter's magnitude at `normalW`.
    double normalW = 0;    ///< In radians per sample.
    std::array<Root, N> poles{};
    std::array<Root, N> zeros{};
};

struct IIRDescriptor {
    enum Kind : std::int32_t { lowPass, highPass };
    enum Transform : std::int32_t { bilinear, matchedZ };

    Kind kind = lowPass;
    Transform transform = bilinear;
    int order = 2;
    float cutoffHz = 0;
};

/// One pole of a prototype and, if the design has one, the zero that goes with it.
struct PrototypeSection {
    Root pole;
    std::optional<Root> zero;
};

/// Section `index` of a prototype: first the `order / 2` that stand for a conjugate pair, then the real
/// one of an odd order. Empty for an unknown design and for a Bessel order outside 2 to 8.
std::optional<PrototypeSection> prototypeSection(IIRDesign design, int order, int index, float rippleDb,
                                                 float stopbandDb);

/// Where an s-plane root lands in the z-plane.
Root transformRoot(Root s, IIRDescriptor descriptor, double sampleRate);

/// The matched-Z image of one root for a high-pass, with `k` = 1 / tan(pi * cutoff / rate).
Root MZT_TransformHighpass(Root s, double k);

/// The analogue low-pass prototype of an `order` of at most `N`, with its cutoff at 1 rad/s.
/// Only `chebyshev1` reads `rippleDb` and only `chebyshev2` reads `stopbandDb`.
template <int N>
IIRLayout<N> generateSPlaneHalfBandLowPass(IIRDesign design, int order, float rippleDb = 0,
                                           float stopbandDb = 0) {
    IIRLayout<N> layout;
    for (int i = 0; i < order; ++i) {
        const auto section = prototypeSection(design, order, i / 2, rippleDb, stopbandDb);
        if (!section)
            break;
        const auto oneOfPair = [i](Root root) { return i % 2 == 0 ? root : std::conj(root); };
        layout.poles[layout.numPoles++] = oneOfPair(section->pole);
        if (section->zero)
            layout.zeros[layout.numZeros++] = oneOfPair(*section->zero);
    }
    return layout;
}

/// The z-plane layout of a prototype, with as many zeros as poles.
template <int N>
IIRLayout<N> poleFilterTransform(const IIRLayout<N>& analog, IIRDescriptor descriptor, double sampleRate) {
    const bool highPass = descriptor.kind == IIRDescriptor::highPass;
    IIRLayout<N> digital = analog;
    if (highPass)
        digital.normalW = static_cast<double>(std::numbers::pi_v<long double> - analog.normalW);
    for (int i = 0; i < analog.numPoles; ++i)
        digital.poles[i] = transformRoot(analog.poles[i], descriptor, sampleRate);
    for (int i = 0; i < analog.numZeros; ++i)
        digital.zeros[i] = transformRoot(analog.zeros[i], descriptor, sampleRate);
    while (digital.numZeros < digital.numPoles)
        digital.zeros[digital.numZeros++] = highPass ? 1 : -1;
    return digital;
}

} // namespace kestal
