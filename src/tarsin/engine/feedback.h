#pragma once

// What the audio thread tells the editor, twelve times per second of audio.

#include "tarsin/engine/bands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tarsin {

/// One snapshot of the meters. Levels and gains are amplitudes; what was never measured is NaN.
struct FeedbackData {
    static constexpr float perSecond = 12;
    static constexpr float notMeasured = std::numeric_limits<float>::quiet_NaN();

    /// The spectrum's points are evenly spaced in frequency.
    static constexpr int spectrumPoints = 288;
    static constexpr float spectrumLowestHz = 80, spectrumHighestHz = 18000;

    /// Left, then right, after the bus's gain and width.
    struct Bus {
        std::array<float, 2> peak{notMeasured, notMeasured};
        std::array<float, 2> level{notMeasured, notMeasured};
    };

    /// What the gate or the ducker hears, and the gain it answers with.
    struct Dynamics {
        float peak = notMeasured, level = notMeasured, gain = notMeasured;
    };

    float sampleRate = notMeasured; ///< The engine's own, which HQ may double.
    std::uint32_t reserved = 0;
    std::int32_t numInputs = 0;
    Bus dry, early, reverb, output;
    Dynamics gate, duck;
    std::array<bool, numBands> resonanceFlags{}; ///< The band's loop gain exceeds 1.
    /// Seconds, of which about 7 make the decay time. Infinite when a band does not decay, and NaN at
    /// rates too low for the tank.
    float decayEstimate = 0;
    std::array<float, spectrumPoints> spectrumDb = [] {
        std::array<float, spectrumPoints> points{};
        points.fill(notMeasured);
        return points;
    }();
};

static_assert(offsetof(FeedbackData, dry) == 12 && offsetof(FeedbackData, gate) == 76 &&
              offsetof(FeedbackData, resonanceFlags) == 100 && offsetof(FeedbackData, spectrumDb) == 112 &&
              sizeof(FeedbackData) == 1264);

/// An editor that wants measurements derives from this as well as from `IGraphics`, both publicly.
class IFeedbackSink {
public:
    /// Audio thread, holding the client's editor flag, whether or not the window is open. Must neither
    /// wait nor allocate.
    virtual void sendFeedback(const FeedbackData& record) = 0;

protected:
    ~IFeedbackSink() = default;
};

} // namespace tarsin
