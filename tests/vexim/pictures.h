#pragma once

// Pictures to feed the image library with, and ways to read its results.

#include "artwork/encode/encode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace vexim::test {

using ByteVector = std::vector<std::uint8_t>;

/// Packed rows in storage of their own.
inline Image blankImage(PixelType type, int width, int height) {
    HeapBlock block = allocateZeroed(std::size_t(width) * height * pixelTypeSize(type));
    Image image = artwork::imageOver(block.get(), type, width, height);
    image.allocation = std::move(block);
    return image;
}

/// Smooth shading under stripes of ever stronger grain, with flat and grey areas: something for every
/// operation of a codec.
inline Image variedImage(PixelType type, int width, int height) {
    constexpr float grains[] = {0, 0.004f, 0.02f, 0.1f, 0.4f, 1};
    Image image = blankImage(PixelType::RGBAF32, width, height);
    std::minstd_rand random;
    for (int y = 0; y < height; ++y) {
        const float grain = grains[y * std::size(grains) / height];
        auto* pixel = reinterpret_cast<float*>(image.scanline(y));
        for (int x = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < 4; ++c) {
                const float shade = 0.5f + 0.4f * std::sin(0.01f * float(x + c * y + 90 * c));
                pixel[c] = std::clamp(shade + grain * (float(random() % 1001) / 1000 - 0.5f), 0.0f, 1.0f);
            }
            if (x < width / 2)
                pixel[3] = 1;
            if (x < width / 8)
                pixel[0] = pixel[1] = pixel[2] = x <= y % 16 ? 0.25f : pixel[0];
        }
    }
    image.convertTo(type);
    return image;
}

/// All samples, from the top row down.
template <class Sample = std::uint8_t>
std::vector<Sample> samplesOf(const Image& image) {
    if (image.error)
        return {};
    const std::size_t rowBytes = std::size_t(image.width) * pixelTypeSize(image.type);
    std::vector<Sample> samples(rowBytes / sizeof(Sample) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&samples[y * rowBytes / sizeof(Sample)], image.scanline(y), rowBytes);
    return samples;
}

inline Image loaded(const ByteVector& file, LoadFlags flags = 0) {
    Image image;
    image.loadFromMemory(ByteVector(file), flags); // an exact copy, whose end the sanitizer guards
    return image;
}

inline ByteVector operator+(ByteVector first, const ByteVector& second) {
    std::ranges::copy(second, std::back_inserter(first));
    return first;
}

inline ByteVector text(std::string_view characters) {
    return {characters.begin(), characters.end()};
}

inline ByteVector bigEndian(std::uint32_t value) {
    const auto bytes = zarvo::toBytes(value, std::endian::big);
    return {bytes.begin(), bytes.end()};
}

/// Packs "0110 1..." into bytes, and fills the last one with zeros.
inline ByteVector bitString(std::string_view digits) {
    ByteVector bytes;
    int count = 0;
    for (const char digit : digits) {
        if (digit == ' ')
            continue;
        bytes.resize(count / 8 + 1);
        bytes.back() |= (digit - '0') << (7 - count++ % 8);
    }
    return bytes;
}

} // namespace vexim::test
