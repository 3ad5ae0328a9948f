/*
 * Blends a row that was painted on its own into the target, four pixels at a time. Each operation
 * is a template argument of one shared loop, which also forces the result's alpha to 255.
 */
#include "zarvo/canvas/composite.h"

#include "zarvo/canvas/pixelgroup.h"

namespace zarvo {
namespace {

template <u8x16 combine(u8x16 destination, u8x16 source)>
void combineRow(std::span<const RGBA> source, std::span<RGBA> destination) {
    constexpr u8x16 opaque{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (int x = 0; x < std::ssize(destination); x += groupWidth) {
        // Loads a whole group even where the destination ends sooner, hence the padding of
        // `source`.
        const auto painted = loadLanes<u8x16>(&source[std::size_t(x)]);
        updateGroup(destination, x, [=](u8x16 group) { return combine(group, painted) | opaque; });
    }
}

/// Where the source covers the destination, `choose` picks one of them; elsewhere the destination stays.
template <u16x8 choose(u16x8, u16x8)>
u8x16 chooseWhereCovered(u8x16 destination, u8x16 source) {
    return mixWide(source, destination, [](u16x8 s, u16x8 d) {
        const u16x8 alpha = spreadAlpha(s);
        // The source is already scaled by its alpha, so the destination is scaled alike before the
        // two are compared. Lightening 200 with 50 at alpha 128 gives max(100, 50) + 99 = 199.
        return choose((d * alpha) >> 8, s) + ((d * (255 - alpha)) >> 8);
    });
}

} // namespace

void compositeRow(CompositeOperation operation, std::span<const RGBA> source, std::span<RGBA> destination) {
    switch (operation) {
    case CompositeOperation::sourceOver: break;
    case CompositeOperation::add: return combineRow<addSaturating>(source, destination);
    case CompositeOperation::subtract: return combineRow<subtractSaturating>(source, destination);
    case CompositeOperation::lighten: return combineRow<chooseWhereCovered<maxLanes>>(source, destination);
    case CompositeOperation::darken: return combineRow<chooseWhereCovered<minLanes>>(source, destination);
    }
}

} // namespace zarvo
