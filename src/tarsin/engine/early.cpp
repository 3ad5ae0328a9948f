/*
 * Runs a nest of delays, swayed by slow oscillators, in two forms: over the two channels of a
 * stereo signal, and over four independent mono lanes that can be mixed with their input. Both
 * advance the oscillators once per frame and derive that frame's delays from them.
 */
#include "tarsin/engine/early.h"

namespace tarsin {

using kestal::StereoFrame;

void OrvaneEarlyReflections::initialize(float sampleRate, float maxScale) {
    // The nest is sized for this scale, so later delay scales must not exceed it.
    nest_.initialize(sampleRate, maxScale * reflections::longestDelaySeconds);
    oscillators_.initialize(sampleRate);
}

void OrvaneEarlyReflections::nextBuffer(std::span<StereoFrame> io, double delayScale, double gainScale,
                                        double width) {
    zarvo::runWide([=, this] {
        const auto scale = zarvo::splat<StereoFrame>(delayScale);
        const auto gains = reflections::gains(zarvo::splat<StereoFrame>(gainScale));
        const StereoFrame inPhase{width, 1};
        for (StereoFrame& frame : io) {
            const auto phasors = oscillators_.next();
            const auto sway = [&](int i) {
                // The second channel sways with re, the first with im + width * (re - im). With re
                // = 1 and im = 0, a width of 0.25 gives 0.25 and 1; at a width of 1 both channels
                // move together.
                return (phasors.re[i] - phasors.im[i]) * inPhase + phasors.im[i];
            };
            frame = nest_.nextSample(frame, reflections::delaySeconds(scale, sway(0), sway(1)), gains);
        }
    });
}

void OrvaneReflectionsMono::initialize(float sampleRate, float maxScale) {
    nest_.initialize(sampleRate, maxScale * reflections::longestDelaySeconds);
    oscillators_.initialize(sampleRate);
    mixLevel_.setSampleRate(sampleRate);
}

void OrvaneReflectionsMono::nextBuffer(std::span<Lanes> io, std::span<const Lanes> scale, const Lanes& gain,
                                       double mix) {
    zarvo::runWide([=, this, &gain] {
        const auto gains = reflections::gains(gain);
        for (std::size_t i = 0; i < io.size(); ++i) {
            // All four lanes share this sway; they differ through their own entries in scale.
            const zarvo::f64x2 sway = oscillators_.next().im;
            const auto delays = reflections::delaySeconds(scale[i], sway[0], sway[1]);
            // The nest runs whatever the mix is, so its delays are already filled when the mix
            // rises.
            io[i] = mixLevel_.nextMix(mix, nest_.nextSample(io[i], delays, gains), io[i]);
        }
    });
}

} // namespace tarsin
