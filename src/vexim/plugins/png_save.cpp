// stb's own entry point writes 8-bit samples only and takes its settings from globals, so the file is
// put together here from its row filters and its checksum. Its deflate treats every level below 5 as 5,
// so zlib compresses, where each level means what it says.

#include "vexim/plugins/png.h"
#include "zarvo/core/binary.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <numeric>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace vexim {
namespace {

constexpr int defaultLevel = 5;
constexpr int filterCount = 5;

int rowBytesOf(const Image& image) {
    return image.width * pixelTypeSize(image.type);
}

/// Each row of the deflated data starts with the number of its filter.
std::int64_t filteredSizeOf(const Image& image) {
    return std::int64_t(rowBytesOf(image) + 1) * image.height;
}

bool canSave(const Image& image) {
    const PixelTraits traits = traitsOf(image.type);
    return image.type != PixelType::unknown && image.data && image.width > 0 && image.height > 0 &&
           traits.sample != SampleType::float32 && traits.alpha != AlphaKind::premultiplied &&
           filteredSizeOf(image) <= std::numeric_limits<int>::max() / 4; // stb counts in ints, and doubles
}

void packBigEndian(const Image& image, std::uint8_t* packed) {
    const int swap = traitsOf(image.type).sample == SampleType::uint16;
    const int rowBytes = rowBytesOf(image);
    for (int y = 0; y < image.height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            *packed++ = image.scanline(y)[i ^ swap];
}

/// Tries the first `filters` filters on row `y` and keeps the one that leaves the smallest values.
void filterRow(const Image& image, std::uint8_t* packed, int y, int filters, std::uint8_t* output) {
    const std::span line(reinterpret_cast<signed char*>(output + 1), rowBytesOf(image));
    const auto apply = [&](int filter) {
        stbiw__encode_png_line(packed, int(line.size()), image.width, image.height, y,
                               pixelTypeSize(image.type), filter, line.data());
        return std::accumulate(line.begin(), line.end(), std::int64_t(0),
                               [](std::int64_t sum, int value) { return sum + std::abs(value); });
    };
    std::array<std::int64_t, filterCount> costs{};
    for (int filter = 0; filter < filters; ++filter)
        costs[filter] = apply(filter);
    output[0] = std::uint8_t(std::min_element(costs.begin(), costs.begin() + filters) - costs.begin());
    apply(output[0]);
}

/// A zlib stream of `data`; null when memory runs out.
HeapBlock deflated(zarvo::Bytes data, int level, int& size) {
    uLongf capacity = compressBound(uLong(data.size()));
    HeapBlock block = allocateArray(capacity);
    if (!block || compress2(block.get(), &capacity, data.data(), uLong(data.size()), level) != Z_OK)
        return nullptr;
    size = int(capacity);
    return block;
}

HeapBlock compressPixels(const Image& image, SaveFlags flags, int& size) {
    const int filteredSize = int(filteredSizeOf(image));
    const HeapBlock packed = allocateArray(filteredSize);
    const HeapBlock filtered = allocateArray(filteredSize);
    if (!packed || !filtered)
        return nullptr;
    packBigEndian(image, packed.get());
    const int filters = flags & SAVE_PNG_NO_FILTER ? 1 : filterCount;
    for (int y = 0; y < image.height; ++y)
        filterRow(image, packed.get(), y, filters, &filtered[y * (rowBytesOf(image) + 1)]);

    const int level = flags & SAVE_PNG_LEVEL ? int(flags & SAVE_PNG_LEVEL) - 1 : defaultLevel;
    return deflated({filtered.get(), std::size_t(filteredSize)}, std::min(level, Z_BEST_COMPRESSION), size);
}

std::array<std::uint8_t, 13> headerOf(const Image& image) {
    constexpr std::uint8_t colorBit = 2, alphaBit = 4;
    const PixelTraits traits = traitsOf(image.type);
    std::array<std::uint8_t, 13> header{};
    std::ranges::copy(zarvo::toBytes(image.width, std::endian::big), &header[0]);
    std::ranges::copy(zarvo::toBytes(image.height, std::endian::big), &header[4]);
    header[8] = traits.sample == SampleType::uint16 ? 16 : 8;
    header[9] = (traits.isColor ? colorBit : 0) | (traits.alpha != AlphaKind::none ? alphaBit : 0);
    return header;
}

constexpr int chunkOverhead = 12; // length, name and checksum

/// Returns the end of what it wrote.
std::uint8_t* putChunk(std::uint8_t* output, std::string_view name, zarvo::Bytes data) {
    const auto put = [&output](const auto& bytes) { output = std::ranges::copy(bytes, output).out; };
    put(zarvo::toBytes(std::uint32_t(data.size()), std::endian::big));
    std::uint8_t* const checked = output;
    put(name);
    put(data);
    put(zarvo::toBytes(stbiw__crc32(checked, int(output - checked)), std::endian::big));
    return output;
}

} // namespace

bool savePNG(const Image& image, IOStream& stream, int page, SaveFlags flags) {
    if (page != 0 || !canSave(image))
        return false;
    int compressedSize = 0;
    const HeapBlock compressed = compressPixels(image, flags, compressedSize);
    const auto header = headerOf(image);
    const std::size_t size = pngSignature.size() + 3 * chunkOverhead + header.size() + compressedSize;
    const HeapBlock file = allocateArray(size);
    if (!compressed || !file)
        return false;

    std::uint8_t* output = std::ranges::copy(pngSignature, file.get()).out;
    output = putChunk(output, "IHDR", header);
    output = putChunk(output, "IDAT", {compressed.get(), std::size_t(compressedSize)});
    putChunk(output, "IEND", {});
    return stream.write(file.get(), 1, size) == size;
}

} // namespace vexim
