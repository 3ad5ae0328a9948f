#pragma once

#include "zarvo/core/binary.h"

namespace vexim {

/// Expands one LZ4 block until `output` is full; whatever the block holds after that is left unread, as
/// a wrapped stream's length says where its data ends. False when the block ends first, or refers to a
/// byte before the start of `output`. Nothing outside the two spans, both shorter than 2 GiB, is touched
/// either way.
bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output);

} // namespace vexim
