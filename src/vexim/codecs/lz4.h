#pragma once

#include "zarvo/core/binary.h"

namespace vexim {

/// Expands one LZ4 block. False unless it is well formed and fills `output` exactly; nothing outside
/// the two spans, both shorter than 2 GiB, is touched either way.
bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output);

} // namespace vexim
