#include "tarsin/engine/crossover.h"

#include "tarsin/engine/lcg.h"

#include <numbers>

namespace tarsin {
namespace {

using zarvo::BiquadCoeffs;
using zarvo::BiquadType;
using Complex = std::complex<double>;

// The tree: how many bands each crossover has on either side of it.
constexpr std::array<int, numCrossovers> bandsPerSide{1, 2, 1, 4, 1, 2, 1};

/// A function of w = 1 / z at one point, with its derivative there.
struct Tangent {
    Complex value = 1, slope = 0;

    Tangent operator*(Tangent b) const { return {value * b.value, slope * b.value + value * b.slope}; }
    Tangent operator/(Tangent b) const {
        return {value / b.value, (slope - value / b.value * b.slope) / b.value};
    }
};

Tangent quadratic(double c0, double c1, double c2, Complex w) {
    return {c0 + (c1 + c2 * w) * w, c1 + 2 * c2 * w};
}

Tangent numerator(const BiquadCoeffs& section, Complex w) {
    return quadratic(section.b0, section.b1, section.b2, w);
}

Tangent denominator(const Crossover& crossover, Complex w) {
    return quadratic(1, crossover.allPass.a1, crossover.allPass.a2, w);
}

Complex rootOfDenominator(const Crossover& crossover) {
    const double a1 = crossover.allPass.a1, a2 = crossover.allPass.a2;
    return Complex(-a1, std::sqrt(4 * a2 - a1 * a1)) / (2 * a2);
}

/// What crossover `index` does to `band`, as a numerator over the square of its denominator.
Tangent split(const CrossoverTree& tree, int index, int band, Complex w) {
    const Crossover& crossover = tree[index];
    if (band <= index - bandsPerSide[index] || band > index + bandsPerSide[index])
        return numerator(crossover.allPass, w) * denominator(crossover, w);
    const Tangent once = numerator(band <= index ? crossover.lowPass : crossover.highPass, w);
    return once * once;
}

/// The band's transfer function without the poles of crossover `omitted`.
Tangent responseWithout(const CrossoverTree& tree, int omitted, int band, Complex w) {
    Tangent product;
    for (int index = 0; index < numCrossovers; ++index) {
        const Tangent poles = index == omitted ? Tangent{} : denominator(tree[index], w);
        product = product * split(tree, index, band, w) / (poles * poles);
    }
    return product;
}

/// The real c0 and c1 for which c0 + c1 * w is `value`.
std::pair<double, double> lineThrough(Complex w, Complex value) {
    const double c1 = value.imag() / w.imag();
    return {value.real() - c1 * w.real(), c1};
}

} // namespace

CrossoverTree designCrossovers(float sampleRate, std::uint32_t& seed, float jitter) {
    constexpr float butterworthQ = std::numbers::sqrt2_v<float> / 2;
    CrossoverTree tree;
    for (int index = 0; index < numCrossovers; ++index) {
        const float offset = float(int(nextRandom(seed) >> 16) - 32768) / 32768;
        const float hz = std::exp(offset * jitter) * ABSORPTION_BAND_SPLIT[index];
        const auto design = [&](BiquadType type) {
            return generateBiquad(type, hz, sampleRate, 0, butterworthQ);
        };
        tree[index] = {design(BiquadType::lowPass), design(BiquadType::highPass),
                       design(BiquadType::allPass)};
    }
    return tree;
}

// Around a root of A, H * A^2 is q + p * A up to terms in A^2: its value there gives q, its slope p.
// The direct term is whatever else it takes to get the first sample of the impulse response right.
PartialFractions<double> expandBand(const CrossoverTree& tree, int band) {
    const double firstSample = responseWithout(tree, 0, band, 0).value.real(); // at w = 0 every A is 1
    PartialFractions<double> fractions{.direct = firstSample};
    for (int index = 0; index < numCrossovers; ++index) {
        const Complex root = rootOfDenominator(tree[index]);
        const Tangent rest = responseWithout(tree, index, band, root);
        const auto [q0, q1] = lineThrough(root, rest.value);
        const auto [p0, p1] = lineThrough(root, (rest.slope - q1) / denominator(tree[index], root).slope);
        fractions.numerators[index] = {p0, p1, q0, q1};
        fractions.direct -= p0 + q0;
    }
    return fractions;
}

} // namespace tarsin
