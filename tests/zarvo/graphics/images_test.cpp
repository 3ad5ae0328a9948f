/*
 * Tests pixel arithmetic, image storage and mipmaps. The mipmap tests fill level 0 with noise, let
 * the Mipmap generate further levels and compare these with halved, a slow reference in double
 * precision that recomputes each pixel from the stored level before it. Sampling is checked
 * against interpolations worked out by hand.
 */
#include "support/images.h"
#include "zarvo/graphics/mipmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarvo;
using namespace support;

namespace {

TEST(Pixels, TheFastDivisionsAreExact) {
    for (std::uint32_t n = 1; n <= 65535; ++n) {
        ASSERT_EQ(divideBy255(n), n / 255);
        // A quotient steps only at multiples of the divisor, so each multiple and the number just
        // below it are the critical inputs. The largest product, 65535 * 65535, still fits in 32
        // bits.
        ASSERT_EQ(divideBy65535(n * 65535), n);
        ASSERT_EQ(divideBy65535(n * 65535 - 1), n - 1);
    }
}

TEST(OwnedImage, AlignsEveryRowAndHasRoomForItsBorder) {
    OwnedImage<RGBA> image;
    // The arguments are width, height, border, alignment and extra columns on the right, so x runs
    // from -1 to 8. These ten pixels take 40 bytes, which the alignment raises to a pitch of 64.
    image.size(5, 3, 1, 64, 3);
    EXPECT_EQ(image.pitch, 64);
    EXPECT_EQ(std::uintptr_t(image.pixels) % 64, 0u);
    image(-1, -1) = image(5 + 3, 3) = {1, 2, 3, 4};

    const OwnedImage<RGBA> moved = std::move(image);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(moved(-1, -1), (RGBA{1, 2, 3, 4}));
}

TEST(OwnedImage, ReplicatesJustTheBorderThatAnAreaTouches) {
    std::mt19937 random;
    for (const Box area : {Box{0, 0, 6, 5}, Box{1, 1, 5, 4}, Box{0, 2, 3, 5}, Box{2, 0, 6, 1}}) {
        OwnedImage<L16> image;
        image.size(6, 5, 2, 1, 1);
        fillWithNoise(image.toRef(), random);
        image.replicateBordersTouching(area);
        for (int y = -2; y < 5 + 2; ++y) {
            for (int x = -2; x < 6 + 3; ++x) {
                const int u = std::clamp(x, 0, 5), v = std::clamp(y, 0, 4);
                // A border pixel is set only if the image pixel nearest to it lies in the area.
                // For the area {2, 0, 6, 1}, (7, -2) copies (5, 0), but (-1, -1) belongs to (0, 0)
                // and stays 0.
                const bool isSet = image.bounds().contains(x, y) || area.contains(u, v);
                ASSERT_EQ(image(x, y).l, isSet ? image(u, v).l : 0) << x << ", " << y;
            }
        }
    }
}

TEST(Mipmap, HasTheLevelsThatHavePixels) {
    // Levels end at maxLevel or before a side reaches 0, whichever comes first. With 1066 x 600,
    // 600 >> 9 is 1 and 600 >> 10 is 0, so ten levels exist although 12 would allow 13. One Mipmap
    // serves all cases, so resizing must also drop levels.
    const struct {
        int maxLevel, width, height, levels;
    } cases[] = {{12, 1066, 600, 10}, {5, 20, 20, 5}, {4, 882, 585, 5},
                 {0, 9, 9, 1},        {-1, 9, 9, 0},  {5, 0, 9, 0}};
    Mipmap<L16> mipmap;
    for (const auto& c : cases) {
        mipmap.size(c.maxLevel, c.width, c.height);
        ASSERT_EQ(mipmap.levelCount(), c.levels);
        for (int k = 0; k < c.levels; ++k)
            EXPECT_EQ(mipmap.level(k).bounds(), (Box{0, 0, c.width >> k, c.height >> k}));
    }
}

TEST(Mipmap, KnowsWhatAChangeReaches) {
    EXPECT_EQ(impactOnNextLevel(Quality::box, {3, 4, 7, 8}, 100, 100), (Box{1, 2, 4, 4}));
    // Cubic pixel y reads source rows 2y - 1 to 2y + 2, so changed rows 4 to 7 reach rows 1 to 4,
    // one more on each side than with the box. The results are clipped to the next level, as 9 >>
    // 1 = 4 shows below.
    EXPECT_EQ(impactOnNextLevel(Quality::cubic, {3, 4, 7, 8}, 100, 100), (Box{1, 1, 4, 5}));
    EXPECT_EQ(impactOnNextLevel(Quality::cubic, {0, 0, 1, 1}, 100, 100), (Box{0, 0, 1, 1}));
    EXPECT_EQ(impactOnNextLevel(Quality::cubic, {0, 0, 9, 9}, 9, 9), (Box{0, 0, 4, 4}));
    EXPECT_EQ(impactOnNextLevel(Quality::box, {0, 2, 1, 4}, 1, 10), (Box{0, 0, 0, 5}));
}

/// One channel of pixel (x, y) of the level after `source`, before rounding.
template <class Pixel>
double halved(ImageRef<const Pixel> source, Quality quality, int x, int y, int channel) {
    // Both sets of weights add up to 8, so the two-dimensional sum is divided by 64. The box uses
    // only the middle two of the four samples, and clamping the coordinates repeats the edge
    // pixels.
    const auto weights = quality == Quality::cubic ? std::array{1, 3, 3, 1} : std::array{0, 4, 4, 0};
    double sum = 0;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const f32x4 p = channelsOf(source(std::clamp(2 * x - 1 + i, 0, source.width - 1),
                                              std::clamp(2 * y - 1 + j, 0, source.height - 1)));
            // Colour is squared to make it linear and multiplied by its alpha before averaging, so
            // 255 with alpha 100 counts as 100. Alpha itself is averaged plainly.
            const bool emitted = quality == Quality::boxAlphaCovIntoPremul && channel < 3;
            sum += weights[i] * weights[j] * (emitted ? std::pow(p[channel] / 255.0, 2) * p[3] : p[channel]);
        }
    }
    return sum / 64;
}

