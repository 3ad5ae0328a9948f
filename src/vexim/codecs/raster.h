#pragma once

// What QOI and the three QOIX codecs share: one pass over the pixels, in which each operation yields
// a pixel and how often it repeats.

#include "vexim/codecs/decoded.h"

#include <limits>
#include <optional>

namespace vexim {

/// Grey codecs keep their value in `r`.
template <class T>
struct RasterPixel {
    using Sample = T;
    Sample r, g, b, a;

    bool operator==(const RasterPixel&) const = default;
};
using Pixel8 = RasterPixel<std::uint8_t>;
using Pixel10 = RasterPixel<std::uint16_t>;

/// Where the next pixel goes.
template <class Pixel>
struct RasterPosition {
    int x;
    const Pixel* rowAbove; ///< null in the first row
};

/// A count of repeats that outlasts any image.
inline constexpr int repeatToEnd = std::numeric_limits<int>::max();

constexpr bool validRasterSize(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t pixelLimit = 400'000'000;
    return width != 0 && height != 0 && height < pixelLimit / width;
}

namespace detail {

/// 10-bit samples are spread over 16 bits, so that white stays white.
template <class Sample>
Sample widen(Sample value) {
    return sizeof(Sample) == 1 ? value : Sample(value << 6 | value >> 4);
}

template <int channels, class Sample>
void storeRow(const RasterPixel<Sample>* __restrict row, int width, Sample* __restrict output) {
    for (int x = 0; x < width; ++x, output += channels) {
        output[0] = widen(row[x].r);
        if constexpr (channels >= 3) {
            output[1] = widen(row[x].g);
            output[2] = widen(row[x].b);
        }
        if constexpr (channels % 2 == 0)
            output[channels - 1] = widen(row[x].a);
    }
}

} // namespace detail

/// Fills `image`, whose type and size are set, from a decoder that has
/// - `Pixel pixel()`, the current pixel, and
/// - `int advance(RasterPosition<Pixel>)`, which decodes the next one and returns how many more repeat it.
template <class Decoder>
std::optional<DecodedPixels> decodeRaster(Decoder decoder, DecodedPixels image) {
    using Pixel = decltype(decoder.pixel());
    using Sample = typename Pixel::Sample;
    constexpr void (*storeRows[])(const Pixel*, int, Sample*) = {detail::storeRow<1>, detail::storeRow<2>,
                                                                 detail::storeRow<3>, detail::storeRow<4>};
    const int width = image.width;
    const std::size_t pitch = std::size_t(width) * pixelTypeSize(image.type);
    image.pixels = allocateArray(pitch * image.height);
    const auto history = allocateArray<Pixel>(2 * std::size_t(width));
    // The owning pointers free the blocks, which the analyzer does not follow.
    if (!image.pixels || !history)
        return std::nullopt; // NOLINT(clang-analyzer-unix.Malloc)

    const Pixel* rowAbove = nullptr;
    int repeats = 0;
    for (int y = 0; y < image.height; ++y) {
        Pixel* const row = &history[y % 2 * width];
        for (int x = 0; x < width; ++x) {
            repeats = repeats > 0 ? repeats - 1 : decoder.advance({x, rowAbove});
            row[x] = decoder.pixel();
        }
        storeRows[pixelTypeNumChannels(image.type) - 1](row, width,
                                                        reinterpret_cast<Sample*>(&image.pixels[y * pitch]));
        rowAbove = row;
    }
    return image;
}

} // namespace vexim
