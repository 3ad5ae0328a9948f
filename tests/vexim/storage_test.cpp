/*
 * Checks where allocatePixelStorage places the rows of an image under given layout constraints,
 * which sizes it refuses, and how an image's width, pitch and pointer are read back as
 * constraints. The last test joins these parts. It converts under each layout below
 * LAYOUT_TOP_DOWN, compares the inferred constraints with the requested ones and reads the
 * outermost promised bytes.
 */
#include "vexim/internals/storage.h"
#include "vexim/pictures.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

using enum PixelType;

// Pitch and first row are in bytes. Multiplicity code 2 rounds 5 pixels up to 8, so 24 bytes;
// trailing code 3 adds 7 pixels to 10; 0x100 puts two border pixels on each side, so the first
// pixel lies at 2 * 8 + 2 = 18. Under 0xC0 the border alone would put it at 48 + 4 = 52, and
// alignment moves it to 64. If both directions are requested, bottom-up wins and the first row is
// the last in memory.
TEST(Storage, PadsRowsAndPlacesTheFirst) {
    const struct {
        PixelType type;
        int width, height;
        LayoutConstraints layout;
        int pitch, firstRow;
    } cases[] = {
        {RGBA8, 3, 2, 0, 12, 0},
        {RGB8, 5, 1, LayoutCodes{2, 0, 0, 0}.packed(), 24, 0},
        {L8, 10, 1, LayoutCodes{0, 3, 0, 0}.packed(), 17, 0},
        {L8, 4, 4, 0x100, 8, 18},
        {RGBA8, 10, 1, 0xC0, 48, 64},
        {RGBA8, 3, 3, LAYOUT_BOTTOM_UP | LAYOUT_TOP_DOWN, -12, 24},
    };
    for (const auto& c : cases) {
        const auto storage = allocatePixelStorage(c.type, 1, c.width, c.height, c.layout);
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->pitch, c.pitch) << c.layout;
        EXPECT_EQ(storage->firstScanline - storage->block.get(), c.firstRow) << c.layout;
    }
}

TEST(Storage, RefusesWhatExceedsTheLimits) {
    // The first three leave the range of a single argument, the others are too large as a product:
    // 2 * 2^20 * 128 pixels of 16 bytes make 2^32 bytes, which would wrap to 0 in 32 bits.
    const std::array<int, 3> layersWidthHeight[] = {
        {1, maxImageSide + 1, 1}, {1, 1, -1},        {maxImageLayers + 1, 1, 1},
        {1, maxImageSide, 129},   {2, 1 << 20, 128}, {maxImageLayers, maxImageSide, maxImageSide},
    };
    for (const auto [layers, width, height] : layersWidthHeight)
        EXPECT_FALSE(allocatePixelStorage(RGBAF32, layers, width, height, 0)) << layers << " " << width;
}

TEST(Storage, InfersWhatPackedRowsSatisfy) {
    alignas(64) std::uint8_t pixels[800];
    // Rows of 400 bytes are a multiple of 16 but not of 32, which limits the inferred alignment
    // although the array itself is aligned to 64.
    Image image = artwork::imageOver(pixels, RGBA8, 100, 2);
    EXPECT_EQ(image.getAdHocLayoutConstraints(), 0x42 | LAYOUT_TOP_DOWN | LAYOUT_NO_GAPS);
    // Now three spare pixels follow each row, so a trailing guarantee appears and LAYOUT_NO_GAPS
    // is lost.
    image.width = 97;
    image.pitch = -400;
    EXPECT_EQ(image.getAdHocLayoutConstraints(), 0x4A | LAYOUT_BOTTOM_UP);
}

/// Reads the farthest bytes that the layout promises, for the address sanitizer to check.
void touchCorners(const Image& image, LayoutCodes codes) {
    const int multiple = 1 << codes.multiplicity;
    // The promises overlap instead of adding up. Width 5 with border 1, trailing code 2 and
    // multiplicity code 3 ends at max(6, 8, 8) = 8 pixels.
    const int end = std::max({image.width + codes.border, image.width + (1 << codes.trailing) - 1,
                              (image.width + multiple - 1) / multiple * multiple});
    const int size = pixelTypeSize(image.type);
    for (int layer = 0; layer < image.layerCount; ++layer)
        for (const int y : {-codes.border, image.height - 1 + codes.border})
            for (const int offset : {-codes.border * size, end * size - 1})
                [[maybe_unused]] volatile std::uint8_t byte = image.scanline(y, layer)[offset];
}

TEST(Storage, EveryLayoutKeepsItsPromisesAndThePixelsOfEachLayer) {
    const Image original = variedImage(RGB8, 5, 6);
    for (LayoutConstraints layout = 0; layout < LAYOUT_TOP_DOWN; ++layout) {
        // The six rows are viewed as two layers of three, so a conversion that mixes up layers or
        // their offsets changes the bytes compared below.
        Image image = artwork::imageOver(original.data, RGB8, 5, 3);
        image.layerCount = 2;
        image.layerOffset = 3 * image.pitch;
        ASSERT_TRUE(image.convertTo(RGB16, layout));
        ASSERT_TRUE(layoutSatisfies(image.getAdHocLayoutConstraints(), layout)) << layout;
        touchCorners(image, LayoutCodes::of(layout));

        // Without gaps the samples are contiguous, so the range from the data to the row after the
        // last one holds exactly the original's bytes.
        ASSERT_TRUE(image.convertTo(RGB8, LAYOUT_NO_GAPS));
        ASSERT_EQ(ByteVector(image.data, image.scanline(3, 1)), samplesOf(original)) << layout;
    }
}

} // namespace
} // namespace vexim::test
