#pragma once

#include "vexim/codecs/jpeg/frame.h"
#include "vexim/codecs/jpeg/idct.h"
#include "vexim/heap.h"

namespace vexim::jpeg {

/// The samples of one row of MCUs: blocks go in, scan lines come out.
class McuRow {
public:
    /// False when the memory cannot be had.
    bool initialize(const Frame& frame);

    /// Turns a block into samples, in place of those of the row above.
    void reconstruct(BlockPosition position, const Block& block);

    /// One line of the row: a byte for each pixel of a grey frame, or R, G, B and 255.
    /// Valid until the next call.
    std::span<const std::uint8_t> scanLine(int line);

private:
    SampleArea plane(int component) const;

    Frame frame_;
    int pitch_ = 0;
    bool doublesChroma_ = false; // where chroma is halved both ways; otherwise its samples are repeated
    HeapBlock planes_;
    HeapBlock colorLine_;
};

} // namespace vexim::jpeg
