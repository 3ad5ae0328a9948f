#pragma once

#include "zarvo/core/functionref.h"
#include "zarvo/core/thread.h"
#include "zarvo/gui/element.h"

namespace zarvo {

/// The visible elements of each layer from the bottom up. Neighbours in a list that do not overlap are drawn
/// at the same time, on the pool's workers.
class DrawLists {
public:
    explicit DrawLists(ThreadPool& pool) : pool_(pool) {}

    void recompute(UIElement& root);

    void redrawElementsPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                           std::span<const Box> areas);
    void redrawElementsRaw(ImageRef<RGBA> image, std::span<const Box> areas);

private:
    void drawInBatches(std::span<UIElement* const> list, std::uint32_t drawAloneFlag,
                       std::span<const Box> areas, FunctionRef<void(UIElement&)> draw);

    ThreadPool& pool_;
    Vec<UIElement*> rawDrawList_, pbrDrawList_;
    Vec<UIElement*> scratch_;
};

} // namespace zarvo
