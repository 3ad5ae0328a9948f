/*
 * Decodes files made by cjpeg and compares the pixels with djpeg's, with other codings of the same
 * picture, and with the whole of a file that was cut short. A table of chroma samplings drives two
 * of the tests, with the options for both tools and the tolerance. A refused file yields no
 * pixels, so the comparisons have to tell that from a match.
 */
#include "vexim/jpeg/cjpeg.h"
#include "vexim/pictures.h"

#include <gtest/gtest.h>

namespace vexim::jpeg {
namespace {

/// The rows of the decoded file, end to end; empty when it is refused.
File pixelsOf(const File& file, LoadFlags flags = 0) {
    return test::samplesOf(test::loaded(file, flags));
}

struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference differenceFromDjpeg(const File& file, const std::string& options, std::size_t sampleCount) {
    const File ours = pixelsOf(file);
    const File withHeader = support::filterThrough("djpeg -dct int " + options, file);
    // A refused file or a wrong size counts as the largest difference, beyond every tolerance in
    // the table, and never reaches the loop below.
    if (ours.size() != sampleCount || withHeader.size() < sampleCount)
        return {255, 255};
    // djpeg writes a text header before the samples, so they are taken from the end.
    const auto theirs = std::span(withHeader).last(sampleCount);
    Difference difference;
    for (std::size_t i = 0; i < sampleCount; ++i) {
        difference.largest = std::max(difference.largest, std::abs(ours[i] - theirs[i]));
        difference.mean += std::abs(ours[i] - theirs[i]) / double(sampleCount);
    }
    return difference;
}

// name ends up in the name of the test, so it must be unique and hold only letters, digits or
// underscores.
struct Sampling {
    const char* name;
    std::string encoding, decoding;
    int channels;
    Difference tolerance;
};

// djpeg transforms columns first, which moves a sample by one level at most, and so a colour by three.
// At 2 x 2 it interpolates chroma between samples, where we enlarge each block's spectrum.
const Sampling samplings[] = {
    {"grey", "-grayscale", "", 1, {1, 0.1}},
    {"H1V1", "-sample 1x1", "", 3, {3, 0.15}},
    {"H2V1", "-sample 2x1", "-nosmooth", 3, {3, 0.15}},
    {"H1V2", "-sample 1x2", "-nosmooth", 3, {3, 0.15}},
    {"H2V2", "-sample 2x2", "", 3, {10, 0.9}},
};

class JPEGSampling : public testing::TestWithParam<Sampling> {};
INSTANTIATE_TEST_SUITE_P(, JPEGSampling, testing::ValuesIn(samplings),
                         [](auto& row) { return row.param.name; });

TEST_P(JPEGSampling, MatchesAnotherDecoder) {
    const auto& [name, encoding, decoding, channels, tolerance] = GetParam();
    // A size such as 17 x 9 does not fill its 8 x 8 blocks, so the decoder has to clip them. 16384
    // is the greatest width it takes; streams_test.cpp has 16385 refused.
    const struct {
        int width, height, quality;
    } cases[] = {{1, 1, 90}, {17, 9, 90}, {64, 32, 75}, {203, 131, 100}, {16384, 1, 90}};
    for (const auto [width, height, quality] : cases) {
        for (const char* coding : {"", " -progressive", " -restart 2"}) {
            const File file =
                cjpeg(width, height, encoding + coding + " -quality " + std::to_string(quality));
            const Difference difference =
                differenceFromDjpeg(file, decoding, std::size_t(width * height * channels));
            EXPECT_LE(difference.largest, tolerance.largest) << width << " x " << height << coding;
            EXPECT_LE(difference.mean, tolerance.mean) << width << " x " << height << coding;
        }
    }
}

// These options change only how the same coefficients are stored.
TEST_P(JPEGSampling, EveryCodingGivesTheSamePixels) {
    for (const char* quality : {" -quality 10 ", " -quality 98 "}) { // at 10 the steps need 16 bits
        const std::string options = GetParam().encoding + quality;
        const File expected = pixelsOf(cjpeg(149, 83, options));
        // Two refused files would both be empty and compare equal.
        ASSERT_FALSE(expected.empty());
        for (const char* coding : {"-optimize", "-restart 3B", "-progressive", "-progressive -restart 1"})
            EXPECT_TRUE(pixelsOf(cjpeg(149, 83, options + coding)) == expected) << quality << coding;
    }
}

TEST(JPEG, LoadFlagsChooseTheChannels) {
    const File grey = cjpeg(1, 1, "-grayscale"), color = cjpeg(1, 1, "");
    const std::uint8_t l = pixelsOf(grey).at(0);
    const std::uint8_t r = pixelsOf(color).at(0), g = pixelsOf(color).at(1), b = pixelsOf(color).at(2);
    const auto luma = std::uint8_t(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
    // With one pixel in the file, a row can list every byte. In 16 bits l becomes l * 257, whose
    // two bytes are both l, so byte order does not matter.
    const struct {
        const File& file;
        LoadFlags flags;
        File expected;
    } cases[] = {
        {grey, LOAD_TO_RGB | LOAD_ADD_ALPHA, {l, l, l, 255}},
        {grey, LOAD_TO_RGB | LOAD_DROP_ALPHA, {l, l, l}},
        {grey, LOAD_TO_GREY | LOAD_ADD_ALPHA, {l, 255}},
        {grey, LOAD_TO_16BIT, {l, l}},
        {color, LOAD_TO_RGB | LOAD_ADD_ALPHA, {r, g, b, 255}},
        {color, LOAD_TO_GREY | LOAD_DROP_ALPHA, {luma}},
    };
    for (const auto& [file, flags, expected] : cases)
        EXPECT_EQ(pixelsOf(file, flags), expected) << std::hex << flags;

    Image image;
    // The two flags contradict each other, so a good file is refused as well.
    EXPECT_FALSE(image.loadFromMemory(color, LOAD_ADD_ALPHA | LOAD_DROP_ALPHA));
    EXPECT_STREQ(image.error, "Invalid image decoding flags");
}

TEST(JPEG, AFileCutShortShowsWhatHasArrived) {
    for (const std::string coding : {"", "-progressive"}) {
        const File file = cjpeg(40, 48, "-grayscale " + coding);
        const File whole = pixelsOf(file);
        // Cuts at each byte of the last quarter. By then a sequential file has its first block, so
        // sample 0 is exact; a progressive one may still lack scans that refine it, hence the 20
        // levels.
        for (auto end = file.begin() + std::ssize(file) * 3 / 4; end != file.end(); ++end) {
            const File partial = pixelsOf(File(file.begin(), end));
            ASSERT_EQ(partial.size(), whole.size()) << coding << " cut at " << end - file.begin();
            EXPECT_NEAR(partial[0], whole[0], coding.empty() ? 0 : 20);
        }
    }
}

} // namespace
} // namespace vexim::jpeg
