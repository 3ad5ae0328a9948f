#include "varuz/spectrum.h"

#include "varuz/portablemath.h"
#include "zarvo/core/widelanes.h"

#include <cmath>

namespace varuz {
namespace {

/// The larger of each pair of lanes four apart, so that eight lanes go down to four.
[[gnu::always_inline]] inline f32x4 halvesMaximum(f32x8 lanes) {
    return zarvo::maxLanes(f32x4(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3)),
                           f32x4(__builtin_shufflevector(lanes, lanes, 4, 5, 6, 7)));
}

[[gnu::always_inline]] inline f32x4 halvesMaximum(f32x4 lanes) {
    return lanes;
}

} // namespace

void resampleFrame(std::span<const Complex> input, float ratio, float gain, Variant variant,
                   std::span<Complex> output, std::span<float> binOffset) {
    // Leaning a little towards the nearest bin takes some of the blur out of the interpolation.
    const float snap = variant == Variant::first ? 0.05f : 0.03f;
    const float step = 1 / ratio;
    const int firstZero = binCount(input);
    const auto pairAt = [input](int bin) { return zarvo::loadLanes<f32x4>(input.data() + bin); };
    for (int i = 0; i < binCount(output); i += binsPerStep) {
        const f32x4 exact = binNumbers(i) * step;
        const f32x4 position = exact + (truncated(exact + 0.5f) - exact) * snap;
        store(binOffset, i, binNumbers(i) - position);

        const i32x4 j = binAt(position, firstZero);
        const f32x4 fraction = position - toFloat(j);
        const auto [re0, im0, re1, im1] =
            zarvo::transposeLanes(pairAt(j[0]), pairAt(j[1]), pairAt(j[2]), pairAt(j[3]));
        const Complex4 blend = Complex4{re0, im0} * (1 - fraction) + Complex4{re1, im1} * fraction;
        store(output, i, blend * zarvo::splat<f32x4>(gain));
    }
}

void linkChannels(std::span<const Complex> own, std::span<const Complex> other, float stereoLink,
                  std::span<Complex> output) {
    const auto share = zarvo::splat<f32x4>(stereoLink / 2);
    for (int i = 0; i < binCount(output); i += binsPerStep)
        store(output, i, load(other, i) * share + load(own, i) * (1 - share));
}

float computePower(std::span<const Complex> spectrum, std::span<float> power) {
    const auto count = static_cast<float>(binCount(power));
    f32x4 largest{};
    zarvo::runWide([&] {
        forEachStep(0, binCount(power), [&]<class F>(int first) {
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

void smoothAlongFrequency(std::span<float> values, std::span<const float> coefficients) {
    smoothAlongFrequency(
        values, coefficients, [](int) {}, [](int) {});
}

} // namespace varuz
