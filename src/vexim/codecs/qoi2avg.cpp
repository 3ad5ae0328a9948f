#include "vexim/codecs/qoi2avg.h"

namespace vexim {
namespace {

using namespace qoi2avg;

class ColorDecoder {
public:
    ColorDecoder(zarvo::Bytes stream, int width)
        : next_(stream.data()), end_(stream.data() + stream.size() - paddingSize), width_(width) {}

    Pixel8 pixel = {0, 0, 0, 255};

    int advance(RasterPosition<Pixel8> at) {
        while (next_ < end_) {
            const int op = *next_++;
            if (op < opAlpha || op >= opRun)
                return decode(op, at);
            pixel.a += op - opAlpha - 4;
        }
        return repeatToEnd;
    }

private:
    int decode(int op, RasterPosition<Pixel8> at) {
        if (op < opCached) {
            const int green = (op >> 4) - 4;
            addToPrediction(at, green, (op >> 2 & 3) - luma1Bias(green), (op & 3) - luma1Bias(green));
        } else if (op < opLuma2) {
            pixel = cache_[op - opCached];
        } else if (op < opLuma3) {
            const int bits = *next_++;
            addToPrediction(at, op - opLuma2 - 16, (bits >> 4) - 8, (bits & 15) - 8);
        } else if (op < opAlpha) {
            const int bits = (op - opLuma3) << 16 | next_[0] << 8 | next_[1];
            next_ += 2;
            addToPrediction(at, (bits >> 12) - 64, (bits >> 6 & 63) - 32, (bits & 63) - 32);
        } else if (op < opLongRun) {
            return op - opRun;
        } else if (op < opGrey) {
            return (op - opLongRun) << 8 | *next_++;
        } else if (op == opGrey) {
            const std::uint8_t grey = *next_++;
            setAndCache({grey, grey, grey, pixel.a});
        } else if (op == opEndRow) {
            return width_ - 1 - at.x;
        } else {
            setAndCache({*next_++, *next_++, *next_++, op == opRGBA ? *next_++ : pixel.a});
        }
        return 0;
    }

    void addToPrediction(RasterPosition<Pixel8> at, int green, int red, int blue) {
        const Pixel8 predicted = predict(pixel, at);
        setAndCache({std::uint8_t(predicted.r + green + red), std::uint8_t(predicted.g + green),
                     std::uint8_t(predicted.b + green + blue), predicted.a});
    }

    void setAndCache(Pixel8 decoded) { cache_[cacheWrites_++ % cacheSize] = pixel = decoded; }

    const std::uint8_t* next_;
    const std::uint8_t* end_; // the padding behind it covers the operands of any operation
    int width_;
    unsigned cacheWrites_ = 0;
    std::array<Pixel8, cacheSize> cache_{};
};

} // namespace

std::optional<DecodedPixels> qoix_decode(zarvo::Bytes stream, DecodedPixels image) {
    if (stream.size() < paddingSize)
        return std::nullopt;
    const ColorDecoder decoder(stream, image.width);
    return decodeRaster(decoder, std::move(image));
}

} // namespace vexim
