#pragma once

// How every format client makes a host's block safe, however long it is and whichever channels it has.

#include "zarvo/client/client.h"

namespace zarvo {

/// The input or output channels of one block. The array may be null, and so may any channel.
template <class Sample>
struct HostChannels {
    Sample* const* buffers = nullptr;
    int count = 0;

    /// Null for a channel that the host did not supply.
    Sample* at(int channel, int frame) const {
        return channel < count && buffers && buffers[channel] ? buffers[channel] + frame : nullptr;
    }

    /// Zeroes a stretch of the channels from `firstChannel` on.
    void silence(int firstChannel, int start, int frames) const {
        for (int channel = firstChannel; channel < count; ++channel)
            if (Sample* target = at(channel, start))
                std::fill_n(target, frames, Sample(0));
    }
};

/// The buffers that the client gets for one slice, whatever the host supplied: a missing input is silent,
/// a missing output is a scratch buffer and a surplus one is zeroed. Inputs are copies, as a host may use
/// one buffer for both. Audio thread; allocates only when constructed.
class SliceBuffers {
public:
    explicit SliceBuffers(const Client& client);

    /// The length to reset the client with and to slice by, for a host that announces blocks of at most
    /// `announcedFrames`. It is positive even if the host announces nothing.
    int sliceFrames(int announcedFrames = 0) const {
        return announcedFrames > 0 ? std::min(announcedFrames, capacity_) : capacity_;
    }

    /// Prepares the frames of the block from `start` on, at most `sliceFrames` of them. With no
    /// `hostOutputs`, the client renders into the scratch buffers, to be read from `outputs`.
    template <class Sample>
    void gather(LegalIO layout, HostChannels<Sample> hostInputs, HostChannels<float> hostOutputs, int start,
                int frames) {
        inputs_.clear();
        for (int channel = 0; channel < layout.numInputs; ++channel) {
            float* copy = &inputCopies_[channel * capacity_];
            if (const Sample* source = hostInputs.at(channel, start))
                std::copy_n(source, frames, copy);
            else
                std::fill_n(copy, frames, 0.f);
            inputs_.pushBack(copy);
        }
        gatherOutputs(layout.numOutputs, hostOutputs, start, frames);
    }

    std::span<const float*> inputs() { return inputs_; }
    std::span<float*> outputs() { return outputs_; }

private:
    void gatherOutputs(int count, HostChannels<float> hostOutputs, int start, int frames);

    int capacity_;
    Vec<float> inputCopies_, outputScratch_;
    Vec<const float*> inputs_;
    Vec<float*> outputs_;
};

/// Calls `use(start, frames)` for each slice of a block, in order.
template <class Use>
void forEachSlice(int blockFrames, int sliceFrames, Use use) {
    for (int start = 0, frames; start < blockFrames; start += frames) {
        frames = std::min(sliceFrames, blockFrames - start);
        use(start, frames);
    }
}

} // namespace zarvo
