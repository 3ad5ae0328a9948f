/*
 * Sends pictures through savePNG and the loader, with ffmpeg as the independent partner on each
 * side. Small helpers save into memory, and loading goes through the loaded helper, so no file is
 * kept on disk by the code here. Further tests cover load flags, the pHYs density chunk,
 * compression levels and the inputs that saving refuses.
 */
#include "vexim/ffmpeg.h"
#include "vexim/plugins/png.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

using enum PixelType;

ByteVector saved(const Image& image, SaveFlags flags = 0) {
    MemoryFile file;
    EXPECT_TRUE(savePNG(image, file, 0, flags));
    return {file.bytes().begin(), file.bytes().end()};
}

TEST(Png, TravelsBothWaysBetweenUsAndFfmpeg) {
    const std::pair<PixelType, std::string> formats[] = {
        {L8, "gray"},      {LA8, "ya8"},     {RGB8, "rgb24"},    {RGBA8, "rgba"},
        {L16, "gray16le"}, {LA16, "ya16le"}, {RGB16, "rgb48le"}, {RGBA16, "rgba64le"}};
    for (const auto& [type, format] : formats) {
        SCOPED_TRACE(format);
        Image original = variedImage(type, 33, 18);
        const Image image = loaded(encodeWithFfmpeg(original, format, "png -pred mixed"));
        EXPECT_EQ(image.type, type);
        EXPECT_EQ(samplesOf(image), samplesOf(original));

        // The type stays the same; only the memory layout changes. Saving must therefore follow
        // the pitch from the top row down and leave the border out, or ffmpeg would return other
        // samples. The explode option makes ffmpeg fail on a wrong checksum.
        original.convertTo(type, LAYOUT_BOTTOM_UP | LAYOUT_BORDER);
        EXPECT_EQ(
            runFfmpeg("-err_detect crccheck+explode", saved(original), "-f rawvideo -pix_fmt " + format),
            samplesOf(original));
    }
}

TEST(Png, FollowsTheLoadFlags) {
    // The image made by imageOver uses this array as its storage, so the array has to outlive the
    // call that saves it.
    std::uint16_t pixel[] = {0x1234, 0x5678, 0x9ABC};
    const ByteVector file = saved(artwork::imageOver(pixel, RGB16, 1, 1));
    EXPECT_EQ(samplesOf(loaded(file, LOAD_TO_RGB | LOAD_ADD_ALPHA | LOAD_TO_8BIT)),
              ByteVector({0x12, 0x56, 0x9A, 0xFF}));
    EXPECT_EQ(loaded(file, LOAD_TO_GREY | LOAD_ADD_ALPHA | LOAD_TO_FP32).type, LAF32);
}

TEST(Png, ReadsThePhysicalSize) {
    const ByteVector plain = saved(variedImage(L8, 2, 2));
    const auto withDensity = [&](int across, int down, std::uint8_t unit) {
        const ByteVector chunk =
            bigEndian(9) + text("pHYs") + bigEndian(across) + bigEndian(down) + ByteVector{unit, 0, 0, 0, 0};
        // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so 33 is the first
        // place where another chunk may stand.
        const auto afterHeader = plain.begin() + 33;
        return ByteVector(plain.begin(), afterHeader) + chunk + ByteVector(afterHeader, plain.end());
    };
    // The aspect is across / down, 7560 / 3780 = 2, and the DPI comes from the vertical density
    // per metre: 3780 * 0.0254 = 96.01. Unit 0 gives a ratio but no scale, and a zero density
    // gives neither; -1 stands for unknown.
    const std::tuple<ByteVector, float, float> cases[] = {{plain, -1, -1},
                                                          {withDensity(7560, 3780, 1), 2, 96.01f},
                                                          {withDensity(1, 2, 0), 0.5f, -1},
                                                          {withDensity(1, 0, 1), -1, -1}};
    for (const auto& [file, aspect, dpi] : cases) {
        const Image image = loaded(file);
        ASSERT_FALSE(image.error);
        EXPECT_EQ(image.pixelAspectRatio, aspect);
        EXPECT_NEAR(image.resolutionDPI, dpi, 0.01);
    }
}

TEST(Png, SavesWithOrWithoutFiltersAndRefusesWhatItCannotHold) {
    const Image image = variedImage(RGB8, 64, 24);
    const ByteVector unfiltered = saved(image, SAVE_PNG_NO_FILTER | 9);
    EXPECT_EQ(samplesOf(loaded(unfiltered)), samplesOf(image));
    EXPECT_LT(saved(image).size(), unfiltered.size());
    // Level 0 stores the rows as they are, and the levels above zlib's last act as that one.
    const ByteVector stored = saved(image, SAVE_PNG_NO_FILTER | 1);
    // Each row has 64 * 3 sample bytes and one filter byte, so 24 rows take 193 * 24 = 4632 bytes
    // before any container overhead.
    EXPECT_GT(stored.size(), std::size_t(image.width * 3 + 1) * image.height);
    for (const ByteVector& file : {stored, saved(image, SAVE_PNG_LEVEL)})
        EXPECT_EQ(samplesOf(loaded(file)), samplesOf(image));

    MemoryFile writable, readOnly(unfiltered);
    EXPECT_FALSE(savePNG(image, readOnly));
    EXPECT_FALSE(savePNG(image, writable, 1));
    EXPECT_FALSE(savePNG(Image(), writable));
    // PNG has neither premultiplied alpha nor floating-point samples, so these types are refused
    // rather than converted.
    for (const PixelType type : {RGBAP8, LF32})
        EXPECT_FALSE(savePNG(variedImage(type, 2, 2), writable));
}

} // namespace
} // namespace vexim::test
