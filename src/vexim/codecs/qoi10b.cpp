/*
 * Decodes the 10-bit stream bit by bit, with the previous pixel and the row above as the base for
 * predictions. Each advance() takes any alpha steps first, then one operation that settles the
 * pixel or repeats it. No prefix begins another, so the order in which they are tried does not
 * affect the result.
 */
#include "vexim/codecs/qoi10b.h"

#include "vexim/codecs/bitreader.h"

namespace vexim {
namespace {

using namespace qoi10b;

// Keeps the low ten bits, so that sums wrap round: 1025 becomes 1 and -3 becomes 1021.
std::uint16_t wrap(int sample) {
    return sample & maxSample;
}

class TenBitDecoder {
public:
    TenBitDecoder(zarvo::Bytes stream, bool isColor) : bits_(stream), isColor_(isColor) {}

    Pixel10 pixel() const { return pixel_; }

    int advance(RasterPosition<Pixel10> at) {
        // After an alpha step the loop tries the luma operations again; a run or literal may
        // follow the step as well.
        do {
            if (decodeLuma(at))
                return 0;
        } while (decodeAlphaStep());

        if (accept(opRun)) {
            const int repeats = bits_.read(3);
            // The 3 bits alone give 0 to 6 further repeats. A 7 followed by a byte of 20 gives 27.
            return repeats == longRunBase ? repeats + bits_.read(8) : repeats;
        }
        // Eight ones match no prefix and so end the image, as do the ones that follow the stream's
        // end.
        return decodeLiteral() ? 0 : repeatToEnd;
    }

private:
    bool accept(Prefix prefix) {
        const bool matches = bits_.peek(prefix.length) == prefix.code;
        if (matches)
            bits_.skip(prefix.length);
        return matches;
    }

    bool decodeLuma(RasterPosition<Pixel10> at) {
        for (const LumaOp& op : lumaOps) {
            if (!accept(op.prefix))
                continue;
            // Green must be read first, then red, then blue. From a prediction of (500, 510, 520),
            // differences of -3, 2 and 0 give (499, 507, 517).
            const int green = bits_.readSigned(op.greenBits);
            const int red = isColor_ ? bits_.readSigned(op.greenBits - 1) : 0;
            const int blue = isColor_ ? bits_.readSigned(op.greenBits - 1) : 0;
            const Pixel10 predicted = predict(pixel_, at);
            pixel_ = {wrap(predicted.r + green + red), wrap(predicted.g + green),
                      wrap(predicted.b + green + blue), pixel_.a};
            return true;
        }
        return false;
    }

    bool decodeAlphaStep() {
        for (const AlphaOp& op : alphaOps) {
            if (accept(op.prefix)) {
                pixel_.a = wrap(pixel_.a + bits_.readSigned(op.stepBits));
                return true;
            }
        }
        return false;
    }

    bool decodeLiteral() {
        if (accept(opGrey)) {
            readColors(false);
        } else if (accept(opColor)) {
            // In a grey file this reads a single value, just as `opGrey` does; reading three would
            // put every later operation out of step.
            readColors(isColor_);
        } else if (accept(opColorAndAlpha)) {
            readColors(isColor_);
            pixel_.a = bits_.read(sampleBits);
        } else {
            return false;
        }
        return true;
    }

    void readColors(bool allThree) {
        pixel_.r = bits_.read(sampleBits);
        pixel_.g = allThree ? bits_.read(sampleBits) : pixel_.r;
        pixel_.b = allThree ? bits_.read(sampleBits) : pixel_.r;
    }

    Pixel10 pixel_ = {0, 0, 0, maxSample};
    BitReader bits_;
    bool isColor_;
};

} // namespace

std::optional<DecodedPixels> qoi10b_decode(zarvo::Bytes stream, DecodedPixels image) {
    if (stream.size() < minStreamSize)
        return std::nullopt;
    const TenBitDecoder decoder(stream, traitsOf(image.type).isColor);
    return decodeRaster(decoder, std::move(image));
}

} // namespace vexim
