/*
 * Recognises VXW files by their first byte and decodes them with two calls of the codec, the first
 * to learn the size and the second to fill a block of that size. `loadVXW` either reports the
 * error's text or hands the pixels on to `finishLoad`.
 */
#include "vexim/plugins/vxw.h"

#include "vexim/codecs/vxw/vxw.h"
#include "vexim/plugins/loading.h"

namespace vexim {
namespace {

/// Returns the error's text, or null after filling `decoded`.
const char* decode(zarvo::Bytes file, DecodedPixels& decoded) {
    VXW_image_descriptor_t header;
    std::size_t size = 0;
    // With a null destination of size 0, `destinationTooSmall` is the answer wanted here: `size`
    // and `header` then describe the block to allocate.
    if (VXW_decode(file, nullptr, size, &header) != VXWStatus::destinationTooSmall)
        return errors::ioFailure;

    decoded = {allocateArray(size), pixelTypeOf(header.planes(), SampleType::uint8), header.width,
               header.height};
    if (!decoded.pixels)
        return errors::allocationFailure;
    return VXW_decode(file, decoded.pixels.get(), size) == VXWStatus::ok ? nullptr : errors::ioFailure;
} // NOLINT(clang-analyzer-unix.Malloc): `decoded` owns the block

} // namespace

bool detectVXW(IOStream& stream) {
    std::uint8_t first[1];
    return peek(stream, first) && first[0] == vxwMagic;
}

void loadVXW(Image& image, IOStream& stream, LoadFlags flags) {
    const auto file = beginLoad(image, stream, flags);
    if (!file)
        return;
    DecodedPixels decoded;
    if (const char* error = decode(file->bytes(), decoded))
        image.fail(error);
    else
        finishLoad(image, std::move(decoded), flags);
}

} // namespace vexim
