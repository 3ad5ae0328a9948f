#pragma once

#include "varuz/bins.h"

#include <array>

namespace varuz {

/// The overlap-add of one output bus: the current block, and what frames have already left for later ones.
class MultichannelReconstruction {
public:
    /// A frame may end up to `maxSpan` samples after the block it is added in.
    void initialize(int numChannels, int maxFrames, int maxSpan);

    /// Drops the previous block.
    void beginBlock(int frames);

    /// Adds `samples` from `start` on, counted from the beginning of the block.
    void add(int channel, int start, std::span<const float> samples);

    std::span<const float> block(int channel) const;

private:
    // The block slides along buffers of twice its reach, so samples are moved only now and then.
    std::array<zarvo::Vec<float>, maxChannels> sums_;
    int numChannels_ = 0;
    int reach_ = 0;
    int blockStart_ = 0;
    int frames_ = 0;
};

} // namespace varuz
