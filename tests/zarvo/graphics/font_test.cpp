/*
 * Checks text layout, rasterising and glyph caching with the built-in fonts. Layout tests read
 * character boxes and glyphs through layOut, while drawing tests render with fillText and look at
 * the ink or at single pixels. The fixture gives each test its own Font, which the tile test
 * shares among worker threads.
 */
#include "support/images.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/core/thread.h"
#include "zarvo/graphics/font.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace support;

namespace {

// An alpha of 0 does not hide the text, since fillText writes the colour's alpha to the surface
// instead of using it as opacity. inkOf looks at red only.
constexpr RGBA white = {255, 255, 255, 0};

// Returns the smallest box around all pixels with red in them. It counts on a default Box adding
// nothing to the first pixel that expands it.
Box inkOf(ImageRef<const RGBA> image) {
    Box ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image(x, y).r > 0)
                ink = ink.expand(Box::rectangle(x, y, 1, 1));
    return ink;
}

std::vector<CharacterPosition> layOut(const Font& font, std::string_view text, float spacing = 0,
                                      float x = 0) {
    std::vector<CharacterPosition> characters;
    font.iterateCharacterPositions(text, 100, spacing, x, 0, [&](const auto& c) { characters.push_back(c); });
    return characters;
}

class FontTest : public testing::Test {
protected:
    const Font font{tarsin::fonts::regular()};
};

TEST_F(FontTest, TextLiesWhereItsAlignmentSays) {
    const auto ink = [&](HorizontalAlignment horizontal, VerticalAlignment vertical) {
        OwnedImage<RGBA> image(200, 100);
        fillText(image, font, "HELM", 30, 1, white, 100, 50, horizontal, vertical);
        return inkOf(image);
    };
    const Box centered = ink(HorizontalAlignment::center, VerticalAlignment::center);
    EXPECT_NEAR((centered.x1 + centered.x2) / 2.0, 100, 0.5);
    EXPECT_NEAR((centered.y1 + centered.y2) / 2.0, 50, 0.5);
    EXPECT_EQ(ink(HorizontalAlignment::left, VerticalAlignment::top).y1, 50);

    const Box atPen = ink(HorizontalAlignment::left, VerticalAlignment::baseline);
    // None of these letters descends below the baseline, and y2 is exclusive, so the ink ends
    // exactly at the pen's y.
    EXPECT_EQ(atPen.y2, 50);
    EXPECT_EQ(atPen, font.measureText("HELM", 30, 1).translate(100, 50));
}

TEST_F(FontTest, TheTwoBuiltInWeightsDiffer) {
    const auto ink = [](const Font& face) {
        OwnedImage<RGBA> image(200, 60);
        fillText(image, face, "HELM", 30, 0, white, 10, 45);
        int total = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                total += image(x, y).r;
        return total;
    };
    const Font extraBold(tarsin::fonts::extraBold());
    EXPECT_GT(ink(extraBold), ink(font) * 3 / 2);
    EXPECT_NEAR(extraBold.getHeightOfx(100), font.getHeightOfx(100), 2) << "one family";
}

TEST_F(FontTest, MeasuresKerningSpacingAndTheHeightOfx) {
    // Subtracting the left edge of the same character laid out alone removes its own bearing,
    // which leaves the distance the pen moved. Kerning must pull V more than a pixel closer to A
    // than H at this size.
    const auto penOfSecond = [&](std::string_view text, float spacing) {
        return layOut(font, text, spacing)[1].box.x1 - layOut(font, text.substr(1))[0].box.x1;
    };
    EXPECT_LT(penOfSecond("AV", 0), penOfSecond("AH", 0) - 1);
    EXPECT_EQ(penOfSecond("AH", 7), penOfSecond("AH", 0) + 7);
    // The x-height is fractional, whereas a measured box spans whole pixels, hence the rounding
    // up.
    EXPECT_EQ(std::ceil(font.getHeightOfx(100)), font.measureText("x", 100, 0).height());
    EXPECT_TRUE(font.measureText("", 100, 0).empty());
}

TEST_F(FontTest, ThePenIsRoundedToEighthsOfAPixel) {
    // The shift is counted from the pixel at or below the pen. A fraction of 0.9375 is 7.5 eighths
    // and rounds to a full 1.0 instead of wrapping to 0, and -0.25 lies 0.75 after pixel -1.
    for (const auto& [x, shift] :
         {std::pair{10.0f, 0.0f}, {10.1f, 0.125f}, {10.9375f, 1.0f}, {-0.25f, 0.75f}})
        EXPECT_EQ(layOut(font, "l", 0, x)[0].glyph.xShift, shift);
}

