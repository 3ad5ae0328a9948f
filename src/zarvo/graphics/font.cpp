#include "zarvo/graphics/font.h"

#include "zarvo/core/log.h"
#include "zarvo/core/utf8.h"

#include <stb/stb_truetype.h>

#include <cmath>

namespace zarvo {

namespace {

/// Bounds how many bitmaps a glyph can need at one size.
constexpr float shiftsPerPixel = 8;

float subpixelShift(float position) {
    return std::round((position - std::floor(position)) * shiftsPerPixel) / shiftsPerPixel;
}

Box glyphBox(const stbtt_fontinfo& font, int glyph, GlyphKey key) {
    Box box;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph, key.scale, key.scale, key.xShift, key.yShift, &box.x1,
                                    &box.y1, &box.x2, &box.y2);
    return box;
}

int advanceOf(const stbtt_fontinfo& font, int glyph) {
    int advance = 0;
    stbtt_GetGlyphHMetrics(&font, glyph, &advance, nullptr);
    return advance;
}

/// How far the point that is to lie at the text's position is from where its pen starts.
int anchorX(Box text, HorizontalAlignment alignment) {
    return alignment == HorizontalAlignment::center ? (text.x1 + text.x2) / 2 : 0;
}

int anchorY(Box text, VerticalAlignment alignment) {
    if (alignment == VerticalAlignment::center)
        return (text.y1 + text.y2) / 2;
    return alignment == VerticalAlignment::top ? text.y1 : 0;
}

/// `surface` and `coverage` have the same size.
void blendGlyph(ImageRef<RGBA> surface, ImageRef<const L8> coverage, RGBA color) {
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const auto blend = [weight = int(coverage(x, y).l)](int under, int over) {
                return std::uint8_t((under * (255 - weight) + over * weight + 128) >> 8);
            };
            RGBA& pixel = surface(x, y);
            pixel = {blend(pixel.r, color.r), blend(pixel.g, color.g), blend(pixel.b, color.b), color.a};
        }
    }
}

} // namespace

Font::Font(std::span<const std::uint8_t> fontData) : info_(mallocNew<stbtt_fontinfo>()), glyphCache_(*info_) {
    const int offset = fontData.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontData.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), fontData.data(), offset))
        fatalError("not a TrueType font");
    stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, nullptr);
}

Font::~Font() = default;

float Font::getHeightOfx(float fontSizePx) const {
    int top = ascent_;
    if (const int glyph = stbtt_FindGlyphIndex(info_.get(), 'x'))
        stbtt_GetGlyphBox(info_.get(), glyph, nullptr, nullptr, nullptr, &top);
    return float(top) * scaleFor(fontSizePx);
}

Box Font::measureText(std::string_view text, float fontSizePx, float letterSpacingPx) const {
    Box area;
    iterateCharacterPositions(text, fontSizePx, letterSpacingPx, 0, 0,
                              [&](const CharacterPosition& character) { area = area.expand(character.box); });
    return area;
}

void Font::iterateCharacterPositions(std::string_view text, float fontSizePx, float letterSpacingPx,
                                     float startX, float startY,
                                     FunctionRef<void(const CharacterPosition&)> callback) const {
    const float scale = scaleFor(fontSizePx);
    float x = startX;
    for (int index = 0, previous = 0; !text.empty(); ++index) {
        const char32_t codePoint = popCodePoint(text);
        const int glyph = stbtt_FindGlyphIndex(info_.get(), int(codePoint));
        if (index > 0)
            x += float(stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph)) * scale;

        const GlyphKey key = {codePoint, scale, subpixelShift(x), subpixelShift(startY)};
        callback({index, key,
                  glyphBox(*info_, glyph, key).translate(int(std::floor(x)), int(std::floor(startY)))});

        x += float(advanceOf(*info_, glyph)) * scale;
        x += letterSpacingPx;
        previous = glyph;
    }
}

void fillText(ImageRef<RGBA> surface, const Font& font, std::string_view text, float fontSizePx,
              float letterSpacingPx, RGBA textColor, float positionX, float positionY,
              HorizontalAlignment horizontalAlignment, VerticalAlignment verticalAlignment) {
    // The pen carries only the fraction of the position. Its rounding is then the same wherever the
    // text lies, so one that is drawn through several dirty rectangles shows no seams.
    const float wholeX = std::floor(positionX), wholeY = std::floor(positionY);
    const Box measured = font.measureText(text, fontSizePx, letterSpacingPx);
    const int originX = int(wholeX) - anchorX(measured, horizontalAlignment);
    const int originY = int(wholeY) - anchorY(measured, verticalAlignment);

    const auto draw = [&](const CharacterPosition& character) {
        const Box box = character.box.translate(originX, originY);
        const Box visible = box.intersection(surface.bounds());
        if (visible.empty())
            return;
        const auto coverage = font.glyphCache().requestGlyph(character.glyph, box.width(), box.height());
        blendGlyph(surface.crop(visible), coverage.crop(visible.translate(-box.x1, -box.y1)), textColor);
    };
    font.iterateCharacterPositions(text, fontSizePx, letterSpacingPx, positionX - wholeX, positionY - wholeY,
                                   draw);
}

} // namespace zarvo
