#pragma once

namespace varuz {

/// The two tunings of the phase integration.
enum class Variant { first, second };

/// One shifted copy of the input.
struct PitchVoice {
    int outputBus = 0;
    float pitchRatio[2] = {1, 1}; ///< For each channel; 2 is an octave up.
    float formantRatio = 1;       ///< 1 switches the formant correction off.
    float formantAmount = 1;      ///< From 0 to 1.
    float lowGainDb = 0;
    float midGainDb = 0;
    float highGainDb = 0;
    float lowFrequency = 150;   ///< Where the middle band starts, in Hz.
    float highFrequency = 3000; ///< Where it ends.
};

struct PitchQuality {
    int overlap = 3;               ///< Frames per span, 1 to 6.
    float tolerance = 0.00012f;    ///< Bins under this percentage of the peak power get random phases.
    float spanSeconds = 0.017278f; ///< How much of each frame is played.
    float fftSizeFactor = 1;       ///< Scales the zero padding.
    float octaveGainDb = -6;       ///< Gain for each octave of shift.
    float transientGainDb = 0;     ///< How strongly onsets reset phases.
    float horizontalGainDb = 0;    ///< How strongly phases follow the previous frame.
    float maxFrequency = 20000;    ///< Bins above it pass unchanged. Read when the FFT size changes.
    Variant variant = Variant::first;

    bool operator==(const PitchQuality&) const = default;
};

} // namespace varuz
