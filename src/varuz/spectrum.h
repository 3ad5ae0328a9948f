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

/// The same, with work on the side. Each bin waits on the one before, which leaves the processor idle
/// enough to take much of other work alongside. `onTheWayUp(first)` is called for every wide step of bins
/// before the upward pass reaches them, and must not touch `values`; `onceFinal(first)` is called for every
/// wide step of bins, from the top down, as soon as their values are final, and may change only those.
template <class UpWork, class DownWork>
void smoothAlongFrequency(std::span<float> values, std::span<const float> coefficients, UpWork&& onTheWayUp,
                          DownWork&& onceFinal) {
    float first = values.front(), second = first;
    const auto step = [&](int i) {
        first += (values[i] - first) * coefficients[i];
        second += (first - second) * coefficients[i];
        values[i] = second;
    };
    const int count = binCount(values);
    onTheWayUp(0);
    for (int i = 1; i < count; ++i) {
        if (i % binsPerWideStep == 0)
            onTheWayUp(i);
        step(i);
    }
    first = second;
    for (int i = count - 1; i >= 0; --i) {
        step(i);
        if (i % binsPerWideStep == 0)
            onceFinal(i);
    }
}

/// A gain in decibels times this is its natural logarithm.
inline constexpr float nepersPerDecibel = 0.115129255f;

} // namespace varuz
