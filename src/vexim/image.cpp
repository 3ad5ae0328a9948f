/*
 * Loads, converts and describes images whose pixels sit in one owned heap block. Loading drops the
 * old pixels, picks a plugin by magic number and lets its loader fill the image; success is then
 * read from `error`. Conversion first measures what the present storage offers and builds a new
 * block only when type or layout demands it. Failures make the type unknown, and pixels in that
 * state are refused by later conversions.
 */
#include "vexim/image.h"

#include "vexim/internals/storage.h"
#include "vexim/plugin.h"
#include "vexim/scanline.h"

#include <algorithm>
#include <bit>

namespace vexim {
namespace {

constexpr int maxPixelCode = 3; // of multiplicity and of trailing pixels
constexpr int maxAlignmentCode = 7;

int lowZeroBits(std::uintptr_t value, int limit) {
    return std::min(std::countr_zero(value), limit);
}

bool convertIntoNewStorage(Image& image, PixelType target, LayoutConstraints layout) {
    // A copy within one type needs no scratch space. Otherwise one row of the intermediate type is
    // reserved at the start of the new block, which is the address the converter gets below.
    const int scratchBytes =
        target == image.type ? 0 : image.width * pixelTypeSize(intermediateTypeFor(image.type, target));
    auto storage =
        allocatePixelStorage(target, image.layerCount, image.width, image.height, layout, scratchBytes);
    if (!storage)
        return image.fail(errors::outOfMemory);
    if (image.layerCount <= 0)
        return image.fail(errors::unsupportedConversion);

    for (int layer = 0; layer < image.layerCount; ++layer) {
        std::uint8_t* const topRow = storage->firstScanline + std::ptrdiff_t(layer) * storage->layerOffset;
        scanlinesConvert({image.type, image.scanline(0, layer), image.pitch},
                         {target, topRow, storage->pitch}, image.width, image.height, storage->block.get());
    }
    // The old block may go only now that every layer is converted: this assignment frees the
    // pixels that the loop was reading.
    image.allocation = std::move(storage->block);
    image.data = storage->firstScanline;
    image.pitch = storage->pitch;
    image.layerOffset = storage->layerOffset;
    image.error = nullptr;
    return true;
}

bool needsNewStorage(const Image& image, PixelType target, LayoutConstraints layout) {
    if (!image.data)
        return false;
    const bool isEmpty = image.width == 0 || image.height == 0 || image.layerCount == 0;
    // An empty image has no pixels to convert, so a change of type alone needs no new block.
    return !layoutSatisfies(image.getAdHocLayoutConstraints(), layout) || (target != image.type && !isEmpty);
}

} // namespace

bool Image::loadFromMemory(std::span<const std::uint8_t> bytes, LoadFlags flags) {
    disownData();
    MemoryFile stream(bytes);
    const ImageFormat format = identifyFormatFromStream(stream);
    if (format == ImageFormat::unknown)
        return fail(errors::unidentifiedFormat);

    const auto load = g_plugins[int(format)].load;
    if (!load)
        return fail(errors::noLoader);
    // `disownData` left a message here, and the result below counts any message as a failure.
    error = nullptr;
    load(*this, stream, flags);
    return error == nullptr;
}

bool Image::convertTo(PixelType target, LayoutConstraints layout) {
    const bool pixelsAreUnreadable = data && type == PixelType::unknown;
    if (target == PixelType::unknown || pixelsAreUnreadable)
        return fail(errors::unsupportedConversion);
    if (needsNewStorage(*this, target, layout) && !convertIntoNewStorage(*this, target, layout))
        return false;
    type = target;
    layoutConstraints = layout;
    return true;
}

LayoutConstraints Image::getAdHocLayoutConstraints() const {
    const int rowBytes = std::abs(pitch);
    const int pixelSize = pixelTypeSize(type);
    const int sparePixels = (rowBytes - width * pixelSize) / pixelSize;

    LayoutCodes codes = LayoutCodes::of(layoutConstraints);
    // Codes 1, 2 and 3 stand for 1, 3 and 7 spare pixels. Width 5 at 4 bytes a pixel with a pitch
    // of 32 leaves 12 bytes, so 3 pixels and code 2.
    codes.trailing = (sparePixels >= 1) + (sparePixels >= 3) + (sparePixels >= 7);
    codes.multiplicity = std::max({codes.multiplicity, codes.trailing, lowZeroBits(width, maxPixelCode)});
    // Zero bits shared by the first address and the pitch hold for every row: an address divisible
    // by 64 with a pitch of 48 gives code 4, which is 16 bytes.
    codes.alignment = lowZeroBits(reinterpret_cast<std::uintptr_t>(data) | rowBytes, maxAlignmentCode);

    LayoutConstraints layout = codes.packed();
    if (pitch <= 0)
        layout |= LAYOUT_BOTTOM_UP;
    if (pitch >= 0)
        layout |= LAYOUT_TOP_DOWN;
    if (pitch >= 0 && (layerCount < 2 || layerOffset == std::int64_t(rowBytes) * height))
        layout |= LAYOUT_NO_GAPS;
    return layout;
}

HeapBlock Image::disownData() {
    data = nullptr;
    fail(errors::noType);
    return std::move(allocation);
}

bool Image::fail(const char* message) {
    type = PixelType::unknown;
    error = message;
    return false;
}

ImageFormat Image::identifyFormatFromStream(IOStream& stream) {
    // The first match in table order wins, and its index is the format's value.
    const auto match = std::ranges::find_if(g_plugins, [&](auto& plugin) { return plugin.detect(stream); });
    return match == g_plugins.end() ? ImageFormat::unknown : ImageFormat(match - g_plugins.begin());
}

} // namespace vexim
