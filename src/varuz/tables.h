#pragma once

#include "varuz/bins.h"
#include "varuz/settings.h"

namespace varuz {

/// The pitch shifter's tuning, bin by bin, drawn from curves over the musical scale.
struct ConstantTables {
    void layOut(zarvo::MergedAllocation& memory, int numBins);

    void computeConstantTables(int fftSize, float sampleRate, int advance, Variant variant);

    /// The tables of the formant correction. Call it after `computeConstantTables`.
    void computeConstantTablesForEstimation();

    std::span<float> noteOfBin;          ///< As a MIDI note number.
    std::span<float> horizontalWeight;   ///< Trust in a phase carried over from the previous frame.
    std::span<float> verticalDecay;      ///< What is left of a weight after one step to a neighbour.
    std::span<float> phaseAgreement;     ///< Bonus of a neighbour's phase against a carried-over one.
    std::span<float> transientScale;     ///< From centre-of-gravity cost to transientness.
    std::span<float> transientSmoothing; ///< One-pole coefficient along frequency.
    std::span<float> freshBinWeight;     ///< Discourages a bin from restarting twice in a row.
    std::span<float> seedGain;           ///< Gain of a bin that restarts its phase.

    std::span<float> formantWeight;     ///< How much of the formant correction applies.
    std::span<float> envelopeSpread;    ///< How much of a peak reaches its neighbours.
    std::span<float> envelopeSmoothing; ///< One-pole coefficient along frequency.
};

} // namespace varuz
