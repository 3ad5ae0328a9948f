/*
 * Decodes QOIX streams written out by hand, for colour and grey at 8 and 10 bits, and compares
 * every sample with values worked out beforehand. Header supplies the bytes in front of a stream,
 * and loaded runs the result through the same entry point as any other file. Later tests cover run
 * lengths, the LZ4 wrapping, broken files, and round trips through artwork::encodeQOIX. The 10-bit
 * results are compared as 16-bit samples, after widened has stretched the expected ones.
 */
#include "vexim/pictures.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

using enum PixelType;

// The defaults describe an uncompressed 1 by 1 picture with four 8-bit channels, so a test names
// only what it changes. Designated initialisers must follow the order of declaration, which makes
// the order of these fields matter to the tests.
struct Header {
    int width = 1, height = 1;
    std::uint8_t version = 1, channels = 4, depth = 8, colorMode = 0, compression = 0;

    ByteVector operator()(const ByteVector& stream) const {
        // The last two header words are the floats 2.0 and 96.0, read back below as pixel aspect
        // ratio and DPI. The header comes to 25 bytes in all.
        return text("qoix") + bigEndian(width) + bigEndian(height) +
               ByteVector{version, channels, depth, colorMode, compression} + bigEndian(0x40000000) +
               bigEndian(0x42C00000) + stream;
    }
};

// Closes the hand-made streams. RefusesBadFiles shows that three such bytes alone are too few
// after an 8-bit header.
const ByteVector padding(4, 0xFF);

struct HandMade {
    const char* what;
    Header header;
    ByteVector stream;
    // Plain integers hold both depths: the 8-bit tests narrow them to bytes, the 10-bit test
    // passes them through widened.
    std::vector<int> expected;
};

TEST(Qoix, DecodesHandMadeColourStreams) {
    // Differences start from the pixel 0, 0, 0, 255 and wrap at 256, so a green that falls by 4
    // becomes 252. In "the median's three cases" the last pixel has 30, 70, 48 to its left, 40,
    // 60, 55 above and 50, 50, 50 diagonally. Left + above - diagonal gives 20, 80, 53, and the
    // medians are 30, 70, 53.
    const HandMade cases[] = {
        {"literal", {}, {0xFE, 0x10, 0x20, 0x30, 0x40}, {0x10, 0x20, 0x30, 0x40}},
        {"one byte, green falls", {}, {0x00}, {251, 252, 251, 255}},
        {"one byte, green rises", {}, {0x7C}, {4, 3, 1, 255}},
        {"two bytes", {}, {0xDF, 0xF0}, {22, 15, 7, 255}},
        {"three bytes", {}, {0xE7, 0xFF, 0xC0}, {94, 63, 31, 255}},
        {"alpha steps, then grey", {}, {0xE8, 0xE9, 0xFC, 9}, {9, 9, 9, 248}},
        {"the cache fills in order",
         {.width = 4, .channels = 3},
         {0xFD, 1, 2, 3, 0xFD, 4, 5, 6, 0x80, 0x81},
         {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}},
        {"above in the first column, then the median",
         {.width = 2, .height = 2, .channels = 3},
         {0xFD, 50, 50, 50, 0xFD, 40, 60, 55, 0xD0, 0x88, 0x4A},
         {50, 50, 50, 40, 60, 55, 50, 50, 50, 40, 60, 55}},
        {"the median's three cases",
         {.width = 2, .height = 2, .channels = 3},
         {0xFD, 50, 50, 50, 0xFD, 40, 60, 55, 0xFD, 30, 70, 48, 0x4A},
         {50, 50, 50, 40, 60, 55, 30, 70, 48, 30, 70, 53}},
        {"a row ends early",
         {.width = 2, .height = 2, .channels = 3},
         {0xFF, 0xFC, 7},
         {0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7}},
    };
    for (const HandMade& c : cases)
        EXPECT_EQ(samplesOf(loaded(c.header(c.stream + padding))),
                  ByteVector(c.expected.begin(), c.expected.end()))
            << c.what;
}

TEST(Qoix, DecodesHandMadeGreyStreams) {
    // In the second case 25 is the mean of 16 above and 33, the pixel before it at the end of the
    // previous row, rounded up. The next sample is the mean of 25 and 33, which is 29.
    const HandMade cases[] = {
        {"differences", {.width = 3, .channels = 1}, {0x79, 0xF8, 0x00}, {3, 18, 2}},
        {"the mean with above",
         {.width = 2, .height = 2, .channels = 1},
         {0xA1, 0x0A, 0x21, 0x44},
         {16, 33, 25, 29}},
        {"alpha", {.width = 2, .channels = 2}, {0xB0, 0x12, 0x34, 0xB1, 0x5F}, {0x12, 0x34, 0x13, 0x2D}},
        {"to the end",
         {.width = 2, .height = 2, .channels = 1},
         {0xA4, 0x2F, 0xFF, 0x00},
         {0x42, 0x42, 0x42, 0x42}},
    };
    for (const HandMade& c : cases)
        EXPECT_EQ(samplesOf(loaded(c.header(c.stream + padding))),
                  ByteVector(c.expected.begin(), c.expected.end()))
            << c.what;
}

