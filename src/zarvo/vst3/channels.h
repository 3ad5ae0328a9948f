#pragma once

#include "zarvo/client/client.h"
#include "zarvo/vst3/abi/processor.h"

namespace zarvo::vst3 {

/// The channels of a block's first input or output bus. Any of them may be null.
class HostChannels {
public:
    HostChannels(const AudioBusBuffers* buses, int32 busCount);

    int count() const { return count_; }
    /// Null for a channel that the host did not supply.
    float* at(int channel, int frame) const;

private:
    float** buffers_ = nullptr;
    int count_ = 0;
};

/// The buffers that the client gets for one slice, whatever the host supplied: a missing input is silent
/// and a missing output is discarded. Inputs are copies, as a host may use one buffer for both.
/// Audio thread; allocates only when constructed.
class SliceBuffers {
public:
    SliceBuffers(int maxInputs, int maxOutputs, int maxFrames);

    void gather(LegalIO layout, HostChannels hostInputs, HostChannels hostOutputs, int start, int frames);

    std::span<const float*> inputs() { return inputs_; }
    std::span<float*> outputs() { return outputs_; }

private:
    int maxFrames_;
    Vec<float> inputCopies_, discarded_;
    Vec<const float*> inputs_;
    Vec<float*> outputs_;
};

} // namespace zarvo::vst3
