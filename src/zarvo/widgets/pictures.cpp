/*
 * Lays a picture over a layer in the listed areas, four pixels at a time. A shared loop crops
 * picture and layer to the same area, so both must use the same coordinates, and hands each pair
 * of quads to the blend it was given. The blends widen bytes to 16 bits, weigh them by the
 * picture's alpha and narrow the sums again.
 */
#include "zarvo/widgets/pictures.h"

#include "zarvo/graphics/quad.h"

namespace zarvo {
namespace {

/// A quad's bytes with room for their products.
struct WideQuad {
    explicit WideQuad(u32x4 quad) : low(widenLow(u8x16(quad))), high(widenHigh(u8x16(quad))) {}
    u16x8 low, high;
};

// Alpha is the top byte of each pixel: 0x80112233 gives 0x80, then 0x8080, then 0x80808080.
u32x4 alphaInEveryChannel(u32x4 quad) {
    const u32x4 alpha = quad >> 24;
    const u32x4 twice = alpha | alpha << 8;
    return twice | twice << 16;
}

u8x16 narrowOver255(u16x8 low, u16x8 high) {
    // Divides by 255 without a division, rounding down: 65025 * 32897 >> 16 is 32640, and >> 7
    // makes that 255.
    const auto over255 = [](u16x8 sums) { return i16x8(multiplyHigh(sums, splat<u16x8>(32897)) >> 7); };
    return narrowSaturating(over255(low), over255(high));
}

template <class Blend>
void blendQuads(ImageRef<RGBA> layer, ImageRef<const RGBA> picture, std::span<const Box> areas, Blend blend) {
    for (const Box area : areas)
        for (int y = 0; y < area.height(); ++y) {
            const std::span source = picture.crop(area).row(y);
            const std::span target = layer.crop(area).row(y);
            for (int x = 0; x < int(target.size()); x += quadWidth)
                storeQuad(target, x, u32x4(blend(loadQuad(source, x), loadQuad(target, x))));
        }
}

} // namespace

void blendStraight(ImageRef<RGBA> layer, ImageRef<const RGBA> picture, std::span<const Box> areas) {
    blendQuads(layer, picture, areas, [](u32x4 source, u32x4 target) {
        const WideQuad over(source), under(target), alpha(alphaInEveryChannel(source));
        // The two weights add up to 255, so a sum is at most 65025 and fits 16 bits. Source 200
        // over target 100 at alpha 128 gives 38300, hence 150.
        return narrowOver255(over.low * alpha.low + under.low * (255 - alpha.low),
                             over.high * alpha.high + under.high * (255 - alpha.high));
    });
}

// Resampling can leave a colour above its alpha, so the sum saturates.
void blendPremultiplied(ImageRef<RGBA> layer, ImageRef<const RGBA> picture, std::span<const Box> areas) {
    blendQuads(layer, picture, areas, [](u32x4 source, u32x4 target) {
        // Inverting a byte is 255 minus it, so `kept` is the share of the target that shows
        // through.
        const WideQuad under(target), kept(~alphaInEveryChannel(source));
        return addSaturating(u8x16(source), narrowOver255(under.low * kept.low, under.high * kept.high));
    });
}

} // namespace zarvo
