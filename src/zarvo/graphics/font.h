#pragma once

#include "zarvo/core/functionref.h"
#include "zarvo/core/memory.h"
#include "zarvo/graphics/glyphcache.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zarvo {

/// What of the text lies at the given x.
enum class HorizontalAlignment { left, center };

/// What of the text lies at the given y. `center` and `top` go by the glyphs that the text has.
enum class VerticalAlignment { baseline, center, top };

struct CharacterPosition {
    int index;      ///< counts code points, not bytes
    GlyphKey glyph; ///< the code point, the scale and the sub-pixel shift
    Box box;        ///< the pixels that the glyph touches; empty for a space
};

/// A TrueType font. Texts are UTF-8, and a size is the distance from ascent to descent.
/// Any number of threads may measure and draw with one font at once.
class Font {
public:
    /// `fontData` must outlive the font. It has to be built in: the parser trusts it, and data that is
    /// no font ends the process.
    explicit Font(std::span<const std::uint8_t> fontData);
    ~Font();

    float getHeightOfx(float fontSizePx) const;

    /// How far the baseline lies below the middle of the line, halfway between ascent and descent. Texts
    /// centred on that middle line up whether or not they have descenders.
    float baselineBelowMiddle(float fontSizePx) const {
        return scaleFor(fontSizePx) * float(ascent_ + descent_) / 2;
    }

    /// The pixels that the text touches when its pen starts at (0, 0).
    Box measureText(std::string_view text, float fontSizePx, float letterSpacingPx) const;

    /// Lays the text out, kerned and to an eighth of a pixel, from a pen on the baseline.
    void iterateCharacterPositions(std::string_view text, float fontSizePx, float letterSpacingPx,
                                   float startX, float startY,
                                   FunctionRef<void(const CharacterPosition&)> callback) const;

    GlyphCache& glyphCache() const { return glyphCache_; }

private:
    float scaleFor(float fontSizePx) const { return fontSizePx / float(ascent_ - descent_); }

    Owned<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0;
    mutable GlyphCache glyphCache_;
};

/// Draws one line of text, clipped to `surface`. The colour's alpha is not an opacity: it replaces the
/// surface's over every glyph's box, which on the diffuse layer is how text glows.
void fillText(ImageRef<RGBA> surface, const Font& font, std::string_view text, float fontSizePx,
              float letterSpacingPx, RGBA textColor, float positionX, float positionY,
              HorizontalAlignment horizontalAlignment = HorizontalAlignment::center,
              VerticalAlignment verticalAlignment = VerticalAlignment::center);

} // namespace zarvo
