/*
 * Turns the channel pointers of a host's block, any of which may be missing, into a full set for
 * the client. `gather` refills both lists for a slice, in space reserved by the constructor, so
 * the layout and `frames` must stay within the maxima given there.
 */
#include "zarvo/vst3/channels.h"

namespace zarvo::vst3 {

HostChannels::HostChannels(const AudioBusBuffers* buses, int32 busCount) {
    if (buses && busCount > 0) {
        buffers_ = buses[0].channelBuffers32;
        count_ = buses[0].numChannels;
    }
}

float* HostChannels::at(int channel, int frame) const {
    return channel < count_ && buffers_ && buffers_[channel] ? buffers_[channel] + frame : nullptr;
}

SliceBuffers::SliceBuffers(int maxInputs, int maxOutputs, int maxFrames)
    : maxFrames_(maxFrames), inputCopies_(maxInputs * maxFrames), discarded_(maxOutputs * maxFrames),
      inputs_(maxInputs), outputs_(maxOutputs) {}

void SliceBuffers::gather(LegalIO layout, HostChannels hostInputs, HostChannels hostOutputs, int start,
                          int frames) {
    inputs_.clear();
    for (int channel = 0; channel < layout.numInputs; ++channel) {
        // Each channel has its own stretch: with `maxFrames_` at 64, channel 2 starts at 128.
        float* copy = &inputCopies_[channel * maxFrames_];
        if (const float* source = hostInputs.at(channel, start))
            std::copy_n(source, frames, copy);
        else
            std::fill_n(copy, frames, 0.f);
        inputs_.pushBack(copy);
    }

    outputs_.clear();
    for (int channel = 0; channel < layout.numOutputs; ++channel) {
        float* target = hostOutputs.at(channel, start);
        outputs_.pushBack(target ? target : &discarded_[channel * maxFrames_]);
    }
    // The client never sees these channels, so they would keep stale samples. The inputs are
    // already copied, so clearing a shared buffer does not harm them.
    for (int surplus = layout.numOutputs; surplus < hostOutputs.count(); ++surplus)
        if (float* target = hostOutputs.at(surplus, start))
            std::fill_n(target, frames, 0.f);
}

} // namespace zarvo::vst3
