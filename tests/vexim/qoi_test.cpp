/*
 * Decodes QOI files made by ffmpeg and files assembled byte by byte, to pin down the index, the
 * runs and the header checks. A stream that ends early repeats its last pixel to the end of the
 * image.
 */
#include "vexim/ffmpeg.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

ByteVector qoiFile(int width, int height, std::uint8_t channels, std::uint8_t colorSpace,
                   const ByteVector& chunks) {
    // The eight closing bytes are all zero, so the loader must not insist on the end marker's
    // final 1.
    return text("qoif") + bigEndian(width) + bigEndian(height) + ByteVector{channels, colorSpace} + chunks +
           ByteVector(8);
}

TEST(Qoi, DecodesWhatFfmpegEncodes) {
    for (const auto& [type, format] : {std::pair(PixelType::RGB8, "rgb24"), {PixelType::RGBA8, "rgba"}}) {
        Image original = variedImage(type, 130, 36);
        const ByteVector file = encodeWithFfmpeg(original, format, "qoi");
        EXPECT_EQ(samplesOf(loaded(file)), samplesOf(original));
        original.convertTo(PixelType::RGB8);
        EXPECT_EQ(samplesOf(loaded(file, LOAD_TO_RGB | LOAD_DROP_ALPHA)), samplesOf(original));
    }
}

TEST(Qoi, ARunFillsTheIndexAndTheLastPixelFillsTheImage) {
    // The run 0xC0 repeats the initial pixel 0, 0, 0, 255, whose index slot is 255 * 11 % 64 = 53.
    // The last byte finds it there only if runs store their pixel too.
    const ByteVector file = qoiFile(4, 1, 4, 0, {0xC0, 0xFF, 1, 2, 3, 4, 53});
    EXPECT_EQ(samplesOf(loaded(file)), ByteVector({0, 0, 0, 255, 1, 2, 3, 4, 0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(Qoi, TheLongestRunIsSixtyTwoPixels) {
    // 0xFD holds 61, one less than the run length; 0xFE and 0xFF are the RGB and RGBA tags.
    const ByteVector pixels = samplesOf(loaded(qoiFile(64, 1, 3, 0, {0xFD, 0xFE, 9, 9, 9})));
    ASSERT_EQ(pixels.size(), 64u * 3);
    EXPECT_EQ(std::ranges::find(pixels, 9) - pixels.begin(), 62 * 3);
    EXPECT_EQ(samplesOf(loaded(qoiFile(2, 1, 4, 0, {}))), ByteVector({0, 0, 0, 255, 0, 0, 0, 255}))
        << "a file of header and end marker alone";
}

TEST(Qoi, RefusesBadHeaders) {
    ByteVector cutShort = qoiFile(1, 1, 3, 1, {});
    ASSERT_FALSE(loaded(cutShort).error);
    cutShort.pop_back();
    for (const ByteVector& file : {cutShort, qoiFile(0, 1, 3, 0, {}), qoiFile(1, 1, 2, 0, {}),
                                   qoiFile(1, 1, 3, 2, {}), qoiFile(1, 400'000'000, 3, 0, {})})
        EXPECT_STREQ(loaded(file, LOAD_TO_RGB | LOAD_ADD_ALPHA).error, "Image decoding failed");
}

} // namespace
} // namespace vexim::test
