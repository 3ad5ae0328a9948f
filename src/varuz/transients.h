#pragma once

// Tells onsets from steady partials by where in the frame a bin's energy lies. All arrays come from
// `binArray`.

#include "varuz/spectrum.h"
#include "varuz/tables.h"

namespace varuz {

/// The centre-of-gravity cost of each bin: slightly negative where its energy lies at the window's
/// peak, and rising steeply with the distance from it. `scratch` is as long as `cost`.
void computeCOGCost(std::span<float> cost, int fftSize, int span, int analysisLength,
                    std::span<const Complex> spectrum, std::span<Complex> scratch);

/// The cost at the position that each resampled bin was read from.
void interpolateCost(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset);

/// 1 - smoothed cost * scale * gain.
void scaleTransientness(std::span<float> out, float transientGainDb, const ConstantTables& tables);

/// The factor on each resampled bin's wish to restart its phase: above 1 at an onset, and negative
/// for a steady partial. `alongside(first)` is called for every step of bins while the transientness
/// is smoothed along frequency (see `smoothAlongFrequency`); by then `binOffset` has been read, and
/// `alongside` may change it.
void computeTransientness(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset,
                          float transientGainDb, const ConstantTables& tables, auto&& alongside) {
    constexpr float lastBinSmoothedCost = 1000;
    interpolateCost(out, cost, binOffset);
    smoothAlongFrequency(out, tables.transientSmoothing, alongside);
    out.front() = 0;
    out.back() = lastBinSmoothedCost;
    scaleTransientness(out, transientGainDb, tables);
}

} // namespace varuz
