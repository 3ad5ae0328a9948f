#pragma once

// The steps that the formats' loaders have in common.

#include "vexim/codecs/decoded.h"
#include "vexim/image.h"
#include "vexim/io.h"

#include <optional>
#include <string_view>

namespace vexim {

/// Reads the next bytes without moving the position. False when there are too few.
bool peek(IOStream& stream, std::span<std::uint8_t> destination);

/// Whether the next bytes are `magic` (at most eight). The position does not move.
bool startsWith(IOStream& stream, std::string_view magic);

/// The channel count, 1 to 4, when `flags` settle both colour and alpha; otherwise 0, for the file's own.
int requestedChannels(LoadFlags flags);

/// A whole file in memory.
struct FileBytes {
    HeapBlock block;
    std::size_t size;

    std::span<const std::uint8_t> bytes() const { return {block.get(), size}; }
};

/// Checks `flags` and reads the stream from its start to its end; otherwise fails `image`.
std::optional<FileBytes> beginLoad(Image& image, IOStream& stream, LoadFlags flags);

/// Gives a codec's result to `image` and converts it as `flags` ask. Fails `image` when the codec
/// refused the file or the picture is too large.
void finishLoad(Image& image, std::optional<DecodedPixels> decoded, LoadFlags flags);

} // namespace vexim
