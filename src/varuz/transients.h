#pragma once

// Tells onsets from steady partials by where in the frame a bin's energy lies. All arrays come from
// `binArray`.

#include "varuz/portablemath.h"
#include "varuz/spectrum.h"
#include "varuz/tables.h"

namespace varuz {

/// The centre-of-gravity cost of each bin: slightly negative where its energy lies at the window's
/// peak, and rising steeply with the distance from it. `scratch` is as long as `cost`.
void computeCOGCost(std::span<float> cost, int fftSize, int span, int analysisLength,
                    std::span<const Complex> spectrum, std::span<Complex> scratch);

/// The cost at the position that each resampled bin was read from.
void interpolateCost(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset);

/// The factor on each resampled bin's wish to restart its phase: above 1 at an onset, and negative
/// for a steady partial. It is smoothed along frequency, by passes that `smoothUpwards` and
/// `smoothDownwards` make in parts, and their work on the side is as they say. This is the upward pass
/// from `from` to before `to`; the first part reads `binOffset` before `onTheWayUp` may change it.
void transientnessUpwards(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset,
                          const ConstantTables& tables, Smoothing& state, int from, int to,
                          auto&& onTheWayUp) {
    if (from == 0)
        interpolateCost(out, cost, binOffset);
    smoothUpwards(out, tables.transientSmoothing, state, from, to, onTheWayUp);
}

/// The downward pass, from `from` down to `to`.
void transientnessDownwards(std::span<float> out, float transientGainDb, const ConstantTables& tables,
                            Smoothing& state, int from, int to, auto&& onceFinal) {
    constexpr float lastBinSmoothedCost = 1000;
    const float gain = portableGainOfDb(transientGainDb);
    const int last = binCount(out) - 1;
    smoothDownwards(out, tables.transientSmoothing, state, from, to, [&](int first) {
        if (first == 0)
            out[0] = 0;
        if (first + binsPerWideStep > last)
            out[last] = lastBinSmoothedCost;
        store(out, first, 1 - load<f32x8>(out, first) * load<f32x8>(tables.transientScale, first) * gain);
        onceFinal(first);
    });
}

} // namespace varuz