template <class Pixel>
void expectLevel(const Mipmap<Pixel>& mipmap, int level, Quality quality, Box area) {
    const auto image = mipmap.level(level);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const double exact =
                    area.contains(x, y) ? halved(mipmap.level(level - 1), quality, x, y, channel) : 0;
                ASSERT_EQ(channelsOf(image(x, y))[channel], std::floor(exact + 0.5)) << x << ", " << y;
            }
        }
    }
}

template <class Pixel>
void expectKernel(Quality quality) {
    std::mt19937 random;
    // The widths give output rows of 1 to 14 pixels, from odd and even sources, to exercise the
    // row ends of vectorised loops. Every third width restricts the work to a random area.
    for (int width = 2; width < 30; ++width) {
        Mipmap<Pixel> mipmap;
        mipmap.size(1, width, 2 + width % 5);
        fillWithNoise(mipmap.level(0).toRef(), random);
        const Box area = width % 3 ? mipmap.level(1).bounds() : randomBox(mipmap.level(1).bounds(), random);
        mipmap.generateLevel(1, quality, area);
        expectLevel(mipmap, 1, quality, area);
    }
}

TEST(Mipmap, KernelsFillTheirAreaExactly) {
    for (const Quality quality : {Quality::box, Quality::cubic}) {
        expectKernel<RGBA>(quality);
        expectKernel<L16>(quality);
    }
    expectKernel<RGBA>(Quality::boxAlphaCovIntoPremul);
}

TEST(Mipmap, BoxGivesWayToCubicAtLevel3) {
    std::mt19937 random;
    OwnedImage<RGBA> image(45, 37);
    fillWithNoise(image.toRef(), random);
    Mipmap<RGBA> mipmap(12, std::move(image));
    mipmap.generateMipmaps(Quality::box);
    // The 45 x 37 image has levels 0 to 5, so levels 3 to 5 must be cubic although box was asked
    // for.
    for (int level = 1; level < mipmap.levelCount(); ++level)
        expectLevel(mipmap, level, level < 3 ? Quality::box : Quality::cubic, mipmap.level(level).bounds());
}

TEST(Mipmap, SamplersInterpolateBetweenPixelCentres) {
    Mipmap<RGBA16> mipmap;
    mipmap.size(1, 4, 2);
    for (int x = 0; x < 4; ++x) {
        const auto step = std::uint16_t(x < 2 ? 0 : 65535), ramp = std::uint16_t(1600 * x);
        mipmap.level(0)(x, 0) = {ramp, step, 0, 7};
        mipmap.level(0)(x, 1) = {ramp, step, 1000, 7};
    }
    mipmap.level(1).fill({100, 0, 0, 7});

    // Pixel centres lie at x + 0.5, so x = 1.75 is a quarter of the way from 1600 to 3200, giving
    // 2000. The cubic at x = 1 gives (9 * 0 + 9 * 1600 - 0 - 3200) / 16 = 700, and its results are
    // limited to the range of the neighbours. Mixing levels gives 0.75 * 1600 + 0.25 * 100 = 1225.
    // The constant 7 shows that the weights add up to one.
    const struct {
        f32x4 sampled, expected;
    } cases[] = {
        {mipmap.linearSample(0, 1.75f, 1), {2000, 16383.75f, 500, 7}},
        {mipmap.linearSample(-3, -5, 99), {0, 0, 1000, 7}},
        {mipmap.linearSample(9, 3, 1), {100, 0, 0, 7}},
        {mipmap.cubicSample(0, 2, 1), {2400, 32767.5f, 500, 7}},
        {mipmap.cubicSample(0, 1, 0.5f), {700, 0, 0, 7}},         // green would undershoot
        {mipmap.cubicSample(0, 3, 1.5f), {4100, 65535, 1000, 7}}, // and overshoot
        {mipmap.linearMipmapSample(0.25f, 1.5f, 0.5f), {1225, 0, 0, 7}},
    };
    for (const auto& c : cases)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_FLOAT_EQ(c.sampled[channel], c.expected[channel]) << "case " << &c - cases;
}

} // namespace
