/*
 * Checks pixel type conversion on images with known samples, and the choice of a pixel type by
 * load flags. A helper paints a row with copies of one pixel, converts it and reads it back as
 * floats, so a table can state a case as one pixel in and one out. Other tests cover round trips,
 * reuse of memory and the state after a failure.
 */
#include "vexim/pictures.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

using enum PixelType;
using Pixel = std::vector<float>;

template <class Function>
auto withSampleOf(PixelType type, Function function) {
    // The argument passed on matters only for its type. function is compiled for all three sample
    // types, so its results must have a common type.
    const SampleType sample = traitsOf(type).sample;
    return sample == SampleType::uint8    ? function(std::uint8_t())
           : sample == SampleType::uint16 ? function(std::uint16_t())
                                          : function(float());
}

/// Converts a row of copies of `pixel`, long enough for a vector loop and its remainder.
Pixel converted(PixelType source, const Pixel& pixel, PixelType target) {
    constexpr int width = 37;
    Image image = blankImage(source, width, 1);
    withSampleOf(source, [&]<class Sample>(Sample) {
        for (std::size_t i = 0; i < width * pixel.size(); ++i)
            reinterpret_cast<Sample*>(image.data)[i] = Sample(pixel[i % pixel.size()]);
    });
    EXPECT_TRUE(image.convertTo(target));
    return withSampleOf(target, [&]<class Sample>(Sample) {
        const auto samples = samplesOf<Sample>(image);
        // Comparing the row with itself shifted by one pixel proves all 37 pixels equal, so the
        // first can stand for them.
        const auto second = samples.begin() + pixelTypeNumChannels(target);
        EXPECT_TRUE(std::equal(second, samples.end(), samples.begin()));
        return Pixel(samples.begin(), second);
    });
}

