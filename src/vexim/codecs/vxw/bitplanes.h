#pragma once

// A subband starts with the number of its highest bit plane (4 bits). Each plane, down to 1, then has
// - a sorting pass: for each coefficient whose first 1 is in this plane, its sign and its distance in
//   the list of those that are still zero; a distance beyond the list's end closes the pass;
// - a refinement pass: one more bit of each coefficient that was found in an earlier plane.
// A distance is written without its leading 1, with a 0 before each further bit and a 1 at the end.

#include "vexim/codecs/bitreader.h"
#include "vexim/codecs/vxw/vxw.h"

namespace vexim {

inline constexpr int vxwBitplaneFieldBits = 4;

/// Decodes into the zeroed `planes` until the bits end or all are known; what stays unknown of a
/// coefficient is rounded to the middle. False when memory runs out.
bool VXW_decode_coefficients(const VXW_image_descriptor_t& header, BitReader bits, std::int16_t* planes);

} // namespace vexim
