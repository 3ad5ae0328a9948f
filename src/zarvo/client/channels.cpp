#include "zarvo/client/channels.h"

namespace zarvo {
namespace {

/// Automation moves once a slice, so this bounds its coarseness for clients that take any length.
constexpr int longestSlice = 512;

int maxSliceOf(const Client& client) {
    const int wanted = client.maxFramesInProcess();
    return wanted > 0 ? std::min(wanted, longestSlice) : longestSlice;
}

} // namespace

SliceBuffers::SliceBuffers(const Client& client)
    : capacity_(maxSliceOf(client)), inputCopies_(client.maxInputs() * capacity_),
      outputScratch_(client.maxOutputs() * capacity_), inputs_(client.maxInputs()),
      outputs_(client.maxOutputs()) {}

void SliceBuffers::gatherOutputs(int count, HostChannels<float> hostOutputs, int start, int frames) {
    outputs_.clear();
    for (int channel = 0; channel < count; ++channel) {
        float* target = hostOutputs.at(channel, start);
        outputs_.pushBack(target ? target : &outputScratch_[channel * capacity_]);
    }
    hostOutputs.silence(count, start, frames);
}

} // namespace zarvo
