/*
 * Encodes tiny PNG files in memory and checks how the loaders turn their channels into colour,
 * alpha and depth, and that unusable input ends the process.
 */
#include "zarvo/graphics/loadimage.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace zarvo;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A file that is one pixel wide.
Bytes png(int channels, const Bytes& samples) {
    int size = 0;
    // The height follows from the number of samples, and with one pixel per row the stride equals
    // the channel count.
    const vexim::HeapBlock file(
        stbi_write_png_to_mem(samples.data(), channels, 1, int(samples.size()) / channels, channels, &size));
    return {file.get(), file.get() + size};
}

TEST(LoadImage, AlphaComesFromTheFileFromAnotherOrFromTheCaller) {
    const Bytes colors = png(4, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(loadOwnedImage(colors)(0, 1), (RGBA{5, 6, 7, 8}));
    EXPECT_EQ(loadOwnedImage(png(1, {9, 10}))(0, 1), (RGBA{10, 10, 10, 255}));
    // Alpha comes from the second file's grey value, 40, and not from its own alpha channel, which
    // is 0.
    EXPECT_EQ(loadImageSeparateAlpha(colors, png(2, {30, 0, 40, 0}))(0, 1), (RGBA{5, 6, 7, 40}));
    EXPECT_EQ(loadImageWithFilledAlpha(colors, 99)(0, 1), (RGBA{5, 6, 7, 99}));
}

TEST(LoadImage, DepthSpansSixteenBitsAndUsesAllThreeChannels) {
    // The three colour channels are added and scaled by 65535 / 765, and alpha is ignored. For 1,
    // 1, 2 that is 4 * 65535 / 765 = 342.67, truncated to 342.
    const std::pair<Bytes, int> cases[] = {{png(3, {0, 0, 0, 255, 255, 255}), 65535},
                                           {png(4, {0, 0, 0, 0, 1, 1, 2, 77}), 342},
                                           {png(1, {0, 2}), 514}};
    for (const auto& [file, height] : cases)
        EXPECT_EQ(loadOwnedImageDepth(file)(0, 1).l, height);
}

TEST(LoadImageDeathTest, ABrokenAssetIsNeverUsed) {
    EXPECT_DEATH(loadOwnedImage(Bytes{1, 2, 3}), "");
    // The sizes differ, two pixels against one. The empty pattern accepts whatever message is
    // printed.
    EXPECT_DEATH(loadImageSeparateAlpha(png(1, {1, 2}), png(1, {1})), "");
}

} // namespace
