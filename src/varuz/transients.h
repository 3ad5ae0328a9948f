#pragma once

// Tells onsets from steady partials by where in the frame a bin's energy lies. All arrays come from
// `binArray`.

#include "varuz/tables.h"

namespace varuz {

/// The centre-of-gravity cost of each bin: slightly negative where its energy lies at the window's
/// peak, and rising steeply with the distance from it. `scratch` is as long as `cost`.
void computeCOGCost(std::span<float> cost, int fftSize, int span, int analysisLength,
                    std::span<const Complex> spectrum, std::span<Complex> scratch);

/// The factor on each resampled bin's wish to restart its phase: above 1 at an onset, and negative
/// for a steady partial.
void computeTransientness(std::span<float> out, std::span<const float> cost, std::span<const float> binOffset,
                          float transientGainDb, const ConstantTables& tables);

} // namespace varuz
