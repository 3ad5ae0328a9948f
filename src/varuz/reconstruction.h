#pragma once

#include "varuz/bins.h"

#include <array>
#include <cstdint>

namespace varuz {

/// The overlap-add of one output bus: the current block, and what frames have already left for later ones.
/// Positions count the samples of the bus from its start.
class MultichannelReconstruction {
public:
    /// What is added may end up to `maxFrames` + `reach` samples after the start of the current block.
    void initialize(int numChannels, int maxFrames, int reach);

    /// Drops the current block; the next `frames` samples become it.
    void beginBlock(int frames);

    /// Adds `samples` from `position` on, which is no earlier than the current block.
    void add(int channel, std::int64_t position, std::span<const float> samples);

    std::span<const float> block(int channel) const;

private:
    // The block slides along buffers of twice its reach, so samples are moved only now and then.
    std::array<zarvo::Vec<float>, maxChannels> sums_;
    int numChannels_ = 0;
    int reach_ = 0;
    std::int64_t origin_ = 0; ///< The position of the buffers' first sample.
    int blockStart_ = 0;
    int frames_ = 0;
};

} // namespace varuz
