/*
 * Decodes the nibble-wise stream for 8-bit grey, keeping the grey value in `r` and leaving `g` and
 * `b` unused. Each advance() applies alpha steps, then reads one operation that sets the grey
 * value or repeats the pixel.
 */
#include "vexim/codecs/qoiplane.h"

#include "vexim/codecs/bitreader.h"

namespace vexim {
namespace {

using namespace qoiplane;

class GreyDecoder {
public:
    explicit GreyDecoder(zarvo::Bytes stream) : bits_(stream) {}

    Pixel8 pixel() const { return pixel_; }

    int advance(RasterPosition<Pixel8> at) {
        int op = bits_.read(4);
        // A zero nibble after `opAlpha` is peeked at, not consumed: it stops the loop and marks a
        // literal of grey and alpha, handled below. Other nibbles step alpha by -7 to 7.
        for (; op == opAlpha && bits_.peek(4) != 0; op = bits_.read(4))
            pixel_.a += bits_.read(4) - 8;

        if (op < opDiff2) {
            pixel_.r = predict(pixel_, at) + op - 4;
        } else if (op < opGrey) {
            // Nibbles 9 and 7 give (16 | 7) - 16 = 7.
            pixel_.r = predict(pixel_, at) + ((op - opDiff2) << 4 | bits_.read(4)) - 16;
        } else if (op == opGrey) {
            pixel_.r = bits_.read(8);
        } else if (op == opAlpha) {
            bits_.skip(4);
            pixel_.r = bits_.read(8);
            pixel_.a = bits_.read(8);
        } else if (op < opLongRun) {
            return op - opRun;
        } else {
            // The ones that follow the stream's end also come here, and finish the image.
            const int extra = bits_.read(8);
            return extra == longRunToEnd ? repeatToEnd : longRunBase + extra;
        }
        return 0;
    }

private:
    Pixel8 pixel_ = {0, 0, 0, 255};
    BitReader bits_;
};

} // namespace

std::optional<DecodedPixels> qoiplane_decode(zarvo::Bytes stream, DecodedPixels image) {
    if (stream.size() < minStreamSize)
        return std::nullopt;
    return decodeRaster(GreyDecoder(stream), std::move(image));
}

} // namespace vexim
