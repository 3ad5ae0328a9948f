/*
 * Tracks a smoothed, treble-tilted power envelope over the frames, then scales each bin by
 * comparing that envelope at a shifted position with its value at the bin itself. The estimate is
 * built in scratch and blended into the envelope, which carries over as state between calls.
 */
#include "varuz/formant.h"

#include "varuz/spectrum.h"

#include <cmath>

namespace varuz {
namespace {

constexpr float tiltPerBin = 0.73f;
constexpr double envelopeSeconds = 0.080325;

// The correction is 1 where the two envelopes agree, and levels off at the ratio of these two.
constexpr float correctionScale = 2.951056f;
constexpr float correctionKnee = 1.951056f;

/// The power, tilted towards the treble, with every bin raised to a share of its neighbours'.
void spreadPeaks(std::span<const Complex> spectrum, std::span<const float> spread, std::span<float> output) {
    const auto powerAt = [&](int k) {
        const float tilt = tiltPerBin * static_cast<float>(k);
        // Past the last bin the power counts as 0, so the top bin has a neighbour to compare
        // without reading the spectrum there.
        return k < binCount(output) ? tilt * tilt * norm(spectrum[k]) + powerFloor : 0;
    };
    float below = 0, here = powerAt(0);
    for (int k = 0; k < binCount(output); ++k) {
        const float above = powerAt(k + 1);
        output[k] = std::max(here, spread[k] * std::max(below, above));
        below = std::exchange(here, above);
    }
}

} // namespace

void estimateSpectralEnvelope(std::span<const Complex> spectrum, const ConstantTables& tables,
                              float frameRate, std::span<float> envelope, std::span<float> scratch) {
    spreadPeaks(spectrum, tables.envelopeSpread, scratch);
    smoothAlongFrequency(scratch, tables.envelopeSmoothing);
    // The share of the gap closed in one frame: at 100 frames a second, 1 - exp(-1 / 8.0325),
    // about 0.117.
    const auto glide = static_cast<float>(1 - std::exp(-1 / (frameRate * envelopeSeconds)));
    for (int k = 0; k < binCount(envelope); k += binsPerStep)
        store(envelope, k, load(envelope, k) + (load(scratch, k) - load(envelope, k)) * glide);
}

void correctFormants(std::span<Complex> spectrum, std::span<const float> envelope,
                     const ConstantTables& tables, const PitchVoice& voice) {
    const float step = 1 / voice.formantRatio;
    const auto last = static_cast<float>(binCount(envelope) - 1);
    for (int i = 0; i < binCount(envelope); ++i) {
        const float position = static_cast<float>(i) * step;
        // Interpolation reads envelope[k + 1], so the position must stay below the last bin. The
        // negated test also stops on NaN, and the bins from there on keep their values.
        if (!(position >= 0 && position < last))
            break;
        const int k = static_cast<int>(position);
        const float fraction = position - static_cast<float>(k);
        const float moved = (1 - fraction) * envelope[k] + fraction * envelope[k + 1];
        // A moved envelope four times the local one gives 11.804 / 8.804, about 1.34.
        const float full = correctionScale * moved / (correctionKnee * moved + envelope[i]);
        const float weighted = (1 - tables.formantWeight[i]) * (1 - full) + full;
        // An amount of 0 leaves the bin as it was.
        spectrum[i] = spectrum[i] * (1 - voice.formantAmount + weighted * voice.formantAmount);
    }
}

} // namespace varuz
