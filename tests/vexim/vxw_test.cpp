/*
 * Checks the VXW decoder stage by stage and then as a whole. Small headers, scan areas,
 * hand-written bit strings and single pixels go to the stage concerned, with results that can be
 * worked out on paper. Whole files follow: fixed pseudo-random data is compared by checksum, while
 * pictures from artwork::encodeVXW are decoded again and judged by rmsError.
 */
#include "vexim/codecs/vxw/bitplanes.h"
#include "vexim/codecs/vxw/color.h"
#include "vexim/codecs/vxw/scan.h"
#include "vexim/pictures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vexim::test {
namespace {

using enum VXWColorMode;
using enum VXWScanOrder;
using Offsets = std::vector<std::uint32_t>;

/// `options` holds the colour mode, the levels, the scan order and the chroma delay.
ByteVector headerBytes(int width, int height, std::uint8_t options) {
    // Both sides are stored less one in 16 bits, high byte first, so 65536 still fits. An 8 x 8
    // header starts with A5 00 07 00 07.
    return ByteVector{0xA5} + bigEndian(std::uint32_t(width - 1) << 16 | (height - 1)) + ByteVector{options};
}

Offsets scanned(VXWScanOrder order, int width, int height) {
    Offsets offsets(width * height);
    // The stride equals the width, so an offset stands for row offset / width and column offset %
    // width.
    VXW_scan(order, {0, std::size_t(width), width, height}, offsets.data());
    return offsets;
}

TEST(Vxw, ReadsAndChecksTheHeader) {
    VXW_image_descriptor_t header;
    std::size_t size = 0;
    // 0x0429 is 1065, hence width 1066, and 0x0257 is 599, hence height 600. 0xB3 splits into 10,
    // 110, 01 and 1: oklab, 6 + 1 levels, snake, and the chroma delay switched on.
    const ByteVector sky = {0xA5, 0x04, 0x29, 0x02, 0x57, 0xB3, 0};
    // A size of 0 asks how much room is needed: the call reports destinationTooSmall and stores
    // the byte count.
    EXPECT_EQ(VXW_decode(sky, nullptr, size, &header), VXWStatus::destinationTooSmall);
    EXPECT_EQ(size, 1066u * 600 * 3);
    EXPECT_EQ(std::tuple(header.width, header.height, header.colorMode, header.levels, header.scanOrder,
                         header.chromaDelay),
              std::tuple(1066, 600, oklab, 7, snake, true));
    // The size is no longer 0 after the first call, and a null destination that claims to have
    // room is invalid input.
    EXPECT_EQ(VXW_decode(sky, nullptr, size), VXWStatus::invalidInput);

    const ByteVector data = {0};
    // A header needs at least one byte of data after it. Seven levels still fit 512 x 512, where
    // halving leaves 4 x 4, but eight do not.
    const std::pair<ByteVector, VXWStatus> cases[] = {
        {headerBytes(8, 8, 0), VXWStatus::invalidInput},
        {headerBytes(8, 8, 0) + data, VXWStatus::destinationTooSmall},
        {headerBytes(7, 8, 0) + data, VXWStatus::outsideLimits},
        {headerBytes(8, 65536, 0) + data, VXWStatus::outsideLimits},
        {headerBytes(512, 512, 6 << 3) + data, VXWStatus::destinationTooSmall},
        {headerBytes(512, 512, 7 << 3) + data, VXWStatus::outsideLimits},
    };
    // The size is reset for each case, since a count left by an earlier one would turn the query
    // into invalid input.
    for (const auto& [file, status] : cases)
        EXPECT_EQ(VXW_decode(file, nullptr, size = 0), status);
}

TEST(Vxw, NoCoefficientsAreMidGrey) {
    // The option 1 << 6 selects a colour mode, so the same 72 pixels give 216 samples.
    EXPECT_EQ(samplesOf(loaded(headerBytes(8, 9, 0) + ByteVector{0})), ByteVector(72, 128));
    EXPECT_EQ(samplesOf(loaded(headerBytes(8, 9, 1 << 6) + ByteVector{0})), ByteVector(216, 128));
}

TEST(Vxw, ScansInTheKnownOrders) {
    EXPECT_EQ(scanned(snake, 4, 4), Offsets({0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12}));
    // Wide areas are cut into blocks, here of three columns. The path runs back and forth inside
    // each and enters the next one on the row where it left the last.
    EXPECT_EQ(scanned(snake, 8, 2), Offsets({0, 1, 2, 10, 9, 8, 13, 12, 11, 3, 4, 5, 6, 7, 15, 14}));
    EXPECT_EQ(scanned(snake, 16, 2)[6], 16u + 5) << "blocks of 6";
    EXPECT_EQ(scanned(snake, 9, 32)[17 * 9], 17u * 9 + 8) << "a band of 17, then back from the right";
    EXPECT_EQ(scanned(morton, 4, 2), Offsets({0, 1, 4, 5, 2, 3, 6, 7}));
    EXPECT_EQ(scanned(hilbert, 4, 4), Offsets({0, 1, 5, 4, 8, 12, 13, 9, 10, 14, 15, 11, 7, 6, 2, 3}));
}

TEST(Vxw, EveryScanVisitsEachPositionOnce) {
    for (const VXWScanOrder order : {raster, snake, morton, hilbert}) {
        for (const int width : {4, 5, 7, 8, 17, 30, 67}) {
            for (int height = 4; height < 50; ++height) {
                Offsets offsets = scanned(order, width, height), all(offsets.size());
                std::iota(all.begin(), all.end(), 0);
                // After sorting, only a permutation equals 0, 1, 2 and so on. A position visited
                // twice, skipped or out of range shows up as a difference.
                std::ranges::sort(offsets);
                ASSERT_EQ(offsets, all) << int(order) << ": " << width << " x " << height;
            }
        }
    }
}

TEST(Vxw, DecodesHandMadeBitPlanesAndRoundsWhereTheyEnd) {
    // The low band starts at plane 4 with a positive first and a negative third coefficient.
    const std::string firstPass = "0100  0 1  1 001  0 010100 1  ";
    // In plane 3 the second is found, and the two are refined by 1 and 0. Then two empty bands start.
    const std::string secondPass = "0 1  0 010100 1  1 0  0000 0000  ";
    const auto firstThree = [](const std::string& digits) {
        std::array<std::int16_t, 64> plane{};
        const ByteVector bytes = bitString(digits);
        // Running out of bits is no error: the decoder reports success and keeps what it has found
        // so far.
        EXPECT_TRUE(
            VXW_decode_coefficients({.width = 8, .height = 8, .levels = 1}, BitReader(bytes), plane.data()));
        return std::tuple(plane[0], plane[1], plane[2]);
    };
    // A coefficient found in plane 4 starts at 8, one found in plane 3 at 4. If the data ends
    // within plane 3, an unrefined 8 may stand for 8 to 15, so 3 is added towards the middle. Once
    // plane 3 is complete, 12 stands for 12 to 15 and gains only 1. Negative values grow away from
    // zero in the same way.
    EXPECT_EQ(firstThree("0100  0 1  1 0"), std::tuple(8, 0, 0)) << "cut inside a distance";
    EXPECT_EQ(firstThree(firstPass + "0 1  0 010"), std::tuple(8 + 3, 4, -8 - 3))
        << "only earlier ones are rounded";
    EXPECT_EQ(firstThree(firstPass + secondPass + "00"), std::tuple(12 + 1, 4 + 1, -8 - 1));
}

TEST(Vxw, TurnsPlanesIntoColours) {
    // Grey adds 128, clamps, and writes one byte, so the other two stay 0. For yCoCgR, -10 + 128 =
    // 118, less half of -21 rounded down, gives 129; green is 129 - 21 = 108, blue 129 - 20 = 109
    // and red 109 + 41 = 150. In oklab the lightness spans -2048 to 2047, and the other two are
    // scaled by 4096: 0.225 becomes 922.
    const std::tuple<VXWColorMode, std::array<std::int16_t, 3>, ByteVector> cases[] = {
        {grey, {200}, {255, 0, 0}},
        {grey, {-200}, {0, 0, 0}},
        {yCoCgR, {-10, 41, -21}, {150, 108, 109}},
        {oklab, {2047, 0, 0}, {255, 255, 255}},
        {oklab, {-2048, 0, 0}, {0, 0, 0}},
        {oklab, {525, 922, 516}, {255, 0, 0}}, // the published coordinates of red: 0.628, 0.225, 0.126
        {logl1, {0, 10, -20}, {100, 155, 123}},
    };
    for (const auto& [mode, planes, expected] : cases) {
        ByteVector pixel(3);
        VXW_color_process({.colorMode = mode, .width = 1, .height = 1}, planes.data(), pixel.data());
        EXPECT_EQ(pixel, expected) << int(mode);
    }
}

// Our encoder shares the schedule and the lifting steps with the decoder, so a round trip cannot see
// them change. These checksums come from a separate, step-by-step model of the format.
TEST(Vxw, ArbitraryDataKeepsItsMeaning) {
    ByteVector data(600);
    // The standard fixes the sequence of minstd_rand, so the bytes are the same on every platform.
    // Joining two draws with & leaves about a quarter of the bits set, and the order of the two
    // calls does not matter.
    std::ranges::generate(data,
                          [random = std::minstd_rand()]() mutable { return random() & random() & 255; });
    // The four option bytes pair each value of the colour mode with a different scan order, all
    // with three levels.
    const std::pair<std::uint8_t, std::uint32_t> cases[] = {
        {0x10, 0x50603D7C}, {0x53, 0xD8CC064D}, {0x95, 0x203AA3FD}, {0xD6, 0x9B74E1F2}};
    for (const auto& [options, checksum] : cases) {
        const ByteVector pixels = samplesOf(loaded(headerBytes(37, 50, options) + data));
        const auto mix = [](std::uint32_t sum, std::uint8_t sample) { return sum * 31 + sample; };
        EXPECT_EQ(std::accumulate(pixels.begin(), pixels.end(), 0u, mix), checksum) << int(options);
    }
}

double rmsError(const ByteVector& file, const Image& original) {
    const ByteVector decoded = samplesOf(loaded(file)), expected = samplesOf(original);
    // A failed or wrongly sized decode counts as infinitely far off, which exceeds every tolerance
    // and is not less than the initial INFINITY of the prefix test.
    if (decoded.size() != expected.size())
        return INFINITY;
    const auto squared = [](int a, int b) { return double(a - b) * (a - b); };
    return std::sqrt(
        std::inner_product(decoded.begin(), decoded.end(), expected.begin(), 0.0, std::plus(), squared) /
        decoded.size());
}

TEST(Vxw, EveryModeAndOrderSurvivesOurEncoder) {
    // Grey and yCoCgR must come back bit for bit; oklab and logl1 may be off by half a step on
    // average.
    const struct {
        artwork::VXWOptions options;
        int width, height;
        double tolerance;
    } cases[] = {{{grey, raster}, 8, 8, 0},
                 {{grey, hilbert}, 67, 130, 0},
                 {{yCoCgR, snake, 8, false}, 131, 65, 0},
                 {{yCoCgR, morton, 2}, 64, 77, 0},
                 {{oklab, snake}, 90, 70, 0.5},
                 {{logl1, hilbert}, 90, 70, 0.5}};
    for (const auto& [options, width, height, tolerance] : cases) {
        const Image original =
            variedImage(options.colorMode == grey ? PixelType::L8 : PixelType::RGB8, width, height);
        EXPECT_LE(rmsError(artwork::encodeVXW(original, options), original), tolerance)
            << int(options.colorMode);
    }
}

TEST(Vxw, LongerPrefixesComeCloser) {
    const Image original = variedImage(PixelType::RGB8, 96, 64);
    double previous = INFINITY;
    // Seven bytes are the shortest file that decodes: six of header and one of data.
    for (const std::size_t size : {7, 100, 1000, 4000, 12'000}) {
        const double error = rmsError(artwork::encodeVXW(original, {.maxBytes = size}), original);
        EXPECT_LT(error, previous) << size;
        previous = error;
    }
}

} // namespace
} // namespace vexim::test
