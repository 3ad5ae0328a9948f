#pragma once

// Formant correction: the spectral envelope of the input is moved by a ratio of its own.

#include "varuz/tables.h"

namespace varuz {

/// Moves `envelope`, a smooth outline of the power, one frame towards that of `spectrum`.
/// `scratch` is as long as the envelope.
void estimateSpectralEnvelope(std::span<const Complex> spectrum, const ConstantTables& tables,
                              float frameRate, std::span<float> envelope, std::span<float> scratch);

/// Weights a resampled spectrum by the moved envelope against the envelope as it lies.
void correctFormants(std::span<Complex> spectrum, std::span<const float> envelope,
                     const ConstantTables& tables, const PitchVoice& voice);

} // namespace varuz
