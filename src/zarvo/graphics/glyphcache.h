#pragma once

#include "zarvo/core/btree.h"
#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"
#include "zarvo/graphics/imageref.h"

#include <compare>

struct stbtt_fontinfo;

namespace zarvo {

struct GlyphKey {
    char32_t codePoint = 0;
    float scale = 0;              ///< pixels per font unit
    float xShift = 0, yShift = 0; ///< where in its pixel the pen stands

    auto
    operator<=>(const GlyphKey&) const = default; // NOLINT(modernize-use-nullptr): a defaulted comparison
};

/// The glyphs of one font that have been rasterised. Any number of threads may use it at once.
class GlyphCache {
public:
    explicit GlyphCache(const stbtt_fontinfo& font) : font_(font) {}

    /// The coverage of a glyph, whose size follows from its key. The view lasts as long as the cache.
    ImageRef<const L8> requestGlyph(GlyphKey key, int width, int height);

private:
    const stbtt_fontinfo& font_;
    UncheckedMutex mutex_;
    BTree<GlyphKey, Vec<L8>> bitmaps_;
};

} // namespace zarvo
