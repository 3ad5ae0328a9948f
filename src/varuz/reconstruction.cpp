/*
 * Sums overlapping frames into one buffer per channel, along which the current block moves. For
 * each block the order is `beginBlock`, then `add` for what lands in it, then `block` to read the
 * finished sums. Positions count along the whole bus, and `origin_` turns them into buffer
 * indices.
 */
#include "varuz/reconstruction.h"

#include <cassert>

namespace varuz {

void MultichannelReconstruction::initialize(int numChannels, int maxFrames, int reach) {
    numChannels_ = numChannels;
    reach_ = maxFrames + reach;
    origin_ = 0;
    blockStart_ = frames_ = 0;
    for (int c = 0; c < numChannels; ++c)
        sums_[c].assign(2 * reach_, 0);
}

void MultichannelReconstruction::beginBlock(int frames) {
    blockStart_ += frames_;
    frames_ = frames;
    // The full reach still fits behind the block start, so nothing has to move yet.
    if (blockStart_ <= reach_)
        return;
    for (auto& sum : std::span(sums_).first(numChannels_))
        std::fill(std::copy(sum.begin() + blockStart_, sum.end(), sum.begin()), sum.end(), 0.0f);
    // Without this, later positions would land `blockStart_` samples too far along the shifted
    // buffers.
    origin_ += blockStart_;
    blockStart_ = 0;
}

void MultichannelReconstruction::add(int channel, std::int64_t position, std::span<const float> samples) {
    // What reaches further than that would overrun the buffers, or be cut off when the block slides on.
    assert(position - origin_ >= blockStart_ &&
           position - origin_ + std::ssize(samples) <= blockStart_ + reach_);
    float* sum = &sums_[channel][static_cast<std::size_t>(position - origin_)];
    for (const float sample : samples)
        *sum++ += sample;
}

std::span<const float> MultichannelReconstruction::block(int channel) const {
    return std::span(sums_[channel]).subspan(blockStart_, frames_);
}

} // namespace varuz