std::uint16_t widened(int sample) {
    // Repeats the top bits of a 10-bit sample below it, so the full range is reached: 0 stays 0,
    // 512 becomes 32768 + 32 = 32800, and 1023 becomes 65472 + 63 = 65535.
    return std::uint16_t(sample * 64 + sample / 16);
}

TEST(Qoix, DecodesHandMadeTenBitStreams) {
    ASSERT_EQ(widened(512), 32800);
    // Samples wrap at 1024 here: in the second case the third channel goes from 7 to 1019, a
    // difference of -12. The last case repeats 25 because the stop fills what is left of the
    // picture.
    const HandMade cases[] = {
        {"white",
         {.width = 2, .channels = 1, .depth = 10},
         bitString("11111100 1111111111 000000"),
         {1023, 1023}},
        {"each size of difference",
         {.width = 4, .channels = 3, .depth = 10},
         bitString("0 01111 0111 1000  10 1000 011 100  110 0111111 011111 100000  11100 100000000 01111111 "
                   "10000000"),
         {22, 15, 7, 17, 7, 1019, 111, 70, 26, 1006, 838, 666}},
        {"alpha",
         {.width = 3, .channels = 2, .depth = 10},
         bitString("11111110 1000000000 0000000011  11101 10000 000001  111110 10000000 11111101 0000000101"),
         {512, 3, 513, 1011, 5, 883}},
        {"the mean with above, then a stop",
         {.width = 2, .height = 2, .channels = 1, .depth = 10},
         bitString("11111100 0000010000  11111100 0000100001  000000  11111111 000001"),
         {16, 33, 25, 25}},
    };
    for (const HandMade& c : cases) {
        std::vector<std::uint16_t> expected;
        std::ranges::transform(c.expected, std::back_inserter(expected), widened);
        EXPECT_EQ(samplesOf<std::uint16_t>(loaded(c.header(c.stream + padding))), expected) << c.what;
    }
}

TEST(Qoix, RunsHaveTheirExactLength) {
    // A width of 1100 leaves room in one row for the longest run tested, 1024 pixels, and the
    // light pixel after it.
    const Header color = {.width = 1100, .channels = 3}, grey = {.width = 1100, .channels = 1};
    const Header tenBit = {.width = 1100, .channels = 1, .depth = 10};
    const std::tuple<Header, ByteVector, int> runsBeforeALightPixel[] = {
        {color, {0xF7, 0xFC, 99}, 8},
        {color, {0xF8, 0x05, 0xFC, 99}, 6},
        {color, {0xFB, 0xFF, 0xFC, 99}, 1024},
        {grey, {0xEA, 0x99}, 3},
        {grey, {0xFF, 0xEA, 0x99}, 258},
        {tenBit, bitString("11110 110  11111100 1111111111"), 7},
        {tenBit, bitString("11110 111 11111111  11111100 1111111111"), 263},
    };
    for (const auto& [header, stream, length] : runsBeforeALightPixel) {
        const ByteVector row = samplesOf(loaded(header(stream + padding), LOAD_TO_GREY | LOAD_TO_8BIT));
        // The run repeats the black start pixel, and LOAD_TO_GREY with LOAD_TO_8BIT leaves one
        // byte per pixel. The position of the first byte that is not zero is therefore the run
        // length.
        EXPECT_EQ(std::ranges::find_if(row, std::identity()) - row.begin(), length);
    }
}

TEST(Qoix, UnwrapsLZ4AndKeepsThePhysicalSize) {
    // Token 0x90 announces nine literals and no match: the five bytes of the pixel and the four of
    // padding. The big-endian 9 before the block is that unpacked length.
    const ByteVector block = ByteVector{0x90, 0xFE, 1, 2, 3, 4} + padding;
    const Image image = loaded(Header{.colorMode = 2, .compression = 1}(bigEndian(9) + block));
    EXPECT_EQ(samplesOf(image), ByteVector({1, 2, 3, 4}));
    EXPECT_EQ(image.type, RGBAP8);
    EXPECT_EQ(image.pixelAspectRatio, 2);
    EXPECT_EQ(image.resolutionDPI, 96);
}

