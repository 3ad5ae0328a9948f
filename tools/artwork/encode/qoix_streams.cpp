// Each encoder takes the shortest operation that can express the next pixel.

#include "artwork/encode/qoix_streams.h"

#include "artwork/encode/bitwriter.h"
#include "vexim/codecs/qoi10b.h"
#include "vexim/codecs/qoi2avg.h"
#include "vexim/codecs/qoiplane.h"

namespace artwork {
namespace {

using namespace vexim;

/// The shortest way from `from` to `to` among samples of `bits` bits, which wrap around.
int difference(int to, int from, int bits) {
    // The left shift drops everything above the lowest bits, and the right shift brings the sign
    // back. From 5 to 250 in 8 bits is 245, which becomes -11: eleven steps down, through 0.
    return (to - from) << (32 - bits) >> (32 - bits);
}

bool fitsSigned(int value, int bits) {
    // True if the value survives being cut to that many bits. 3 bits hold -4 to 3, so 4 turns into
    // -4 and fails.
    return difference(value, 0, bits) == value;
}

/// Green's difference from a prediction, and what red and blue differ by beyond that.
struct LumaStep {
    // Green must stay declared first, because red and blue are initialised from it. From (10, 10,
    // 10) to (13, 12, 10) gives green 2, red 1 and blue -2.
    int green, red, blue;

    template <class Pixel>
    LumaStep(Pixel to, Pixel from, int bits)
        : green(difference(to.g, from.g, bits)), red(difference(to.r, from.r + green, bits)),
          blue(difference(to.b, from.b + green, bits)) {}

    bool fits(int greenBits, int otherBits) const {
        return fitsSigned(green, greenBits) && fitsSigned(red, otherBits) && fitsSigned(blue, otherBits);
    }
};

template <class Pixel>
bool isGrey(Pixel pixel) {
    return pixel.r == pixel.g && pixel.g == pixel.b;
}

// For 8-bit colour, in whole bytes. encodeRaster needs the same members of each encoder:
// firstPixel, longestRun, padding, bits, writeRun and writePixel.
class ColorEncoder {
public:
    static constexpr Pixel8 firstPixel = {0, 0, 0, 255};
    // The length is stored less one, so the longest run needs 10 bits: the second byte and the two
    // lowest bits of the first.
    static constexpr int longestRun = 1024;
    static constexpr std::size_t padding = qoi2avg::paddingSize;
    BitWriter bits;

    void writeRun(int length) {
        if (length <= 8)
            bits.write(qoi2avg::opRun + length - 1, 8);
        else
            bits.write((qoi2avg::opLongRun << 8) + length - 1, 16);
    }

    // Called only for a pixel that differs from the previous one. It writes either one complete
    // operation, or an alpha step followed by a colour operation.
    void writePixel(Pixel8 pixel, Pixel8 previous, RasterPosition<Pixel8> at) {
        const LumaStep step(pixel, qoi2avg::toPixel(qoi2avg::predict(qoi2avg::toLanes(previous), at)), 8);
        const int alphaStep = difference(pixel.a, previous.a, 8);
        // The one-byte step goes before the cache, because it repeats in ways that LZ4 can find.
        const auto cached =
            alphaStep == 0 && fitsOneByte(step) ? cache_.end() : std::ranges::find(cache_, pixel);
        if (cached != cache_.end())
            return bits.write(qoi2avg::opCached + int(cached - cache_.begin()), 8);

        // Every pixel that is not a cache hit goes into the ring, overwriting the oldest entry.
        // One-byte steps skip the search but are stored too, so a pixel can be in there twice. An
        // index means the same pixel to a decoder only if it fills its cache by the same rule.
        cache_[cacheWrites_++ % cache_.size()] = pixel;
        // Alpha steps from -4 to 3 get a byte of their own. Larger ones need the literal, which
        // holds the colour as well and so ends the pixel.
        if (!fitsSigned(alphaStep, 3))
            return writeBytes({qoi2avg::opRGBA, pixel.r, pixel.g, pixel.b, pixel.a});
        if (alphaStep != 0)
            bits.write(qoi2avg::opAlpha + alphaStep + 4, 8);
        // This follows an alpha step even if the colour has not changed.
        writeColor(pixel, step);
    }

private:
    static bool fitsOneByte(LumaStep step) {
        const int bias = qoi2avg::luma1Bias(step.green);
        // Red and blue must lie in 0 to 3 once the bias is added. The unsigned comparison checks
        // both ends, since a negative sum becomes a huge number.
        return fitsSigned(step.green, 3) && unsigned(step.red + bias) < 4 && unsigned(step.blue + bias) < 4;
    }

