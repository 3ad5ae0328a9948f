#pragma once

#include "vexim/codecs/jpeg/block.h"

#include <cstddef>

namespace vexim::jpeg {

/// The top left of a rectangle of 8-bit samples.
struct SampleArea {
    std::uint8_t* samples;
    std::ptrdiff_t pitch;

    SampleArea movedBy(int x, int y) const { return {samples + y * pitch + x, pitch}; }
};

/// The inverse DCT in integers, rows first: writes the block's 8 x 8 samples.
void idct(const Block& block, SampleArea output);

/// Writes the block at twice its size, 16 x 16 samples. The spectrum is split into those of the four
/// quarters, so the enlargement is smooth and takes no pass over the samples.
void idctDoubled(const Block& block, SampleArea output);

} // namespace vexim::jpeg
