#pragma once

// The design of the eight-band equaliser.
//
// A tree of fourth-order crossovers splits the signal, and each band passes the allpass of every
// crossover that does not split it, so that at equal gains the bands add up to an allpass. Run as drawn,
// that is 38 biquads. But a crossover's low-pass, high-pass and allpass share one denominator A(z), so
// every band is a sum of the same fractions, over each A and each A squared. Only the numerators differ
// from band to band, and a mix of bands is a mix of numerators: 14 all-pole sections do it all.

#include "tarsin/engine/bands.h"
#include "zarvo/dsp/iir.h"

#include <cstdint>

namespace tarsin {

inline constexpr int numCrossovers = numBands - 1;

/// Crossover c lies between band c and band c + 1.
inline constexpr std::array<float, numCrossovers> ABSORPTION_BAND_SPLIT{176.77f,  353.55f,  707,     1414,
                                                                        2828.42f, 5656.85f, 11313.7f};

/// Three Butterworth sections on the same poles. To split, the signal passes a section twice.
struct Crossover {
    zarvo::BiquadCoeffs lowPass, highPass, allPass;
};

using CrossoverTree = std::array<Crossover, numCrossovers>;

/// Moves each frequency at random, by a factor of at most e ^ `jitter`. Advances `seed` once for each.
CrossoverTree designCrossovers(float sampleRate, std::uint32_t& seed, float jitter);

/// H(z) = direct + the sum over the crossovers of (p0 + p1 / z) / A(z) + (q0 + q1 / z) / A(z) ^ 2.
template <class T>
struct PartialFractions {
    struct Numerators {
        T p0, p1, q0, q1;
    };

    T direct{};
    std::array<Numerators, numCrossovers> numerators{};
};

/// The transfer function from the tree's input to one band.
PartialFractions<double> expandBand(const CrossoverTree& tree, int band);

} // namespace tarsin
