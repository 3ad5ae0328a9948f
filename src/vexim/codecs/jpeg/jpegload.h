#pragma once

#include "vexim/codecs/decoded.h"
#include "vexim/io.h"

#include <optional>

namespace vexim::jpeg {

/// Decodes the JPEG file at the stream's position to 8-bit pixels of 1, 3 or 4 `channels`, or with 0 to
/// as many as the file has. Nothing for any other count, or when the decoder refuses the file.
std::optional<DecodedPixels> decompress_jpeg_image_from_stream(IOStream& stream, int channels);

} // namespace vexim::jpeg
