#pragma once

// QOIX, the lossless format of nearly all of the editor's pictures. It adds to the idea of QOI a
// prediction from the row above, a codec each for 8-bit colour, 8-bit grey and 10-bit samples,
// premultiplied alpha, and an optional LZ4 wrapper.

#include "vexim/codecs/decoded.h"
#include "zarvo/core/binary.h"

#include <optional>

namespace vexim {

inline constexpr std::string_view qoixMagic = "qoix";
inline constexpr std::uint8_t qoixVersion = 1;

enum class QoixColorMode : std::uint8_t { srgb, linear, premultiplied };

/// With `lz4` the header is followed by the stream's length (big-endian, 31 bits) and one LZ4 block.
enum class QoixCompression : std::uint8_t { none, lz4 };

/// The header's fields after the magic number, in the file's order; there they are big-endian.
struct qoi_desc {
    std::uint32_t width;
    std::uint32_t height;
    std::uint8_t version;
    std::uint8_t channels;
    std::uint8_t bitDepth; ///< 8, or 10 for samples that are widened to 16 bits
    QoixColorMode colorMode;
    QoixCompression compression;
    float pixelAspectRatio;
    float resolutionDPI;
};

/// Decodes a whole file to the pixel type that its header names.
std::optional<DecodedPixels> qoix_lz4_decode(zarvo::Bytes file);

} // namespace vexim
