/*
 * Opens a QOIX file: reads and checks the header, expands the data if it is compressed, and passes
 * the stream to the codec that suits its bit depth and channels. Both paths, compressed or not,
 * meet in decodeStream().
 */
#include "vexim/codecs/qoix.h"

#include "vexim/codecs/lz4.h"
#include "vexim/codecs/qoi10b.h"
#include "vexim/codecs/qoi2avg.h"
#include "vexim/codecs/qoiplane.h"

namespace vexim {
namespace {

std::optional<qoi_desc> readHeader(zarvo::ByteReader& reader) {
    const auto magic = reader.popBE<std::uint32_t>();
    // The order of these reads is the order of the fields in the file, which braced initialisers
    // preserve. A file that is too short shows up in the single failed() check below.
    const qoi_desc header = {
        reader.popBE<std::uint32_t>(),   reader.popBE<std::uint32_t>(), reader.popBE<std::uint8_t>(),
        reader.popBE<std::uint8_t>(),    reader.popBE<std::uint8_t>(),  reader.popBE<QoixColorMode>(),
        reader.popBE<QoixCompression>(), reader.popBE<float>(),         reader.popBE<float>()};
    const bool valid =
        !reader.failed() && magic == zarvo::fourCC(qoixMagic) &&
        validRasterSize(header.width, header.height) && header.version <= qoixVersion &&
        header.channels >= 1 && header.channels <= 4 && (header.bitDepth == 8 || header.bitDepth == 10) &&
        header.colorMode <= QoixColorMode::premultiplied && header.compression <= QoixCompression::lz4;
    return valid ? std::optional(header) : std::nullopt;
}

std::optional<DecodedPixels> decodeStream(const qoi_desc& header, zarvo::Bytes stream) {
    const bool premultiplied = header.colorMode == QoixColorMode::premultiplied;
    const PixelType type =
        pixelTypeOf(header.channels, header.bitDepth == 8 ? SampleType::uint8 : SampleType::uint16,
                    premultiplied ? AlphaKind::premultiplied : AlphaKind::straight);
    // The image has no pixels yet, just the type, size and resolution that the codecs work from.
    DecodedPixels image = {
        nullptr, type, int(header.width), int(header.height), header.pixelAspectRatio, header.resolutionDPI};
    // Depth is tested first, because the 10-bit codec takes any channel count, while the 8-bit
    // ones split at three. Premultiplied alpha is refused for 8-bit grey.
    if (header.bitDepth == 10)
        return qoi10b_decode(stream, std::move(image));
    if (header.channels >= 3)
        return qoix_decode(stream, std::move(image));
    return premultiplied ? std::nullopt : qoiplane_decode(stream, std::move(image));
}

} // namespace

std::optional<DecodedPixels> qoix_lz4_decode(zarvo::Bytes file) {
    zarvo::ByteReader reader(file);
    const auto header = readHeader(reader);
    if (!header)
        return std::nullopt;
    if (header->compression == QoixCompression::none)
        return decodeStream(*header, reader.rest());

    // The length is that of the expanded stream. Being a signed 32-bit number, it stays below the
    // 2 GiB that decompressLZ4() demands once negative values are refused.
    const auto length = reader.popBE<std::int32_t>();
    if (reader.failed() || length < 0)
        return std::nullopt;
    const HeapBlock block = allocateArray(length);
    if (!block)
        return std::nullopt;
    const std::span stream(block.get(), length);
    // `stream` is a view of `block`, which therefore has to live until decoding is done.
    return decompressLZ4(reader.rest(), stream) ? decodeStream(*header, stream) : std::nullopt;
}

} // namespace vexim
