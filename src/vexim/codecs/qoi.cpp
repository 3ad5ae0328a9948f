/*
 * Decodes a QOI file by checking its header and then handing decodeRaster() a decoder for the
 * chunks behind it. Each advance() reads at most one chunk, leaves the result in pixel() and
 * returns how many further times that pixel repeats. The last pixel and the index of earlier ones
 * carry over from chunk to chunk, so chunks must be decoded in order.
 */
#include "vexim/codecs/qoi.h"

#include "vexim/codecs/raster.h"

namespace vexim {
namespace {

constexpr std::size_t endMarkerSize = 8;

enum Op { opIndex = 0x00, opDiff = 0x40, opLuma = 0x80, opRun = 0xC0, opRGB = 0xFE, opRGBA = 0xFF };

class QoiDecoder {
public:
    explicit QoiDecoder(zarvo::Bytes stream)
        : next_(stream.data()), end_(stream.data() + stream.size() - endMarkerSize) {}

    Pixel8 pixel() const { return pixel_; }

    int advance(RasterPosition<Pixel8>) {
        if (next_ >= end_)
            return repeatToEnd;
        const int repeats = decodeChunk(*next_++);
        // Runs store their pixel too. In a stream that opens with a run, this puts opaque black in
        // entry 255 * 11 % 64 = 53.
        index_[(pixel_.r * 3 + pixel_.g * 5 + pixel_.b * 7 + pixel_.a * 11) % index_.size()] = pixel_;
        return repeats;
    }

private:
    int decodeChunk(int op) {
        // The tests go from the highest code down, as the two literals would otherwise pass for
        // runs. Braced initialisers are evaluated left to right, which keeps the bytes in order.
        if (op >= opRGB) {
            pixel_ = {*next_++, *next_++, *next_++, op == opRGBA ? *next_++ : pixel_.a};
        } else if (op >= opRun) {
            return op - opRun;
        } else if (op >= opLuma) {
            // Bytes 0xA3 0x95 give green 35 - 32 = 3, red 3 + 9 - 8 = 4 and blue 3 + 5 - 8 = 0.
            const int green = op - opLuma - 32;
            const int redAndBlue = *next_++;
            add(green + (redAndBlue >> 4) - 8, green, green + (redAndBlue & 15) - 8);
        } else if (op >= opDiff) {
            add((op >> 4 & 3) - 2, (op >> 2 & 3) - 2, (op & 3) - 2);
        } else {
            pixel_ = index_[op - opIndex];
        }
        return 0;
    }

    // Channels wrap modulo 256, so 255 plus 1 is 0.
    void add(int red, int green, int blue) {
        pixel_.r += red;
        pixel_.g += green;
        pixel_.b += blue;
    }

    Pixel8 pixel_ = {0, 0, 0, 255};
    const std::uint8_t* next_;
    const std::uint8_t* end_; // the end marker behind it is longer than any chunk
    std::array<Pixel8, 64> index_{};
};

} // namespace

std::optional<DecodedPixels> qoi_decode(zarvo::Bytes file, int channels) {
    zarvo::ByteReader reader(file);
    const auto magic = reader.popBE<std::uint32_t>();
    const auto width = reader.popBE<std::uint32_t>();
    const auto height = reader.popBE<std::uint32_t>();
    const int fileChannels = reader.popBE<std::uint8_t>();
    const int colorSpace = reader.popBE<std::uint8_t>();
    if (channels == 0)
        channels = fileChannels;

    const auto isColor = [](int count) { return count == 3 || count == 4; };
    // The size check also keeps the decoder's `end_` from falling before the start of its data.
    // The file's channel count sets the default output type but does not change how chunks are
    // read.
    if (reader.rest().size() < endMarkerSize || magic != zarvo::fourCC(qoiMagic) ||
        !validRasterSize(width, height) || !isColor(fileChannels) || !isColor(channels) || colorSpace > 1)
        return std::nullopt;
    return decodeRaster(QoiDecoder(reader.rest()),
                        {nullptr, pixelTypeOf(channels, SampleType::uint8), int(width), int(height)});
}

} // namespace vexim
