/*
 * Draws shapes into small images and compares the pixels with values worked out by hand or by
 * independent arithmetic. Most tests rely on a new OwnedImage being all zero, so untouched pixels
 * read as 0 and drawn ones as their weighted colour. The last test instead takes one drawing of
 * the full image as the reference for drawings through random windows.
 */
#include "support/images.h"
#include "zarvo/graphics/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zarvo;
using namespace support;

namespace {

constexpr RGBA white = {255, 255, 255, 255};
constexpr L16 highest = {65535};
constexpr float pi = std::numbers::pi_v<float>;

std::vector<int> valuesOf(ImageRef<const L16> image) {
    std::vector<int> values;
    for (int y = 0; y < image.height; ++y)
        for (const L16 pixel : image.row(y))
            values.push_back(pixel.l);
    return values;
}

TEST(Draw, RectanglesBlendByExactDivisionWithCornersInAnyOrder) {
    std::mt19937 random;
    OwnedImage<RGBA> colors(13, 3), oldColors(13, 3);
    OwnedImage<L16> depth(13, 3), oldDepth(13, 3);
    fillWithNoise(colors.toRef(), random);
    fillWithNoise(depth.toRef(), random);
    colors.copyTo(oldColors);
    depth.copyTo(oldDepth);

    // The corners arrive as right, bottom, left, top, and the rows from -4 to 9 cover the whole
    // image. An opacity of 0.3 becomes 0.3 * 255 = 76.5, rounded to 77 against 178, and for depth
    // 0.3 * 65535 rounds to 19661 against 45874. The quotients are truncated.
    aaFillRectFloat(colors, 12, 9, 1, -4, {250, 3, 128, 77}, 0.3f);
    fillRectFloat(depth, 12, 9, 1, -4, {64000}, 0.3f);
    for (int x = 0; x < 13; ++x) {
        const bool inside = x >= 1 && x < 12;
        const auto blend = [&](int over, int under) {
            return std::uint8_t(inside ? (over * 77 + under * 178) / 255 : under);
        };
        const RGBA old = oldColors(x, 1);
        EXPECT_EQ(colors(x, 1),
                  (RGBA{blend(250, old.r), blend(3, old.g), blend(128, old.b), blend(77, old.a)}));
        // The sum can reach about 4.26 billion, so 32-bit signed arithmetic would overflow.
        const std::int64_t height = oldDepth(x, 1).l;
        EXPECT_EQ(depth(x, 1).l, inside ? (64000 * 19661 + height * 45874) / 65535 : height);
    }
}

TEST(Draw, ASoftRectangleWeighsEachPixelByTheShareItCovers) {
    OwnedImage<L16> image(4, 3);
    // Columns are covered by 0.5, 1, 0.25 and 0, rows by 0.25, 1 and 0.5. The first pixel thus
    // gets 16000 * 0.5 * 0.25 = 2000.
    aaFillRectFloat(image, 0.5f, 0.75f, 2.25f, 2.5f, {16000});
    EXPECT_EQ(valuesOf(image), (std::vector{2000, 4000, 1000, 0, 8000, 16000, 4000, 0, 4000, 8000, 2000, 0}));
}

TEST(Draw, ASlopeKeepsItsGradientWhenClipped) {
    OwnedImage<L16> column(1, 4), row(4, 1);
    // The slope runs over ten rows from -2 to 8, so visible row 0 is already 2/10 of the way:
    // 65535 * 0.2 = 13107. Starting the gradient at the clipped edge would give 0 there.
    verticalSlope(column, {0, -2, 1, 8}, {0}, highest);
    horizontalSlope(row, {-2, 0, 8, 1}, {0}, highest);
    EXPECT_EQ(valuesOf(column), (std::vector{13107, 19661, 26214, 32768}));
    EXPECT_EQ(valuesOf(row), valuesOf(column));
}

TEST(Draw, ASectorRunsClockwiseFromStartToStop) {
    // A stop below the start goes on through a full turn: from 3 to -3 the sweep is 2 * pi - 6,
    // with its middle at pi. Angles grow clockwise because y points down.
    const struct {
        float start, stop, sweep, middle;
    } cases[] = {
        {0, pi / 2, pi / 2, pi / 4}, {3, -3, 2 * pi - 6, pi}, {-5, -1, 4, -3}, {2.5f, 7, 4.5f, 4.75f}};
    for (const auto& c : cases) {
        OwnedImage<RGBA> image(81, 81);
        aaFillSector(image, 40, 40, 25, 35, c.start, c.stop, white);
        double area = 0;
        for (int y = 0; y < image.height; ++y)
            for (const RGBA pixel : image.row(y))
                area += pixel.r / 255.0;
        // Each edge fades over a pixel on its inner side, which takes half a pixel off.
        EXPECT_NEAR(area, (30 * c.sweep - 1) * (10 - 1), 5) << c.start;
        EXPECT_EQ(image(int(40.5f + 30 * std::cos(c.middle)), int(40.5f + 30 * std::sin(c.middle))), white);
    }
}

TEST(Draw, ASoftDiscFadesWithTheSquareOfTheDistance) {
    // The expected value is alpha * (1 - t^curvature), with t = (r² - rMin²) / (rMax² - rMin²). At
    // r = 2 in the first case t is 3 / 15, which leaves 0.8 * 65535 = 52428. Equal radii make that
    // a division by zero, and the last case wants a hard edge that includes r = 3.
    const struct {
        float rMin, rMax, alpha, curvature;
        std::vector<int> radius;
    } cases[] = {{1, 4, 1, 1, {65535, 65535, 52428, 30583, 0}},
                 {1, 4, 0.5f, 1.2f, {32768, 32768, 28018, 17356, 0}},
                 {3, 3, 1, 1, {65535, 65535, 65535, 0, 0}}};
    for (const auto& c : cases) {
        OwnedImage<L16> image(5, 1);
        aaSoftDisc(image, 0, 0, c.rMin, c.rMax, highest, c.alpha, c.curvature);
        EXPECT_EQ(valuesOf(image), c.radius);
    }
}

TEST(Draw, ShapesAreClippedWithoutChangingWhatStaysVisible) {
    const auto drawShapes = [](ImageRef<RGBA> colors, ImageRef<L16> depth, Box window) {
        // Subtracting the window's corner keeps every shape at the same place in the full image.
        // The offsets are multiples of a quarter, so moving them by whole pixels adds no rounding
        // in float.
        const auto x = float(20 - window.x1), y = float(20 - window.y1);
        const Box rect = Box{5, 8, 33, 30}.translate(-window.x1, -window.y1);
        colors = colors.crop(window);
        depth = depth.crop(window);
        aaFillRectFloat(colors, x - 12.5f, y - 9.25f, x + 15.75f, y + 3.5f, {9, 200, 70, 255}, 0.5f);
        aaFillSector(colors, x, y, 8, 17, 1, 6, white);
        horizontalSlope(depth, rect, {100}, {9000});
        aaSoftDisc(depth, x, y, 5, 18, highest);
        // These edges are far outside the range of int, so they have to be limited before any
        // conversion to pixel indices.
        aaFillRectFloat(depth, -1e30f, y, 1e30f, y + 2.5f, {5}, 0.25f);
        aaSoftDisc(depth, NAN, y, 5, 18, highest);
    };
    OwnedImage<RGBA> allColors(40, 40);
    OwnedImage<L16> allDepth(40, 40);
    drawShapes(allColors, allDepth, allColors.bounds());

    std::mt19937 random;
    for (int round = 0; round < 50; ++round) {
        const Box window = randomBox(allColors.bounds(), random);
        OwnedImage<RGBA> colors(40, 40), expectedColors(40, 40);
        OwnedImage<L16> depth(40, 40), expectedDepth(40, 40);
        drawShapes(colors, depth, window);
        // Only the window is copied and the rest stays blank, so the comparison of whole images
        // also catches writes outside the window.
        allColors.crop(window).copyTo(expectedColors.crop(window));
        allDepth.crop(window).copyTo(expectedDepth.crop(window));
        ASSERT_TRUE(samePixels(colors, expectedColors));
        ASSERT_TRUE(samePixels(depth, expectedDepth));
    }
}

} // namespace
