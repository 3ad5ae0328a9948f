#pragma once

#include "artwork/encode/encode.h"

namespace artwork {

/// The wavelet coefficients of the image in the header's colour mode, one plane after another.
std::vector<int> vxwCoefficients(const vexim::Image& image, const vexim::VXW_image_descriptor_t& header);

} // namespace artwork
