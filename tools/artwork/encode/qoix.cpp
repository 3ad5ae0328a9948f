/*
 * Builds a complete QOIX file in memory. The image is checked first, then its header is written,
 * and encodeQoixStream supplies the pixel operations, which may be packed into a single LZ4 block.
 * The header is put in front at the very end, so it can still take the body's size in the
 * meantime.
 */
#include "artwork/encode/bitwriter.h"
#include "artwork/encode/qoix_streams.h"
#include "vexim/codecs/raster.h"

#include <lz4hc.h>

namespace artwork {
namespace {

using namespace vexim;

bool canEncode(const Image& image) {
    return image.data && image.type != PixelType::unknown && image.type != PixelType::LAP8 &&
           traitsOf(image.type).sample != SampleType::float32 && validRasterSize(image.width, image.height);
}

// All fields are whole bytes, 25 in total, so the body starts on a byte boundary.
BitWriter headerOf(const Image& image, QoixCompression compression) {
    const PixelTraits traits = traitsOf(image.type);
    BitWriter header;
    header.write(zarvo::fourCC(qoixMagic), 32);
    header.write(image.width, 32);
    header.write(image.height, 32);
    header.write(qoixVersion, 8);
    header.write(pixelTypeNumChannels(image.type), 8);
    // 16-bit images are declared as 10-bit, since that is what their stream holds.
    header.write(traits.sample == SampleType::uint8 ? 8 : 10, 8);
    header.write(
        int(traits.alpha == AlphaKind::premultiplied ? QoixColorMode::premultiplied : QoixColorMode::srgb),
        8);
    header.write(int(compression), 8);
    header.write(std::bit_cast<std::uint32_t>(image.pixelAspectRatio), 32);
    header.write(std::bit_cast<std::uint32_t>(image.resolutionDPI), 32);
    return header;
}

EncodedFile compressLZ4(const EncodedFile& bytes) {
    // The buffer starts at LZ4's worst-case size and then shrinks to the number of bytes actually
    // written.
    EncodedFile block(LZ4_compressBound(int(bytes.size())));
    block.resize(LZ4_compress_HC(reinterpret_cast<const char*>(bytes.data()),
                                 reinterpret_cast<char*>(block.data()), int(bytes.size()), int(block.size()),
                                 LZ4HC_CLEVEL_DEFAULT));
    return block;
}

} // namespace

EncodedFile encodeQOIX(const Image& image, QoixCompression compression) {
    if (!canEncode(image))
        return {};
    BitWriter header = headerOf(image, compression);
    EncodedFile body = encodeQoixStream(image);
    if (compression == QoixCompression::lz4) {
        // The size before compression, which must be written before the body is replaced. It is
        // present only with LZ4 and makes the header 29 bytes long.
        header.write(std::uint32_t(body.size()), 32);
        body = compressLZ4(body);
    }
    body.insert(body.begin(), header.bytes().begin(), header.bytes().end());
    return body;
}

} // namespace artwork
