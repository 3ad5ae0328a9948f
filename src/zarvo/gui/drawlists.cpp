/*
 * Gathers the visible elements into a list per layer, sorted from the bottom up, and paints those
 * that meet the given areas in parallel batches. The redraws only read the lists, so recompute
 * must come first, and again after a change to the tree, visibility or z-order. The lists hold
 * plain pointers, so the elements must outlive them. Sorting and drawing share scratch_, so these
 * methods must not overlap.
 */
#include "zarvo/gui/drawlists.h"

#include "zarvo/core/timsort.h"

#include <algorithm>

namespace zarvo {
namespace {

/// The longest start of `list` that can be drawn at the same time.
std::span<UIElement* const> firstBatch(std::span<UIElement* const> list, std::uint32_t drawAloneFlag) {
    const auto drawsAlone = [&](std::size_t i) { return (list[i]->flags() & drawAloneFlag) != 0; };
    const auto overlapsAnEarlier = [&](std::size_t i) {
        const Box position = list[i]->position();
        return std::ranges::any_of(list.first(i),
                                   [&](UIElement* other) { return other->position().intersects(position); });
    };

    // Starts at one, as the caller passes no empty list, so each round gets further. With x ranges
    // 0 to 10, 20 to 30 and 5 to 15 in one row, the third overlaps the first: the batches are the
    // first two, then the third.
    std::size_t size = 1;
    if (!drawsAlone(0))
        while (size < list.size() && !drawsAlone(size) && !overlapsAnEarlier(size))
            ++size;
    return list.first(size);
}

} // namespace

void DrawLists::recompute(UIElement& root) {
    rawDrawList_.clear();
    pbrDrawList_.clear();
    root.getDrawLists(rawDrawList_, pbrDrawList_);
    // The sort is stable: elements of equal z-order stay in tree order, parents below their
    // children.
    timSort(rawDrawList_, scratch_, compareZOrder);
    timSort(pbrDrawList_, scratch_, compareZOrder);
}

void DrawLists::redrawElementsPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                                  std::span<const Box> areas) {
    drawInBatches(pbrDrawList_, flagDrawAlonePBR, areas,
                  [&](UIElement& element) { element.renderPBR(diffuse, depth, material, areas); });
}

void DrawLists::redrawElementsRaw(ImageRef<RGBA> image, std::span<const Box> areas) {
    drawInBatches(rawDrawList_, flagDrawAloneRaw, areas,
                  [&](UIElement& element) { element.renderRaw(image, areas); });
}

void DrawLists::drawInBatches(std::span<UIElement* const> list, std::uint32_t drawAloneFlag,
                              std::span<const Box> areas, FunctionRef<void(UIElement&)> draw) {
    // Most elements lie outside a frame's areas, and waking a worker costs more than finding that out here.
    scratch_.clear();
    for (UIElement* element : list)
        if (std::ranges::any_of(areas,
                                [box = element->position()](Box area) { return area.intersects(box); }))
            scratch_.pushBack(element);

    for (std::span<UIElement* const> rest = scratch_; !rest.empty();) {
        const auto batch = firstBatch(rest, drawAloneFlag);
        pool_.parallelFor(int(batch.size()), [&](int index, int) { draw(*batch[index]); });
        // The next batch may paint over this one, so the order on screen relies on parallelFor
        // returning only after its draws are done.
        rest = rest.subspan(batch.size());
    }
}

} // namespace zarvo