TEST(Qoix, ReadsAnLZ4BlockOnlyUntilItsLengthIsProduced) {
    const Header wrapped = {.compression = 1};
    const ByteVector block = ByteVector{0x90, 0xFE, 1, 2, 3, 4} + padding;
    // Once the nine bytes of the stream are out, what follows is no part of it, whatever it holds.
    for (const ByteVector& trailing :
         {ByteVector{0}, ByteVector{0x10, 0xFF, 0xFF, 0xFF}, ByteVector(40, 0xF0)})
        EXPECT_EQ(samplesOf(loaded(wrapped(bigEndian(9) + block + trailing))), ByteVector({1, 2, 3, 4}))
            << trailing.size();
    // The block yields nine bytes, so a promise of ten is never met, and one of eight is overrun
    // by its only literal run.
    EXPECT_STREQ(loaded(wrapped(bigEndian(10) + block)).error, "Image decoding failed") << "a short block";
    EXPECT_STREQ(loaded(wrapped(bigEndian(8) + block)).error, "Image decoding failed")
        << "a literal run past the length";
}

TEST(Qoix, RefusesBadFiles) {
    const ByteVector stream(8, 0xFF);
    const Header wrapped = {.compression = 1};
    // In the wrapped files one detail is wrong at a time. 0x80000008 would pass as 8 if its top
    // bit were lost, since eight literals follow. In the next file those eight fall short of 9.
    // The last would add up to 1 + 11 + 8 = 20 bytes, but its match reaches 2 back when only 1
    // byte has been written.
    const ByteVector files[] = {
        Header{.width = 0}(stream),
        Header{.width = 20'000, .height = 20'000}(stream),
        Header{.version = 2}(stream),
        Header{.channels = 5}(stream),
        Header{.depth = 16}(stream),
        Header{.colorMode = 3}(stream),
        Header{.compression = 2}(stream),
        Header{.channels = 2, .colorMode = 2}(stream),
        Header{}({0xFF, 0xFF, 0xFF}),
        Header{.channels = 1}({0xFF, 0xFF, 0xFF}),
        Header{.depth = 10}(padding),
        wrapped(bigEndian(0x80000008) + ByteVector{0x80} + stream),
        wrapped(bigEndian(9) + ByteVector{0x80} + stream),
        wrapped(bigEndian(20) + ByteVector{0x17, 0xFF, 2, 0, 0x80} + stream),
    };
    for (const ByteVector& file : files)
        EXPECT_STREQ(loaded(file).error, "Image decoding failed") << &file - files;
    // A side beyond maxImageSide is reported with its own message, unlike the 20'000 by 20'000
    // picture above, which counts as a decoding failure.
    EXPECT_STREQ(loaded(Header{.width = maxImageSide + 1, .channels = 1}(stream)).error,
                 "Can't have an image that exceeds Vexim size limitations");
}

/// A varied picture with a long run across rows, and only such samples as the format holds exactly.
Image exactPicture(PixelType type) {
    Image image = variedImage(type, 301, 60);
    // Clears rows 20 to 24, 5 * 301 = 1505 pixels, more than the 1024 of the longest run tested
    // above. One memset can do it because the rows lie one after another in memory.
    std::memset(image.scanline(20), 0, 5 * image.pitch);
    // Shifting by 6 keeps the ten bits that the format stores, and widened fills in the low bits
    // just as the decoder does. Without this step the comparison after a round trip would fail on
    // the lost bits.
    if (traitsOf(type).sample == SampleType::uint16)
        for (std::uint16_t& sample :
             std::span(reinterpret_cast<std::uint16_t*>(image.data), image.pitch * image.height / 2))
            sample = widened(sample >> 6);
    return image;
}

TEST(Qoix, EveryTypeSurvivesOurEncoderAndEveryCutIsSafe) {
    for (const PixelType type : {L8, LA8, RGB8, RGBA8, RGBAP8, L16, LA16, LAP16, RGB16, RGBA16, RGBAP16}) {
        SCOPED_TRACE(int(type));
        const Image original = exactPicture(type);
        const Image image = loaded(artwork::encodeQOIX(original));
        EXPECT_EQ(image.type, type);
        EXPECT_TRUE(samplesOf(image) == samplesOf(original));

        constexpr std::size_t shortestFile = 30;
        // No compression here, because a shortened LZ4 block is refused, while a shortened plain
        // stream still has to load. The loop removes one byte at a time, and loaded passes an
        // exact copy, so that a read past the end can be noticed.
        ByteVector file = artwork::encodeQOIX(variedImage(type, 6, 6), QoixCompression::none);
        for (; file.size() >= shortestFile; file.pop_back())
            ASSERT_FALSE(loaded(file).error) << file.size();
    }
}

} // namespace
} // namespace vexim::test
