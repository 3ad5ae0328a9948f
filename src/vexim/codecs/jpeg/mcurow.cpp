/*
 * Holds the samples of one row of MCUs and turns them into lines of pixels. A successful
 * initialize() must come first, as it sizes the buffers for the frame. reconstruct() then writes
 * blocks into the plane of their component, and scanLine() reads a line back, converting YCbCr to
 * RGBA sixteen pixels at a time if the frame has colour. Chroma halved both ways is enlarged when
 * its blocks are written, chroma halved one way when lines are read; `doublesChroma_` keeps the
 * two sides in agreement.
 */
#include "vexim/codecs/jpeg/mcurow.h"

#include "zarvo/core/lanes.h"

namespace vexim::jpeg {
namespace {

using namespace zarvo;

constexpr int pixelsPerStep = 16;
constexpr int bytesPerColor = 4;

// JFIF's YCbCr (T.871) with 16 fractional bits.
constexpr int one = 1 << 16;
constexpr int crToRed = 91881, cbToGreen = -22554, crToGreen = -46802, cbToBlue = 116130;

/// `cbWeight * cb + crWeight * cr`, rounded. Each weight is split into a whole number and a remainder,
/// which fits the processor's 16-bit multiplier.
template <int cbWeight, int crWeight>
[[gnu::always_inline]] inline i16x8 chromaOffset(i16x8 cb, i16x8 cr) {
    // Rounding to the nearest whole number keeps the remainder within 16 signed bits. `crToRed`
    // splits into 1 and 26345, so a cr of 100 gives 100 + 40 = 140.
    constexpr std::int16_t cbWhole = (cbWeight + one / 2) >> 16, crWhole = (crWeight + one / 2) >> 16;
    const i16x8 remainders =
        interleaveLow(splat<i16x8>(cbWeight - cbWhole * one), splat<i16x8>(crWeight - crWhole * one));
    const auto weighed = [=](i16x8 pairs) { return (multiplyAddPairs(pairs, remainders) + one / 2) >> 16; };
    return cb * cbWhole + cr * crWhole +
           narrowSaturating(weighed(interleaveLow(cb, cr)), weighed(interleaveHigh(cb, cr)));
}

template <int cbWeight, int crWeight>
[[gnu::always_inline]] inline u8x16 channel(u8x16 y, u8x16 cb, u8x16 cr) {
    const auto half = [=](auto widen) {
        return i16x8(widen(y)) +
               chromaOffset<cbWeight, crWeight>(i16x8(widen(cb)) - 128, i16x8(widen(cr)) - 128);
    };
    // Sums outside a byte's range are clamped here: 255 + 140 becomes 255, where plain truncation
    // would give 139.
    return narrowSaturating(half([](u8x16 v) { return widenLow(v); }),
                            half([](u8x16 v) { return widenHigh(v); }));
}

[[gnu::always_inline]] inline void storeColors(u8x16 red, u8x16 green, u8x16 blue, std::uint8_t* output) {
    const auto storeEight = [](u8x16 redGreen, u8x16 blueAlpha, std::uint8_t* to) {
        storeLanes(to, interleaveLow(u16x8(redGreen), u16x8(blueAlpha)));
        storeLanes(to + sizeof(u16x8), interleaveHigh(u16x8(redGreen), u16x8(blueAlpha)));
    };
    const auto alpha = splat<u8x16>(255);
    storeEight(interleaveLow(red, green), interleaveLow(blue, alpha), output);
    storeEight(interleaveHigh(red, green), interleaveHigh(blue, alpha), output + 8 * bytesPerColor);
}

/// The chroma of the sixteen pixels from `x` on.
u8x16 loadChroma(const std::uint8_t* line, int x, bool sharedByPairs) {
    if (!sharedByPairs)
        return loadLanes<u8x16>(line + x);
    // Just the first eight samples are used, each for two pixels: for x = 16, samples 8 to 15
    // serve pixels 16 to 31.
    const auto samples = loadLanes<u8x16>(line + x / 2);
    return interleaveLow(samples, samples);
}

} // namespace

bool McuRow::initialize(const Frame& frame) {
    frame_ = frame;
    // Rounding up lets scanLine() work in whole steps without running past a line: a width of 17
    // gives a pitch of 32.
    pitch_ = divideRoundingUp(frame.width, pixelsPerStep) * pixelsPerStep;
    doublesChroma_ = frame.mcuWidth() > blockSide && frame.mcuHeight() > blockSide;
    planes_ = allocateZeroed(std::size_t(pitch_) * frame.mcuHeight() * frame.componentCount);
    colorLine_ = allocateArray(std::size_t(pitch_) * bytesPerColor);
    return planes_ && colorLine_;
}

SampleArea McuRow::plane(int component) const {
    // The planes lie one below the other, each `mcuHeight()` lines tall even if its component has
    // fewer samples.
    return SampleArea{planes_.get(), pitch_}.movedBy(0, component * frame_.mcuHeight());
}

void McuRow::reconstruct(BlockPosition position, const Block& block) {
    const auto [component, x, y] = position;
    if (component > 0 && doublesChroma_)
        return idctDoubled(block, plane(component).movedBy(x * 2 * blockSide, 0));
    const int yInRow = y & (frame_.components[component].blocksDown - 1);
    idct(block, plane(component).movedBy(x * blockSide, yInRow * blockSide));
}

std::span<const std::uint8_t> McuRow::scanLine(int line) {
    const std::uint8_t* const lumaLine = plane(0).movedBy(0, line).samples;
    const int width = frame_.width;
    if (frame_.componentCount == 1)
        return {lumaLine, std::size_t(width)};

    const bool sharedByPairs = !doublesChroma_ && frame_.mcuWidth() > blockSide;
    const int chromaY = !doublesChroma_ && frame_.mcuHeight() > blockSide ? line / 2 : line;
    const std::uint8_t* const cbLine = plane(1).movedBy(0, chromaY).samples;
    const std::uint8_t* const crLine = plane(2).movedBy(0, chromaY).samples;
    std::uint8_t* const colors = colorLine_.get();
    for (int x = 0; x < width; x += pixelsPerStep) {
        const auto y = loadLanes<u8x16>(lumaLine + x);
        const u8x16 cb = loadChroma(cbLine, x, sharedByPairs), cr = loadChroma(crLine, x, sharedByPairs);
        storeColors(channel<0, crToRed>(y, cb, cr), channel<cbToGreen, crToGreen>(y, cb, cr),
                    channel<cbToBlue, 0>(y, cb, cr), colors + x * bytesPerColor);
    }
    return {colors, std::size_t(width) * bytesPerColor};
}

} // namespace vexim::jpeg
