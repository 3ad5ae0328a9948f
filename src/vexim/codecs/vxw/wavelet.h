#pragma once

#include "vexim/codecs/vxw/vxw.h"

namespace vexim {

/// The inverse integer 5/3 wavelet of every plane, in place. False when memory runs out.
bool VXW_idwt(const VXW_image_descriptor_t& header, std::int16_t* planes);

/// The amounts of the lifting steps, from a sample's two neighbours. Edges are mirrored.
namespace lifting {

constexpr int update(int before, int after) {
    return (before + after + 2) >> 2;
}

// The format rounds the two directions differently.
constexpr int predictDown(int above, int below) {
    return (above + below) >> 1;
}

constexpr int predictAcross(int left, int right) {
    return (left + right + 1) >> 1;
}

} // namespace lifting
} // namespace vexim
