/*
 * Smooths gain and width into scratch arrays, then applies both frame by frame; a buffer may hold
 * at most `maxFrames`.
 */
#include "tarsin/engine/mixchan.h"

namespace tarsin {

void MixChan::initialize(float sampleRate, int maxFrames) {
    gainSmoother_.initialize(sampleRate);
    widthSmoother_.initialize(sampleRate);
    gains_.resize(maxFrames);
    widths_.resize(maxFrames);
}

void MixChan::nextBuffer(std::span<kestal::StereoFrame> io, Levels target) {
    const std::span gains(gains_.data(), io.size()), widths(widths_.data(), io.size());
    gainSmoother_.nextBuffer(target.gain, gains);
    widthSmoother_.nextBuffer(target.width, widths);
    for (std::size_t i = 0; i < io.size(); ++i) {
        const kestal::StereoFrame own = io[i], opposite{own[1], own[0]};
        // Sum is middle, difference is sides: 1 and 0 at width 2 become 1.5 and -0.5 before the
        // gain.
        io[i] = ((own + opposite) + (own - opposite) * widths[i]) * 0.5 * gains[i];
    }
}

} // namespace tarsin
