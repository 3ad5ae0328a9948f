/*
 * Packs layers of coloured character cells into a REXPaint file: the layers are laid out in
 * memory, deflated with zlib and put between a gzip header and trailer written by hand. An empty
 * result means that compression failed.
 */
#include "artwork/console/rexpaint.h"

#include <zlib.h>

namespace artwork::console {
namespace {

void putLE32(EncodedFile& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

EncodedFile deflateRaw(const EncodedFile& data) {
    // Negative window bits ask for a bare deflate stream, since encodeXP() adds the gzip framing.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Room for the worst case, so that a single call with Z_FINISH can complete.
    EncodedFile out(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done ? out : EncodedFile{};
}

} // namespace

EncodedFile encodeXP(const std::vector<XPLayer>& layers) {
    EncodedFile image;
    putLE32(image, std::uint32_t(-1)); // REXPaint writes its version as a negative number
    putLE32(image, std::uint32_t(layers.size()));
    for (const XPLayer& layer : layers) {
        putLE32(image, XPLayer::width);
        putLE32(image, XPLayer::height);
        // Cells go column by column, so x is the outer loop.
        for (int x = 0; x < XPLayer::width; ++x)
            for (int y = 0; y < XPLayer::height; ++y) {
                const XPCell& cell = layer.at(x, y);
                putLE32(image, cell.code);
                for (const Rgb colour : {cell.fg, cell.bg}) {
                    image.push_back(colour.r);
                    image.push_back(colour.g);
                    image.push_back(colour.b);
                }
            }
    }

    const EncodedFile deflated = deflateRaw(image);
    if (deflated.empty())
        return {};
    // No time stamp, so that the same drawing gives the same file. The 3 says Unix.
    EncodedFile file{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 3};
    file.insert(file.end(), deflated.begin(), deflated.end());
    // The trailer holds the checksum and size of the data before compression.
    putLE32(file, std::uint32_t(crc32(0, image.data(), uInt(image.size()))));
    putLE32(file, std::uint32_t(image.size()));
    return file;
}

} // namespace artwork::console
