#pragma once

#include "tarsin/engine/crossover.h"
#include "zarvo/core/widelanes.h"

namespace tarsin {

/// The tank's loss: four eight-band equalisers as lanes, each ending in a low-pass and a DC blocker.
class alignas(zarvo::wideAlignment) AbsorptionEQ {
public:
    using Lanes = zarvo::f64x4;

    /// Clears the filters. Each lane then needs its crossovers, and after that its gains.
    void initialize(float sampleRate, double lowPassHz, double dcBlockerHz);

    /// See `designCrossovers`.
    void setBandSplitCoeffs(int lane, std::uint32_t& seed, float jitter);

    /// Takes effect at once: the filters' state does not depend on the gains.
    void setGains(int lane, const BandGains& gains);

    void nextBuffer(std::span<Lanes> io);

private:
    using Numerators = PartialFractions<Lanes>::Numerators;

    /// Divides by a crossover's denominator, and then again.
    struct DoublePoles {
        Lanes a1{}, a2{};
        Lanes once1{}, once2{}, twice1{}, twice2{};

        Lanes nextSample(Lanes x, const Numerators& numerators);
    };

    /// The low-pass and the DC blocker, one pole each.
    struct Limits {
        Lanes lowPassed{}, blocked{};
        double lowPassPole = 0, dcBlockerPole = 0;

        Lanes nextSample(Lanes x);
    };

    std::array<DoublePoles, numCrossovers> poles_;
    PartialFractions<Lanes> mix_;
    Limits limits_;
    std::array<std::array<PartialFractions<double>, numBands>, zarvo::laneCount<Lanes>> bands_;
    float sampleRate_ = 0;
};

} // namespace tarsin