    void writeColor(Pixel8 pixel, LumaStep step) {
        using namespace qoi2avg;
        // The cases run from one byte to four, so the first that fits is the shortest. Added
        // offsets make the signed parts non-negative: 5 bits of green, -16 to 15, are stored as 0
        // to 31. A grey literal takes two bytes and is therefore tried before the three-byte step.
        const auto [green, red, blue] = step;
        if (fitsOneByte(step))
            bits.write(opLuma1 | (green + 4) << 4 | (red + luma1Bias(green)) << 2 | (blue + luma1Bias(green)),
                       8);
        else if (step.fits(5, 4))
            bits.write((opLuma2 + green + 16) << 8 | (red + 8) << 4 | (blue + 8), 16);
        else if (isGrey(pixel))
            writeBytes({opGrey, pixel.r});
        else if (step.fits(7, 6))
            bits.write(opLuma3 << 16 | (green + 64) << 12 | (red + 32) << 6 | (blue + 32), 24);
        else
            writeBytes({opRGB, pixel.r, pixel.g, pixel.b});
    }

    void writeBytes(std::initializer_list<int> bytes) {
        for (const int byte : bytes)
            bits.write(byte, 8);
    }

    // The initial zeros count as entries: a first pixel of 0, 0, 0, 0 is found at index 0.
    std::array<Pixel8, qoi2avg::cacheSize> cache_{};
    unsigned cacheWrites_ = 0;
};

// For 8-bit grey with or without alpha. Operations are multiples of 4 bits, so one may start in
// the middle of a byte. Only red is read, because readRow copies grey into all three colours.
struct GreyEncoder {
    static constexpr Pixel8 firstPixel = {0, 0, 0, 255};
    // At this length the long form stores longRunToEnd - 1, so an ordinary run does not produce
    // the value longRunToEnd itself.
    static constexpr int longestRun = qoiplane::longRunBase + qoiplane::longRunToEnd;
    static constexpr std::size_t padding = qoiplane::minStreamSize;
    BitWriter bits;

    void writeRun(int length) {
        using namespace qoiplane;
        if (length - 1 < longRunBase)
            bits.write(opRun + length - 1, 4);
        else
            bits.write(opLongRun << 8 | (length - 1 - longRunBase), 12);
    }

    void writePixel(Pixel8 pixel, Pixel8 previous, RasterPosition<Pixel8> at) {
        using namespace qoiplane;
        const int alphaStep = difference(pixel.a, previous.a, 8);
        // The 4 bits after opAlpha are 0 here, followed by grey and alpha in full. The short form
        // below stores the step plus 8, which is 1 to 15, so the two cannot be confused.
        if (std::abs(alphaStep) > 7)
            return bits.write(opAlpha << 20 | pixel.r << 8 | pixel.a, 24);
        if (alphaStep != 0)
            bits.write(opAlpha << 4 | (alphaStep + 8), 8);

        const int step = difference(pixel.r, qoiplane::predict(previous, at), 8);
        // Steps from -4 to 3 take 4 bits in all, steps from -16 to 15 take 8, and a literal takes
        // 12.
        if (fitsSigned(step, 3))
            bits.write(opDiff1 + step + 4, 4);
        else if (fitsSigned(step, 5))
            bits.write(opDiff2 << 4 | (step + 16), 8);
        else
            bits.write(opGrey << 8 | pixel.r, 12);
    }
};

// For 16-bit images, grey and colour alike. Operations are prefix codes of varying length, so
// nothing is aligned to bytes.
class TenBitEncoder {
public:
    static constexpr Pixel10 firstPixel = {0, 0, 0, qoi10b::maxSample};
    // The 8 extra bits of a long run hold 0 to 255, on top of longRunBase.
    static constexpr int longestRun = qoi10b::longRunBase + 256;
    static constexpr std::size_t padding = qoi10b::minStreamSize;
    BitWriter bits;

    explicit TenBitEncoder(bool isColor) : isColor_(isColor) {}

    void writeRun(int length) {
        using namespace qoi10b;
        write(opRun);
        // A field equal to longRunBase announces the 8 extra bits; a smaller one is the whole
        // length less one.
        bits.write(std::min(length - 1, longRunBase), 3);
        if (length - 1 >= longRunBase)
            bits.write(length - 1 - longRunBase, 8);
    }

    void writePixel(Pixel10 pixel, Pixel10 previous, RasterPosition<Pixel10> at) {
        using namespace qoi10b;
        // A false result means that no alpha operation can hold the step and nothing has been
        // written, so the pixel goes out in full. An unchanged alpha gives true without writing a
        // bit.
        if (!writeAlphaStep(difference(pixel.a, previous.a, sampleBits))) {
            writeLiteral(opColorAndAlpha, pixel, isColor_);
            bits.write(pixel.a, sampleBits);
        } else if (!writeLuma(LumaStep(pixel, qoi10b::predict(previous, at), sampleBits))) {
            // In a grey image each pixel has three equal colours, so this picks the single-sample
            // literal there.
            writeLiteral(isGrey(pixel) ? opGrey : opColor, pixel, !isGrey(pixel));
        }
    }

private:
    void write(qoi10b::Prefix prefix) { bits.write(prefix.code, prefix.length); }

