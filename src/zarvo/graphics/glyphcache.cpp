#include "zarvo/graphics/glyphcache.h"

#include <stb/stb_truetype.h>

namespace zarvo {

ImageRef<const L8> GlyphCache::requestGlyph(GlyphKey key, int width, int height) {
    const ScopedLock lock(mutex_);
    if (!bitmaps_.find(key)) {
        Vec<L8> bitmap;
        bitmap.assign(std::size_t(width) * height, {});
        stbtt_MakeGlyphBitmapSubpixel(&font_, reinterpret_cast<unsigned char*>(bitmap.data()), width, height,
                                      width, key.scale, key.scale, key.xShift, key.yShift,
                                      stbtt_FindGlyphIndex(&font_, int(key.codePoint)));
        bitmaps_.insert(key, std::move(bitmap));
    }
    return {width, height, width, bitmaps_.find(key)->data()};
}

} // namespace zarvo
