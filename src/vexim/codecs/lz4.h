#pragma once

#include "zarvo/core/binary.h"

namespace vexim {

/// Expands one LZ4 block until `output` is full; whatever the block holds after that is left unread, as
/// a wrapped stream's length says where its data ends. False when the block ends first, when a literal
/// run or a match would run past the end of `output`, or when a match reaches before its start. Nothing
/// outside the two spans, both shorter than 2 GiB, is touched either way.
bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output);

/// Our own decoder, to the same contract: `decompressLZ4` itself where there is no LZ4 library, and where
/// there is one, the judge of every block that the library's exact decoding refuses.
bool decodeLZ4Block(zarvo::Bytes block, std::span<std::uint8_t> output);

} // namespace vexim
