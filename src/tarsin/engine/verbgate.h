#pragma once

#include "kestal/dsp/stereo.h"
#include "tarsin/engine/fader.h"

namespace tarsin {

/// A gate on the reverb, keyed by the reverb itself. It shuts quickly, but for a little that lingers.
class VerbGate {
public:
    void initialize(float sampleRate);

    /// Gates `io` in place and writes the gain of each frame to `gains`. `mix` glides from 0 (untouched)
    /// to 1; once faded out, the gate rests and forgets what it has heard.
    void nextBuffer(std::span<kestal::StereoFrame> io, std::span<double> gains, float thresholdDb,
                    double mix);

private:
    /// Jumps to every new maximum, holds it, then lets it fall.
    struct PeakHold {
        int holdSteps = 0;
        double retention = 0;
        double value = 0;
        int stepsLeft = 0;

        void step(double x);
    };

    struct Envelopes {
        double power = 0;
        PeakHold fast;
        double smoothedFast = 0;
        PeakHold slow;
    };

    double nextGain(Envelopes& envelopes, double x, double perThreshold) const;

    Envelopes envelopes_, atRest_;
    double powerSpeed_ = 0, smoothingSpeed_ = 0;
    Fader fader_;
};

} // namespace tarsin