TEST(Convert, GivesTheExpectedSamples) {
    // RGBA8 turns grey by its first channel, 200, but the same colour in 16 bits by the mean, 350
    // / 3 = 116.7, rounded to 117. Premultiplied 128 under alpha 128 becomes 1; under alpha 0 the
    // colour stays undivided, 51 / 255 = 0.2. NaN becomes 0 and values out of range are clamped.
    const struct {
        PixelType source;
        Pixel pixel;
        PixelType target;
        Pixel expected;
    } cases[] = {
        {RGBA8, {200, 100, 50, 255}, L8, {200}},
        {RGBA8, {200, 100, 50, 9}, LA8, {200, 9}},
        {LA8, {7, 9}, RGB8, {7, 7, 7}},
        {RGB8, {1, 2, 3}, RGBA8, {1, 2, 3, 255}},
        {RGBA16, {200 * 257, 100 * 257, 50 * 257, 65535}, L8, {117}},
        {L16, {65535}, L8, {255}},
        {L16, {32768}, L8, {128}},
        {L8, {128}, RGBA16, {32896, 32896, 32896, 65535}},
        {RGBAF32, {1, 1, 1, 0.5f}, RGBAP8, {128, 128, 128, 128}},
        {RGBAF32, {1, 0.5f, 0, 0.5f}, LAP16, {16384, 32768}},
        {RGBAP8, {128, 64, 0, 128}, RGBAF32, {1, 0.5f, 0, 128.0f / 255}},
        {LAP8, {51, 0}, LAF32, {0.2f, 0}},
        {LAPF32, {0.25f, 0.5f}, RGBF32, {0.5f, 0.5f, 0.5f}},
        {RGBAF32, {-3, 1e30f, NAN, 1.01f}, RGBA8, {0, 255, 0, 255}},
        {RGBAF32, {-3, 1e30f, NAN, 1.01f}, RGBA16, {0, 65535, 0, 65535}},
        {RGBF32, {2, 2, 2}, L8, {255}},
        {LAF32, {-0.5f, 7}, LA16, {0, 65535}},
        {RGBAPF32, {2, -1, 0.5f, 0.5f}, RGBAP8, {255, 0, 128, 128}},
        {RGBAP8, {200, 0, 0, 1}, RGBA16, {65535, 0, 0, 257}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converted(c.source, c.pixel, c.target), c.expected)
            << int(c.source) << " to " << int(c.target);
}

TEST(Convert, OpaqueGreySurvivesEveryPairOfTypes) {
    const Image original = variedImage(L8, 40, 6);
    // Grey keeps the colour channels equal and full alpha makes premultiplying harmless, so the
    // bytes must come back exactly, in either order of the two types.
    for (int first = 0; first < pixelTypeCount; ++first) {
        for (int second = 0; second < pixelTypeCount; ++second) {
            Image image = artwork::imageOver(original.data, L8, 40, 6);
            ASSERT_TRUE(image.convertTo(PixelType(first)) && image.convertTo(PixelType(second)) &&
                        image.convertTo(L8));
            ASSERT_EQ(samplesOf(image), samplesOf(original)) << first << " to " << second;
        }
    }
}

TEST(Convert, AllocatesOnlyWhenItMust) {
    Image image = variedImage(RGBA8, 3, 3);
    const std::uint8_t* const pixels = image.data;
    // The type and layout already fit, so the pixels stay where they are and only the constraints
    // are updated.
    EXPECT_TRUE(image.convertTo(RGBA8, LAYOUT_NO_GAPS | LAYOUT_TOP_DOWN));
    EXPECT_EQ(image.data, pixels);
    EXPECT_EQ(image.layoutConstraints, LAYOUT_NO_GAPS | LAYOUT_TOP_DOWN);

    Image empty;
    EXPECT_TRUE(empty.convertTo(L16, LAYOUT_BORDER));
    EXPECT_EQ(empty.type, L16);
    EXPECT_FALSE(empty.allocation);
}

TEST(Convert, FailureLeavesNoType) {
    Image image = variedImage(RGBA8, 3, 3);
    EXPECT_FALSE(image.convertTo(unknown));
    EXPECT_STREQ(image.error, "Unsupported image pixel type conversion");
    // Even L8, which RGBA8 can normally reach, fails now that the type is lost.
    EXPECT_FALSE(image.convertTo(L8));

    // There are no such pixels behind the pointer, so the conversion has to fail before it reads
    // them.
    Image huge = artwork::imageOver(image.data, L8, maxImageSide, maxImageSide);
    EXPECT_FALSE(huge.convertTo(L16));
    EXPECT_STREQ(huge.error, "Out of memory");
    EXPECT_EQ(huge.type, unknown);
}

TEST(LoadFlags, ChangeOneAspectEach) {
    // Flags combine, as from L8 to LAP16. LOAD_TO_PREMUL leaves a type without alpha as it is, and
    // two flags that contradict each other give unknown.
    const std::tuple<PixelType, LoadFlags, PixelType> cases[] = {
        {RGBA16, 0x21A0C00, RGBA8},
        {RGBA8, 0x2150C00, L8},
        {RGBAP16, 0x20A0000, RGBA16},
        {RGBAP8, LOAD_TO_GREY | LOAD_ADD_ALPHA | LOAD_TO_FP32, LAPF32},
        {L8, LOAD_ADD_ALPHA | LOAD_TO_PREMUL | LOAD_TO_16BIT, LAP16},
        {RGB8, LOAD_TO_PREMUL, RGB8},
        {unknown, LOAD_TO_RGB, unknown},
        {L8, LOAD_TO_GREY | LOAD_TO_RGB, unknown},
        {L8, LOAD_ADD_ALPHA | LOAD_DROP_ALPHA, unknown},
        {L8, LOAD_TO_PREMUL | LOAD_TO_STRAIGHT, unknown},
        {L8, LOAD_TO_8BIT | LOAD_TO_FP32, unknown},
    };
    for (const auto& [type, flags, expected] : cases)
        EXPECT_EQ(applyLoadFlags(type, flags), expected) << std::hex << flags;
}

} // namespace
} // namespace vexim::test
