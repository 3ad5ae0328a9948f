/*
 * Feeds the loader byte strings that are empty, foreign or cut short and one good QOIX file, then
 * checks what the Image is left holding. A format is identified from the first bytes with the
 * stream put back at 0; one whose g_plugins entry has no load function is recognised but not
 * decoded. The last two tests exercise MemoryFile, the in-memory stream behind these checks.
 */
#include "vexim/pictures.h"
#include "vexim/plugin.h"

#include <gtest/gtest.h>

namespace vexim::test {
namespace {

TEST(Load, IdentifiesEachFormatAndSaysWhyItFails) {
    constexpr const char* unidentified = "Unidentified image format";
    constexpr const char* noLoader = "Cannot decode this image format in this build";
    constexpr const char* refused = "Image decoding failed";
    using enum ImageFormat;
    // BMP takes 18 bytes to recognise: "BM", 12 more, then 40 as a little-endian 32-bit number.
    // With 17 bytes, or with 41 there, the format stays unknown.
    const std::tuple<ByteVector, ImageFormat, const char*> cases[] = {
        {{}, unknown, unidentified},
        {{0xFF}, unknown, unidentified},
        {text("BM") + ByteVector(12) + ByteVector{40, 0, 0}, unknown, unidentified},
        {text("BM") + ByteVector(12) + ByteVector{41, 0, 0, 0}, unknown, unidentified},
        {text("BM") + ByteVector(12) + ByteVector{40, 0, 0, 0}, BMP, noLoader},
        {text("GIF87a"), GIF, noLoader},
        {text("GIF89a..."), GIF, noLoader},
        {text("DDS "), DDS, noLoader},
        {{0xFF, 0x0A}, JXL, noLoader},
        {text("\x89PNG\r\n\x1A\n"), PNG, refused},
        {text("qoif"), QOI, refused},
        {text("qoix"), QOIX, refused},
        {{0xA5}, VXW, "I/O failure while decoding image"},
    };
    for (const auto& [file, format, error] : cases) {
        MemoryFile stream(file);
        EXPECT_EQ(Image::identifyFormatFromStream(stream), format);
        EXPECT_EQ(stream.tell(), 0);

        // Starting from a valid picture shows that a failed load drops the old type, pixels and
        // allocation.
        Image image = variedImage(PixelType::L8, 2, 2);
        EXPECT_FALSE(image.loadFromMemory(file));
        EXPECT_STREQ(image.error, error);
        EXPECT_TRUE(image.type == PixelType::unknown && !image.data && !image.allocation);
        // The same broken bytes now report the flags, so contradictory flags are found before the
        // content is judged.
        if (format != unknown && g_plugins[int(format)].load) {
            EXPECT_STREQ(loaded(file, LOAD_TO_GREY | LOAD_TO_RGB).error, "Invalid image decoding flags");
        }
    }
}

TEST(Load, EndsInTheRequestedTypeAndLayoutAndHandsItsPixelsOver) {
    Image original = variedImage(PixelType::RGBAP8, 9, 7);
    Image image;
    EXPECT_STREQ(image.error, "Uninitialized image");
    ASSERT_TRUE(image.loadFromMemory(artwork::encodeQOIX(original), LOAD_TO_STRAIGHT | LAYOUT_BOTTOM_UP));
    original.convertTo(PixelType::RGBA8);
    EXPECT_EQ(samplesOf(image), samplesOf(original));
    // Nine pixels of 4 bytes make 36, negative because the rows run bottom-up.
    EXPECT_EQ(image.pitch, -36);

    EXPECT_TRUE(image.disownData());
    EXPECT_TRUE(image.type == PixelType::unknown && !image.data && !image.allocation);
    EXPECT_STREQ(image.error, "Image has no type");
}

TEST(MemoryFile, ReadsWholeElementsAndStaysInside) {
    const ByteVector bytes = text("0123456789");
    MemoryFile file(bytes);
    char buffer[13] = {};
    // Ten bytes hold two whole elements of 4, so the last two bytes stay unread and the position
    // stops at 8.
    EXPECT_EQ(file.read(buffer, 4, 3), 2u);
    EXPECT_STREQ(buffer, "01234567");
    // Targets 11 and -1 lie outside the ten bytes; a refused seek leaves the position at 8.
    EXPECT_FALSE(file.seek(3, SeekOrigin::current) || file.seek(-11, SeekOrigin::end) || file.eof());
    EXPECT_EQ(file.tell(), 8);
    EXPECT_TRUE(file.seek(10, SeekOrigin::start) && file.eof());
    EXPECT_EQ(file.write("x", 1, 1), 0u);
}

TEST(MemoryFile, GrowsAndOverwrites) {
    MemoryFile file;
    EXPECT_EQ(file.write("ab", 1, 2) + file.write("cdefgh", 2, 3), 5u);
    file.seek(1, SeekOrigin::start);
    file.write("X", 1, 1);
    EXPECT_TRUE(std::ranges::equal(file.bytes(), text("aXcdefgh")));
}

} // namespace
} // namespace vexim::test
