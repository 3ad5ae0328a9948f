/*
 * Decodes the byte-wise stream for 8-bit colour. Each advance() applies any alpha steps, then an
 * operation that predicts and corrects the pixel, fetches it from the cache, spells it out or
 * repeats it. The pixel is held in vector lanes so that prediction and correction work on all
 * channels at once.
 */
#include "vexim/codecs/qoi2avg.h"

namespace vexim {
namespace {

using namespace qoi2avg;

/// What a luma operation adds to its prediction.
constexpr Pixel8 lumaStep(int green, int red, int blue) {
    // Negative values become their remainder modulo 256, so adding them bytewise subtracts. The
    // zero leaves alpha as it was.
    return {std::uint8_t(green + red), std::uint8_t(green), std::uint8_t(green + blue), 0};
}

constexpr auto luma1Steps = [] {
    std::array<Pixel8, opCached> steps{};
    for (int op = opLuma1; op < opCached; ++op) {
        // For 0x2D green is 2 - 4 = -2 and the bias 1, so red adds 3 - 1 = 2 and blue 1 - 1 = 0;
        // the step is (0, 254, 254, 0).
        const int green = (op >> 4) - 4;
        steps[op] = lumaStep(green, (op >> 2 & 3) - luma1Bias(green), (op & 3) - luma1Bias(green));
    }
    return steps;
}();

using Cache = std::array<Pixel8, cacheSize>;

/// The cache lies outside, so that the rest of the state can stay in registers.
class ColorDecoder {
public:
    ColorDecoder(zarvo::Bytes stream, int width, Cache& cache)
        : next_(stream.data()), end_(stream.data() + stream.size() - paddingSize), width_(width),
          cache_(cache) {}

    Pixel8 pixel() const { return toPixel(current_); }

    int advance(RasterPosition<Pixel8> at) {
        while (next_ < end_) {
            const int op = *next_++;
            if (op < opAlpha) {
                decodeShortOp(op, at);
                return 0;
            }
            if (op >= opRun)
                return decodeRunOrLiteral(op, at);
            current_ += toLanes({0, 0, 0, std::uint8_t(op - opAlpha - 4)});
        }
        return repeatToEnd;
    }

private:
    void decodeShortOp(int op, RasterPosition<Pixel8> at) {
        // A cached pixel replaces alpha as well, including any step just taken, and is not written
        // to the cache again.
        if (op >= opCached && op < opLuma2)
            current_ = toLanes(cache_[op - opCached]);
        else
            setAndCache(predict(current_, at) + toLanes(readLumaStep(op)));
    }

    Pixel8 readLumaStep(int op) {
        if (op < opCached)
            return luma1Steps[op];
        const int second = *next_++;
        if (op < opLuma3)
            return lumaStep(op - opLuma2 - 16, (second >> 4) - 8, (second & 15) - 8);
        // The 19 bits hold green, red and blue from the top. Bytes 0xE4 0x18 0x5F make 0x4185F:
        // fields 65, 33 and 31, thus green 1, red 1 + 1 = 2 and blue 1 - 1 = 0.
        const int bits = (op - opLuma3) << 16 | second << 8 | *next_++;
        return lumaStep((bits >> 12) - 64, (bits >> 6 & 63) - 32, (bits & 63) - 32);
    }

    int decodeRunOrLiteral(int op, RasterPosition<Pixel8> at) {
        if (op < opLongRun)
            return op - opRun;
        if (op < opGrey)
            return (op - opLongRun) << 8 | *next_++;
        if (op == opEndRow)
            return width_ - 1 - at.x;

        const std::uint8_t first = *next_++, alpha = pixel().a;
        setAndCache(toLanes(op == opGrey
                                ? Pixel8{first, first, first, alpha}
                                : Pixel8{first, *next_++, *next_++, op == opRGBA ? *next_++ : alpha}));
        return 0;
    }

    void setAndCache(zarvo::u8x16 decoded) {
        current_ = decoded;
        // The counter may overflow harmlessly, since 64 divides the range of `unsigned`.
        cache_[cacheWrites_++ % cacheSize] = pixel();
    }

    zarvo::u8x16 current_ = {0, 0, 0, 255};
    const std::uint8_t* next_;
    const std::uint8_t* end_; // the padding behind it covers the operands of any operation
    int width_;
    unsigned cacheWrites_ = 0;
    Cache& cache_;
};

} // namespace

std::optional<DecodedPixels> qoix_decode(zarvo::Bytes stream, DecodedPixels image) {
    if (stream.size() < paddingSize)
        return std::nullopt;
    // Zeroed, so an entry read before it is written is transparent black. The decoder refers to
    // this array, which must outlive it.
    Cache cache{};
    const ColorDecoder decoder(stream, image.width, cache);
    return decodeRaster(decoder, std::move(image));
}

} // namespace vexim
