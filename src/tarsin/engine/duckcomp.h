#pragma once

#include "kestal/dsp/stereo.h"
#include "tarsin/engine/fader.h"

namespace tarsin {

/// Turns the reverb down while the dry signal is loud: a feedback compressor with an instant attack.
class DuckComp {
public:
    void initialize(float sampleRate);

    /// Ducks `io` in place and writes the gain of each frame to `gains`. `wet` glides from 0 (untouched)
    /// to 1; once faded out, the ducker rests and forgets what it has heard.
    void nextBuffer(std::span<kestal::StereoFrame> io, std::span<const kestal::StereoFrame> sideChain,
                    std::span<double> gains, float duckDb, double wet);

private:
    void reset();
    double nextGain(double magnitude, double perThreshold);

    double gain_ = 1, envelope_ = 0;
    double attack_ = 0, release_ = 0;
    Fader fader_;
};

} // namespace tarsin