TEST_F(FontTest, MalformedUtf8CostsNoOtherCharacter) {
    // A malformed sequence yields one U+FFFD as a whole, not one for each byte, and the z after it
    // must survive. In the last case C0 AF is an overlong slash, ED A0 80 encodes U+D800 and F4 90
    // 80 80 encodes U+110000. The lone C3 ends the text, so decoding must not read past it.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"a\xC3\xA9\xE2\x88\x9E\xF0\x9F\x8E\xB5", U"a\u00E9\u221E\U0001F3B5"},
        {"\x80z\xFFz", U"\uFFFDz\uFFFDz"},                                 // no sequence starts so
        {"\xE2\x88z\xC3", U"\uFFFDz\uFFFD"},                               // cut short
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80z", U"\uFFFD\uFFFD\uFFFDz"}, // too long, a surrogate, too large
    };
    for (const auto& [bytes, expected] : cases) {
        std::u32string decoded;
        for (const CharacterPosition& character : layOut(font, bytes))
            decoded += character.glyph.codePoint;
        EXPECT_EQ(decoded, expected);
    }
}

TEST_F(FontTest, TheColoursAlphaReplacesTheSurfacesOverTheWholeGlyphBox) {
    OwnedImage<RGBA> image(80, 80);
    image.fill({100, 100, 100, 9});
    fillText(image, font, "L", 90, 0, {200, 0, 255, 77}, 5, 70, HorizontalAlignment::left,
             VerticalAlignment::baseline);
    const Box box = font.measureText("L", 90, 0).translate(5, 70);
    // Even full coverage ends one short of the colour's 200 and 255. The next pixel, the box's top
    // right corner, has no ink and keeps its grey but takes the new alpha, and the one just
    // outside the box keeps both.
    EXPECT_EQ(image(box.x1 + 2, box.y1 + 9), (RGBA{199, 0, 254, 77})); // in the stem
    EXPECT_EQ(image(box.x2 - 1, box.y1), (RGBA{100, 100, 100, 77}));
    EXPECT_EQ(image(box.x2, box.y1), (RGBA{100, 100, 100, 9}));
}

TEST_F(FontTest, WorkersDrawingTilesOfOneTextLeaveNoSeams) {
    constexpr int tileSize = 16, tilesAcross = 16;
    // Moving the text by the tile's origin puts each glyph where it falls in the whole image, so
    // glyphs cut by a tile edge must continue exactly in the neighbour.
    const auto draw = [](ImageRef<RGBA> image, const Font& with, Box tile) {
        for (int line = 0; line < 8; ++line)
            fillText(image.crop(tile), with, "Predelay 12.5 ms, jiffy", 14.0f + float(line), 0.3f, white,
                     128.5f - float(tile.x1), 14.25f * float(line + 1) - float(tile.y1));
    };
    OwnedImage<RGBA> whole(256, 128), tiled(256, 128);
    // The reference uses a Font of its own, so it neither fills nor reads the cache that the
    // workers share. The tiles do not overlap, so no two workers write the same pixel.
    draw(whole, Font(tarsin::fonts::regular()), whole.bounds());
    ThreadPool(3).parallelFor(tilesAcross * 8, [&](int tile, int) {
        draw(
            tiled, font,
            Box::rectangle(tile % tilesAcross * tileSize, tile / tilesAcross * tileSize, tileSize, tileSize));
    });
    EXPECT_FALSE(inkOf(whole).empty());
    EXPECT_TRUE(samePixels(tiled, whole));
}

TEST_F(FontTest, AGlyphIsRasterisedOnce) {
    const CharacterPosition g = layOut(font, "g")[0];
    const auto request = [&] {
        return font.glyphCache().requestGlyph(g.glyph, g.box.width(), g.box.height()).pixels;
    };
    const L8* first = request();
    OwnedImage<RGBA> image(40, 40);
    // These 52 sizes fill the cache with other glyphs. The first one must neither be rasterised
    // again nor move in memory, which the equal pointers show.
    for (int size = 8; size < 60; ++size)
        fillText(image, font, "gag", float(size), 0, white, 20, 20);
    EXPECT_EQ(request(), first);
}

} // namespace
