/*
 * Equalises four lanes in place by running one set of poles per lane and moving the band gains
 * into the numerators. The crossover design fills the poles and a table of numerators for each
 * band, and the gains blend that table into the one set that the audio loop reads. New crossovers
 * leave the old blend standing, so a lane's gains must be set again after them.
 */
#include "tarsin/engine/eq8.h"

#include "zarvo/dsp/units.h"

namespace tarsin {

using Lanes = AbsorptionEQ::Lanes;

void AbsorptionEQ::initialize(float sampleRate, double lowPassHz, double dcBlockerHz) {
    sampleRate_ = sampleRate;
    // This zeroes the coefficients as well as the state.
    poles_ = {};
    limits_ = {.lowPassPole = zarvo::onePoleFeedback(lowPassHz, sampleRate),
               .dcBlockerPole = zarvo::onePoleFeedback(dcBlockerHz, sampleRate)};
}

void AbsorptionEQ::setBandSplitCoeffs(int lane, std::uint32_t& seed, float jitter) {
    const CrossoverTree tree = designCrossovers(sampleRate_, seed, jitter);
    for (int index = 0; index < numCrossovers; ++index) {
        poles_[index].a1[lane] = tree[index].allPass.a1;
        poles_[index].a2[lane] = tree[index].allPass.a2;
    }
    for (int band = 0; band < numBands; ++band)
        bands_[lane][band] = expandBand(tree, band);
}

void AbsorptionEQ::setGains(int lane, const BandGains& gains) {
    // Weighing the numerators is enough because all bands share the same denominators: gains of 2
    // and 0.5 on terms 0.3 and 0.4 give 0.6 + 0.2 = 0.8.
    const auto mixOf = [&](auto term) {
        double sum = 0;
        for (int band = 0; band < numBands; ++band)
            sum += gains[band] * term(bands_[lane][band]);
        return sum;
    };
    mix_.direct[lane] = mixOf([](const auto& band) { return band.direct; });
    for (int index = 0; index < numCrossovers; ++index) {
        Numerators& mixed = mix_.numerators[index];
        mixed.p0[lane] = mixOf([=](const auto& band) { return band.numerators[index].p0; });
        mixed.p1[lane] = mixOf([=](const auto& band) { return band.numerators[index].p1; });
        mixed.q0[lane] = mixOf([=](const auto& band) { return band.numerators[index].q0; });
        mixed.q1[lane] = mixOf([=](const auto& band) { return band.numerators[index].q1; });
    }
}

void AbsorptionEQ::nextBuffer(std::span<Lanes> io) {
    zarvo::runWide([=, this] {
        for (Lanes& x : io) {
            Lanes sum = mix_.direct * x;
#pragma GCC unroll 7
            for (int index = 0; index < numCrossovers; ++index)
                sum += poles_[index].nextSample(x, mix_.numerators[index]);
            x = limits_.nextSample(sum);
        }
    });
}

inline Lanes AbsorptionEQ::DoublePoles::nextSample(Lanes x, const Numerators& numerators) {
    const Lanes once = x - a2 * once2 - a1 * once1;
    const Lanes twice = once - a2 * twice2 - a1 * twice1;
    // From here on `once1` is this sample's value and `once2` the one before.
    once2 = std::exchange(once1, once);
    twice2 = std::exchange(twice1, twice);
    const auto& [p0, p1, q0, q1] = numerators;
    // The p terms stand over the denominator, the q terms over its square.
    return (p0 * once1 + p1 * once2) + (q0 * twice1 + q1 * twice2);
}

inline Lanes AbsorptionEQ::Limits::nextSample(Lanes x) {
    const Lanes last = std::exchange(lowPassed, (1 - lowPassPole) * x + lowPassPole * lowPassed);
    // The factor gives unity gain at half the sample rate: with a pole of 0.98, an alternating 1
    // and -1 settles at 0.99 * 2 / 1.98 = 1.
    return blocked = (1 + dcBlockerPole) / 2 * (lowPassed - last) + dcBlockerPole * blocked;
}

} // namespace tarsin
