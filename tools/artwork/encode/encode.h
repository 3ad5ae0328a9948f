#pragma once

// Encoders for the editor's own image formats. The plug-ins hold only the decoders.

#include "vexim/codecs/qoix.h"
#include "vexim/codecs/vxw/vxw.h"
#include "vexim/image.h"

#include <limits>
#include <vector>

namespace artwork {

using EncodedFile = std::vector<std::uint8_t>;

/// An image over packed rows that stay the caller's. Its `convertTo` leaves them as they are.
inline vexim::Image imageOver(void* pixels, vexim::PixelType type, int width, int height) {
    return {.type = type,
            .data = static_cast<std::uint8_t*>(pixels),
            .allocation = nullptr,
            .width = width,
            .height = height,
            .layerCount = 1,
            .pitch = width * pixelTypeSize(type),
            .error = nullptr};
}

/// 8-bit samples are stored exactly, 16-bit samples rounded to 10 bits. Empty for what the format
/// cannot hold: float samples, `LAP8`, or no pixels.
EncodedFile encodeQOIX(const vexim::Image& image,
                       vexim::QoixCompression compression = vexim::QoixCompression::lz4);

struct VXWOptions {
    /// Ignored for a grey image. Only `yCoCgR` is lossless; `oklab` spends its bits where eyes look.
    vexim::VXWColorMode colorMode = vexim::VXWColorMode::oklab;
    vexim::VXWScanOrder scanOrder = vexim::VXWScanOrder::snake;
    int maxLevels = vexim::VXW_image_descriptor_t::levelLimit;
    bool chromaDelay = true;

    /// The file is cut off here, which is how its quality is chosen. At least 7.
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
};

/// Empty unless the image is `L8` or `RGB8`, with 8 to 65,535 pixels on each side.
EncodedFile encodeVXW(const vexim::Image& image, const VXWOptions& options = {});

} // namespace artwork
