/*
 * Computes low-pass prototypes section by section and maps their roots to the z-plane.
 * `prototypeSection` gives one pole of each conjugate pair, and its caller adds the mirrored one.
 * The roots then go one by one through `transformRoot`, where those at infinity become 1 or -1
 * before a formula can see them.
 */
#include "kestal/dsp/polezero.h"

#include <cmath>
#include <limits>

namespace kestal {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr double infinity = std::numeric_limits<double>::infinity();

constexpr int lowestBesselOrder = 2;
constexpr int highestBesselOrder = 8;
// One row per order from 2 to 8, with one pole of each pair and the real pole of an odd order
// last. Order 3 reads row 1, whose index 1 is -2.3222.
constexpr Root besselPoles[highestBesselOrder - lowestBesselOrder + 1][highestBesselOrder / 2] = {
    {{-1.5, 0.866}},
    {{-1.839, 1.7543}, {-2.3222, 0}},
    {{-2.1039, 2.6575}, {-2.8961, 0.8672}},
    {{-2.3247, 3.571}, {-3.352, 1.7427}, {-3.6467, 0}},
    {{-2.5158, 4.4927}, {-3.7357, 2.6263}, {-4.2484, 0.8675}},
    {{-2.6857, 5.4206}, {-4.0701, 3.5173}, {-4.7584, 1.7393}, {-4.9716, 0}},
    {{-5.2049, 2.6162}, {-4.3683, 4.4146}, {-2.8388, 6.354}, {-5.5878, 0.8676}},
};

bool isRealSection(int order, int index) {
    // Order 5 has its real root at index 2; an even order never matches.
    return 2 * index + 1 == order;
}

bool isAtInfinity(Root s) {
    return !(s.real() < infinity) && s.imag() == 0;
}

double rippleFactor(float decibels) {
    return std::sqrt(std::pow(10.0, decibels / 10.0) - 1);
}

Root butterworthPole(int order, int index) {
    if (isRealSection(order, index))
        return -1;
    // Order 2 gives an angle of 3 pi / 4, so the pole is about -0.707 + 0.707i, in the left
    // half-plane.
    return std::polar(1.0, static_cast<double>(pi * (2 * index + 1 + order) / (2 * order)));
}

/// A pole, at or below the real axis, on the ellipse that both Chebyshev designs start from.
Root ellipsePole(int order, int index, double epsilon) {
    const double mu = std::asinh(epsilon) / order;
    const long double angle = pi * (1 - order + 2 * index) / (2 * order);
    return {static_cast<double>(-std::sinh(mu) * std::cos(angle)),
            static_cast<double>(std::cosh(mu) * std::sin(angle))};
}

PrototypeSection chebyshev1Section(int order, int index, float rippleDb) {
    return {std::conj(ellipsePole(order, index, 1 / rippleFactor(rippleDb))), infinity};
}

PrototypeSection chebyshev2Section(int order, int index, float stopbandDb) {
    const Root p = ellipsePole(order, index, rippleFactor(stopbandDb));
    // The middle zero of an odd order would need 1 / cos(pi / 2), so it is put at infinity
    // outright.
    if (isRealSection(order, index))
        return {1 / p.real(), infinity};
    const auto angle = static_cast<double>(pi * (2 * index + 1) / (2 * order));
    return {p / std::norm(p), Root(0, 1 / std::cos(angle))};
}

Root bilinear(Root s, double k) {
    return (1.0 + k * s) / (1.0 - k * s);
}

} // namespace

std::optional<PrototypeSection> prototypeSection(IIRDesign design, int order, int index, float rippleDb,
                                                 float stopbandDb) {
    switch (design) {
    case IIRDesign::butterworth: return PrototypeSection{butterworthPole(order, index), std::nullopt};
    case IIRDesign::chebyshev1: return chebyshev1Section(order, index, rippleDb);
    case IIRDesign::chebyshev2: return chebyshev2Section(order, index, stopbandDb);
    case IIRDesign::bessel:
        if (order >= lowestBesselOrder && order <= highestBesselOrder)
            return PrototypeSection{besselPoles[order - lowestBesselOrder][index], std::nullopt};
    }
    return std::nullopt;
}

Root MZT_TransformHighpass(Root s, double k) {
    return isAtInfinity(s) ? 1 : -std::exp(k * s);
}

Root transformRoot(Root s, IIRDescriptor descriptor, double sampleRate) {
    const bool matched = descriptor.transform == IIRDescriptor::matchedZ;
    const auto halfAngle = static_cast<double>(pi * (descriptor.cutoffHz / sampleRate));
    if (descriptor.kind == IIRDescriptor::highPass) {
        // This is tan(pi / 2 - halfAngle). In the bilinear case it designs a low-pass at half the
        // rate less the cutoff, which the minus sign mirrors into a high-pass. With a cutoff of
        // rate / 8, k is 2.414, s = i lands at 135 degrees and its negative at -45, the cutoff.
        const double k = 1 / std::tan(halfAngle);
        if (matched)
            return MZT_TransformHighpass(s, k);
        return isAtInfinity(s) ? 1 : -bilinear(s, k);
    }
    // The bilinear formula would divide infinity by infinity here; its limit is -1.
    if (isAtInfinity(s))
        return -1;
    return matched ? std::exp(2 * halfAngle * s) : bilinear(s, std::tan(halfAngle));
}

} // namespace kestal
