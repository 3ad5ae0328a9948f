/*
 * Decodes a whole picture in one call: it starts a decoder, pulls one line per row and converts
 * each to the wanted channels in a single block of pixels. Lines hold one byte per pixel for a
 * grey file and four for a colour one, so the writer is picked once, by component count. A refusal
 * on the way drops everything, so the caller gets a full picture or nothing.
 */
#include "vexim/codecs/jpeg/jpegload.h"

#include "vexim/codecs/jpeg/decoder.h"

#include <algorithm>
#include <cstring>

namespace vexim::jpeg {
namespace {

constexpr std::size_t bytesPerColor = 4;

void writeGreyLine(Bytes line, int channels, std::uint8_t* output) {
    if (channels == 1) {
        std::ranges::copy(line, output);
        return;
    }
    for (const std::uint8_t grey : line) {
        output = std::fill_n(output, 3, grey);
        if (channels == 4)
            *output++ = 255;
    }
}

void writeColorLine(Bytes line, int channels, std::uint8_t* output) {
    if (channels == 4) {
        std::ranges::copy(line, output);
    } else if (channels == 3) {
        // Whole colours are quicker to copy, and each one's alpha is overwritten by the next.
        const std::size_t last = line.size() - bytesPerColor;
        for (std::size_t i = 0; i < last; i += bytesPerColor, output += 3)
            std::memcpy(output, &line[i], bytesPerColor);
        // A fourth byte here would land in the next row, or past the block after the last one.
        std::memcpy(output, &line[last], 3);
    } else {
        // The weights add up to 65536, so white stays 255, and adding 32768 rounds to the nearest.
        for (std::size_t i = 0; i < line.size(); i += bytesPerColor)
            *output++ =
                std::uint8_t((19595 * line[i] + 38470 * line[i + 1] + 7471 * line[i + 2] + 32768) >> 16);
    }
}

} // namespace

std::optional<DecodedPixels> decompress_jpeg_image_from_stream(IOStream& stream, int channels) {
    if (channels < 0 || channels == 2 || channels > 4)
        return std::nullopt;
    jpeg_decoder decoder(stream);
    if (!decoder.start())
        return std::nullopt;
    const Frame& frame = decoder.frame();
    if (channels == 0)
        channels = frame.componentCount;

    const std::size_t pitch = std::size_t(frame.width) * channels;
    HeapBlock pixels = allocateArray(pitch * frame.height);
    if (!pixels)
        return std::nullopt;
    const auto writeLine = frame.componentCount == 1 ? writeGreyLine : writeColorLine;
    for (int y = 0; y < frame.height; ++y) {
        const Bytes line = decoder.decode();
        // An empty line is how the decoder reports failure.
        if (line.empty())
            return std::nullopt;
        writeLine(line, channels, &pixels[y * pitch]);
    }

    const PixelType type = pixelTypeOf(channels, SampleType::uint8);
    const auto [pixelAspectRatio, resolutionDPI] = decoder.density();
    return DecodedPixels{std::move(pixels), type, frame.width, frame.height, pixelAspectRatio, resolutionDPI};
}

} // namespace vexim::jpeg