    bool writeAlphaStep(int step) {
        if (step == 0)
            return true;
        // The first operation that fits wins, so the choice is the shortest only while the table
        // runs from short to long.
        for (const auto [prefix, stepBits] : qoi10b::alphaOps) {
            if (fitsSigned(step, stepBits)) {
                write(prefix);
                // Negative steps go out in two's complement, since the writer takes only the low
                // bits: -3 in 4 bits is 1101.
                bits.write(step, stepBits);
                return true;
            }
        }
        return false;
    }

    bool writeLuma(LumaStep step) {
        for (const auto [prefix, greenBits] : qoi10b::lumaOps) {
            // Red and blue get one bit less than green, as they hold only what green's step does
            // not explain.
            if (!step.fits(greenBits, greenBits - 1))
                continue;
            write(prefix);
            bits.write(step.green, greenBits);
            // With a grey pixel and a grey prediction both differences are 0, so a grey image
            // leaves them out.
            if (isColor_) {
                bits.write(step.red, greenBits - 1);
                bits.write(step.blue, greenBits - 1);
            }
            return true;
        }
        return false;
    }

    void writeLiteral(qoi10b::Prefix prefix, Pixel10 pixel, bool allThree) {
        write(prefix);
        bits.write(pixel.r, qoi10b::sampleBits);
        if (allThree) {
            bits.write(pixel.g, qoi10b::sampleBits);
            bits.write(pixel.b, qoi10b::sampleBits);
        }
    }

    bool isColor_;
};

/// A row with all four channels, 16-bit samples rounded to 10 bits.
template <class Pixel>
std::vector<Pixel> readRow(const Image& image, int y, Pixel opaque) {
    using Sample = typename Pixel::Sample;
    const int channels = pixelTypeNumChannels(image.type);
    // The number of colour channels, which is also the index of alpha if the image has it: 1 after
    // grey, 3 after RGB.
    const int colors = channels >= 3 ? 3 : 1;
    const auto* in = reinterpret_cast<const Sample*>(image.scanline(y));
    // The alpha of `opaque` doubles as the largest output sample. For 8 bits the scaling changes
    // nothing; for 16 bits, 65535 becomes that largest sample and the added half rounds to the
    // nearest.
    const auto sample = [&](int c) { return Sample((in[c] * opaque.a + Sample(-1) / 2) / Sample(-1)); };

    std::vector<Pixel> row(image.width);
    for (Pixel& pixel : row) {
        // With one colour channel both remainders are 0, so grey is copied into red, green and
        // blue.
        pixel = {sample(0), sample(1 % colors), sample(2 % colors),
                 channels > colors ? sample(colors) : opaque.a};
        in += channels;
    }
    return row;
}

template <class Encoder>
EncodedFile encodeRaster(const Image& image, Encoder encoder) {
    // The pixel before the first one is opaque black, so an image that starts with that colour
    // starts with a run.
    auto previous = Encoder::firstPixel;
    int run = 0;
    // Writes the pending run, if there is one, and resets the count, so calling it twice does no
    // harm.
    const auto endRun = [&] {
        if (run > 0)
            encoder.writeRun(std::exchange(run, 0));
    };

    std::vector<decltype(previous)> rowAbove;
    for (int y = 0; y < image.height; ++y) {
        auto row = readRow(image, y, Encoder::firstPixel);
        for (int x = 0; x < image.width; previous = row[x++]) {
            // Neither the run nor `previous` is reset at the end of a row, so runs continue into
            // the next one. A pending run must be written before the pixel that ends it, or the
            // order of the stream would be wrong.
            if (row[x] != previous) {
                endRun();
                encoder.writePixel(row[x], previous, {x, y > 0 ? rowAbove.data() : nullptr});
            } else if (++run == Encoder::longestRun) {
                endRun();
            }
        }
        rowAbove = std::move(row);
    }
    // An image that ends in repeated pixels still has an unwritten run here.
    endRun();

    EncodedFile stream = encoder.bits.bytes();
    stream.resize(stream.size() + Encoder::padding, 0xFF);
    return stream;
}

} // namespace

// 16-bit images share one encoder, told whether to store colour. 8-bit images have one each for
// colour and grey.
EncodedFile encodeQoixStream(const Image& image) {
    const PixelTraits traits = traitsOf(image.type);
    if (traits.sample == SampleType::uint16)
        return encodeRaster(image, TenBitEncoder(traits.isColor));
    return traits.isColor ? encodeRaster(image, ColorEncoder()) : encodeRaster(image, GreyEncoder());
}

} // namespace artwork
