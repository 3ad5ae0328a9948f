#pragma once

// Plain operations on the bins of one frame. All arrays come from `binArray`.

#include "varuz/bins.h"
#include "varuz/settings.h"

namespace varuz {

/// Stretches `input` (DC to Nyquist) along frequency by `ratio`, and scales it by `gain`.
/// `binOffset` receives how far each bin of `output` lies above the position it was read from.
void resampleFrame(std::span<const Complex> input, float ratio, float gain, Variant variant,
                   std::span<Complex> output, std::span<float> binOffset);

/// Mixes some of `other` into `own`: none at a `stereoLink` of 0, half at 1.
void linkChannels(std::span<const Complex> own, std::span<const Complex> other, float stereoLink,
                  std::span<Complex> output);

/// The squared magnitudes, none below `powerFloor`. Returns the largest.
float computePower(std::span<const Complex> spectrum, std::span<float> power);

/// A voice's three-band gain, on the bins from DC to Nyquist.
void applyBandGains(std::span<Complex> spectrum, const PitchVoice& voice, float sampleRate);

/// Two one-pole low-passes in series, run up the bins and then down.
void smoothAlongFrequency(std::span<float> values, std::span<const float> coefficients);

/// How far the smoothing has come: what one pass leaves for the next bin.
struct Smoothing {
    float first, second;
};

/// The same in parts, with work on the side. Each bin waits on the one before, which leaves the
/// processor idle enough to take much of other work alongside. This is the upward pass through the bins
/// from `from` to before `to`, carrying `state` on; a `from` of 0 starts it. `onTheWayUp(first)` is
/// called for every wide step of bins before the pass reaches them, and must not touch `values`.
/// `from` is a whole number of wide steps.
template <class UpWork>
void smoothUpwards(std::span<float> values, std::span<const float> coefficients, Smoothing& state, int from,
                   int to, UpWork&& onTheWayUp) {
    if (from == 0) {
        state = {values.front(), values.front()};
        onTheWayUp(0);
        from = 1;
    }
    // In locals, which the stores to `values` cannot be taken to change, the recursion stays in registers.
    float first = state.first, second = state.second;
    for (int i = from; i < to; ++i) {
        if (i % binsPerWideStep == 0)
            onTheWayUp(i);
        first += (values[i] - first) * coefficients[i];
        second += (first - second) * coefficients[i];
        values[i] = second;
    }
    state = {first, second};
}

/// The downward pass, through the bins from `from` down to `to`, both included; a `from` of the last bin
/// turns the upward pass around. `onceFinal(first)` is called for every wide step of bins as soon as
/// their values are final, and may change only those. `to` is a whole number of wide steps.
template <class DownWork>
void smoothDownwards(std::span<float> values, std::span<const float> coefficients, Smoothing& state, int from,
                     int to, DownWork&& onceFinal) {
    if (from == binCount(values) - 1)
        state.first = state.second;
    float first = state.first, second = state.second;
    for (int i = from; i >= to; --i) {
        first += (values[i] - first) * coefficients[i];
        second += (first - second) * coefficients[i];
        values[i] = second;
        if (i % binsPerWideStep == 0)
            onceFinal(i);
    }
    state = {first, second};
}

/// A gain in decibels times this is its natural logarithm.
inline constexpr float nepersPerDecibel = 0.115129255f;

} // namespace varuz
