#pragma once

#include "vexim/codecs/vxw/subbands.h"

namespace vexim {

/// Writes every position of `region` once, in `order`, as its offset from the region's origin.
void VXW_scan(VXWScanOrder order, const VXWRegion& region, std::uint32_t* offsets);

} // namespace vexim
