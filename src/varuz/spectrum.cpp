/*
 * Derives new per-bin arrays from one frame's spectrum: a stretched copy, a blend of two channels,
 * powers, band gains and smoothed curves. No function keeps state between calls; each works only
 * on the spans it is given. The SIMD loops take whole groups of bins, so the last group can run
 * past the bin count and the arrays need room there.
 */
#include "varuz/spectrum.h"

#include "varuz/portablemath.h"
#include "zarvo/core/widelanes.h"

#include <array>
#include <cmath>

namespace varuz {
namespace {

/// The larger of each pair of lanes four apart, so that eight lanes go down to four.
[[gnu::always_inline]] inline f32x4 halvesMaximum(f32x8 lanes) {
    return zarvo::maxLanes(zarvo::lowHalf(lanes), zarvo::highHalf(lanes));
}

[[gnu::always_inline]] inline f32x4 halvesMaximum(f32x4 lanes) {
    return lanes;
}

/// The bins at and above each index.
[[gnu::always_inline]] inline std::array<Complex4, 2> pairsAt(std::span<const Complex> bins, i32x4 index) {
    // Four floats from `bin` on are two complex values, the bin and its upper neighbour, so an
    // index at the last bin also reads the one after it.
    const auto pairAt = [bins](int bin) { return zarvo::loadLanes<f32x4>(bins.data() + bin); };
    const auto [re0, im0, re1, im1] =
        zarvo::transposeLanes(pairAt(index[0]), pairAt(index[1]), pairAt(index[2]), pairAt(index[3]));
    return {Complex4{re0, im0}, Complex4{re1, im1}};
}

[[gnu::always_inline]] inline std::array<Complex8, 2> pairsAt(std::span<const Complex> bins, i32x8 index) {
    using zarvo::joinHalves;
    const auto [low0, low1] = pairsAt(bins, i32x4(__builtin_shufflevector(index, index, 0, 1, 2, 3)));
    const auto [high0, high1] = pairsAt(bins, i32x4(__builtin_shufflevector(index, index, 4, 5, 6, 7)));
    return {Complex8{joinHalves(low0.re, high0.re), joinHalves(low0.im, high0.im)},
            Complex8{joinHalves(low1.re, high1.re), joinHalves(low1.im, high1.im)}};
}

} // namespace

void resampleFrame(std::span<const Complex> input, float ratio, float gain, Variant variant,
                   std::span<Complex> output, std::span<float> binOffset) {
    // Leaning a little towards the nearest bin takes some of the blur out of the interpolation.
    const float snap = variant == Variant::first ? 0.05f : 0.03f;
    const float step = 1 / ratio;
    const int firstZero = binCount(input);
    zarvo::runWide([&] {
        forEachStep(0, binCount(output), [&]<class F>(int first) {
            const F exact = binNumbers<F>(first) * step;
            // Adding 0.5 and truncating finds the nearest bin. With a snap of 0.05, an exact
            // position of 10.4 moves to 10.38 and 10.6 moves to 10.62. `binOffset` is taken from
            // this shifted position, so it matches what is really read.
            const F position = exact + (truncated(exact + 0.5f) - exact) * snap;
            store(binOffset, first, binNumbers<F>(first) - position);

            const IntLanes<F> j = binAt(position, firstZero);
            const F fraction = position - toFloat(j);
            const auto [at, above] = pairsAt(input, j);
            const zarvo::ComplexOf<F> blend = at * (1 - fraction) + above * fraction;
            store(output, first, blend * zarvo::splat<F>(gain));
        });
    });
}

void linkChannels(std::span<const Complex> own, std::span<const Complex> other, float stereoLink,
                  std::span<Complex> output) {
    // At a `stereoLink` of 0.5 the share is 0.25, which leaves 0.75 for the channel's own bin. The
    // weights add up to 1, so two equal channels keep their level.
    const auto share = zarvo::splat<f32x4>(stereoLink / 2);
    for (int i = 0; i < binCount(output); i += binsPerStep)
        store(output, i, load(other, i) * share + load(own, i) * (1 - share));
}

float computePower(std::span<const Complex> spectrum, std::span<float> power) {
    const auto count = static_cast<float>(binCount(power));
    f32x4 largest{};
    zarvo::runWide([&] {
        forEachStep(0, binCount(power), [&]<class F>(int first) {
            // Lanes past the last bin become 0, so whatever the padding of `spectrum` holds cannot
            // turn into the maximum.
            const F values = binNumbers<F>(first) < count ? norm(load<F>(spectrum, first)) + powerFloor : 0;
            store(power, first, values);
            largest = zarvo::maxLanes(halvesMaximum(values), largest);
        });
    });
    return zarvo::largestLane(largest)[0];
}

void applyBandGains(std::span<Complex> spectrum, const PitchVoice& voice, float sampleRate) {
    if (voice.lowGainDb == 0 && voice.midGainDb == 0 && voice.highGainDb == 0)
        return;
    const auto bins = static_cast<float>(spectrum.size());
    const auto binOf = [=](float hz) {
        // Twice one less than the bin count is the FFT size: with 1025 bins at 48000 Hz, 150 Hz
        // gives 2048 * 150 / 48000 = 6.4, hence bin 6, and 3000 Hz gives bin 128. The limit keeps
        // a frequency above Nyquist from running the loops past the end.
        return static_cast<int>(std::min(hz * (2 * (bins - 1)) / sampleRate, bins));
    };
    const auto amplify = [=](int first, int end, float gainDb) {
        const float gain = portableExp(gainDb * nepersPerDecibel);
        for (int i = first; i < end; ++i)
            spectrum[i] = spectrum[i] * gain;
    };
    const int low = binOf(voice.lowFrequency), high = binOf(voice.highFrequency);
    amplify(0, low, voice.lowGainDb);
    amplify(low, high, voice.midGainDb);
    amplify(high, binCount(spectrum), voice.highGainDb);
}

// The upward pass drags each peak towards higher bins, and the downward pass drags it back by the
// same filter. `state` carries the end of the first pass into the second. Needs at least one bin,
// as the first value starts the recursion.
void smoothAlongFrequency(std::span<float> values, std::span<const float> coefficients) {
    Smoothing state{};
    smoothUpwards(values, coefficients, state, 0, binCount(values), [](int) {});
    smoothDownwards(values, coefficients, state, binCount(values) - 1, 0, [](int) {});
}

} // namespace varuz
