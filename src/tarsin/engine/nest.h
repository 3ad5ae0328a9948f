#pragma once

// Nested allpasses, whose echoes grow denser with time as those of a room do, and what moves them.

#include "tarsin/engine/lanedelay.h"
#include "zarvo/core/portablemath.h"
#include "zarvo/dsp/rounding.h"

#include <cmath>
#include <numbers>

namespace tarsin {

template <class V>
struct NestLevels {
    V inner, middle, outer;
};

/// An allpass that holds another in its delay path.
template <class V>
class SchroederAllpassInterpolatedDelayRecursive2 {
public:
    void initialize(double sampleRate, double maxDelaySeconds) {
        middle_.resize(sampleRate * maxDelaySeconds);
        inner_.resize(sampleRate * maxDelaySeconds);
    }

    /// The delays are in samples.
    V nextSample(V x, V innerDelay, V middleDelay, V innerGain, V middleGain) {
        const AllpassStep<V> middle(x, middle_.readRoughly(middleDelay - 1), middleGain);
        const AllpassStep<V> inner(middle.toDelay, inner_.read(innerDelay), innerGain);
        inner_.feed(inner.toDelay);
        middle_.feed(inner.output);
        return zarvo::roundToFloat(middle.output);
    }

private:
    InterpolatedDelay<V> middle_, inner_;
};

/// Three allpasses, one inside the other, for each lane of `V`. Allocates in `initialize` only.
template <class V>
class SchroederAllpassInterpolatedDelayRecursive3 {
public:
    void initialize(double sampleRate, double maxDelaySeconds) {
        rate_ = sampleRate;
        outer_.resize(sampleRate * maxDelaySeconds);
        inside_.initialize(sampleRate, maxDelaySeconds);
    }

    V nextSample(V x, const NestLevels<V>& delaySeconds, const NestLevels<V>& gains) {
        const AllpassStep<V> outer(x, outer_.readRoughly(delaySeconds.outer * rate_ - 1), gains.outer);
        outer_.feed(inside_.nextSample(outer.toDelay, delaySeconds.inner * rate_, delaySeconds.middle * rate_,
                                       gains.inner, gains.middle));
        return zarvo::roundToFloat(outer.output);
    }

private:
    InterpolatedDelay<V> outer_;
    SchroederAllpassInterpolatedDelayRecursive2<V> inside_;
    double rate_ = 0;
};

/// The nest as both the early reflections and the tank tune it.
namespace reflections {

/// At a scale of 1, modulation included.
inline constexpr double longestDelaySeconds = 0.0070176;

/// `innerSway` and `outerSway` are oscillator outputs, around -1 to 1.
template <class V, class Sway>
NestLevels<V> delaySeconds(V scale, Sway innerSway, Sway outerSway) {
    return {(1 + 0.02 * innerSway) * 0.00688 * scale, 0.003968 * scale,
            (1 + 0.012 * outerSway) * 0.005232 * scale};
}

/// The inner allpass has no gain, which leaves it a modulated delay.
template <class V>
NestLevels<V> gains(V scale) {
    return {V{}, 0.334336464 * scale, 0.41007708 * scale};
}

/// Two slow quadrature oscillators: lane 0 sways the inner delay, lane 1 the outer.
class Oscillators {
public:
    struct Phasors {
        zarvo::f64x2 re, im;
    };

    void initialize(float sampleRate) {
        constexpr double innerHz = 3.10604, outerHz = 1.0560536;
        const auto step = double(2 * std::numbers::pi_v<long double> / sampleRate);
        *this = {};
        turn_.re = zarvo::f64x2{zarvo::portableCos(step * innerHz), zarvo::portableCos(step * outerHz)};
        turn_.im = zarvo::f64x2{zarvo::portableSin(step * innerHz), zarvo::portableSin(step * outerHz)};
    }

    Phasors next() {
        const auto [re, im] = now_;
        const Phasors turned{turn_.re * re - turn_.im * im, turn_.im * re + turn_.re * im};
        now_ = turned;
        if (count_++ % samplesPerRenormalization == 0) [[unlikely]] {
            const auto length = zarvo::sqrtLanes(turned.re * turned.re + turned.im * turned.im);
            now_ = {turned.re / length, turned.im / length};
        }
        return turned;
    }

private:
    static constexpr unsigned samplesPerRenormalization = 64;

    Phasors now_{{1, 1}, {0, 0}}, turn_{};
    unsigned count_ = 0;
};

} // namespace reflections
} // namespace tarsin
