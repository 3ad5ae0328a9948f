#pragma once

#include "vexim/codecs/decoded.h"
#include "zarvo/core/binary.h"

#include <optional>

namespace vexim {

inline constexpr std::string_view qoiMagic = "qoif";

/// Decodes a QOI file to 3 or 4 `channels`, or to the file's own for 0. When the data ends early the
/// last pixel fills the rest.
std::optional<DecodedPixels> qoi_decode(zarvo::Bytes file, int channels = 0);

} // namespace vexim
