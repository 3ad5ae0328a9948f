/*
 * Keeps the element tree, turns changes to it into dirty areas and paints single elements on
 * request. Moves and changes of visibility or z-order call setDirtyWhole, which by default adds a
 * box in whole-UI pixels to the context's dirty lists. For a frame, getDrawLists collects the
 * visible elements, and the render methods crop the images for each one's draw handler. The
 * visibility of a branch is cached in visibilityStatus_ and pushed down on change, so nobody has
 * to climb to the ancestors.
 */
#include "zarvo/gui/element.h"

#include "zarvo/core/log.h"

namespace zarvo {

UIElement::UIElement(UIContext& context, std::uint32_t flags) : context_(context), flags_(flags) {}

UIElement::~UIElement() {
    // Left to the member destructors, the children would outlive the fields declared after
    // children_, such as the position.
    destroyChildren();
}

void UIElement::setId(std::string_view id) {
    // copy returns how many characters it took, 63 at most, so the terminator always fits: a name
    // of 70 characters ends at index 63, an empty one at 0.
    id_[id.copy(id_.data(), maxIdLength)] = '\0';
}

void UIElement::adopt(Owned<UIElement> child) {
    child->parent_ = this;
    // A child is built as if its parent were visible, so under a hidden parent its whole branch is
    // switched off here.
    child->recomputeVisibilityStatus(visibilityStatus_);
    children_.push_back(std::move(child));
}

void UIElement::destroyChildren() {
    // Resets one by one, in order of addition, so that children_ keeps its size until the last is
    // gone; entries already destroyed are null meanwhile.
    for (Owned<UIElement>& child : children_)
        child.reset();
    children_.clear();
}

UIElement* UIElement::getElementById(std::string_view wanted) {
    // Unnamed elements have an empty id, so an empty name must match nothing.
    if (!wanted.empty() && id() == wanted)
        return this;
    for (const auto& child : children_)
        if (UIElement* found = child->getElementById(wanted))
            return found;
    return nullptr;
}

void UIElement::setPosition(Box box) {
    if (box == position())
        return;
    // Marked before and after the move, since what lay under the old place must be repainted too.
    setDirtyWhole();
    x1_ = box.x1;
    y1_ = box.y1;
    x2_ = box.x2;
    y2_ = box.y2;
    setDirtyWhole();
    reflow();
}

void UIElement::setVisible(bool visible) {
    visible_ = visible;
    recomputeVisibilityStatus(!parent_ || parent_->visibilityStatus_);
}

void UIElement::recomputeVisibilityStatus(bool parentVisible) {
    const bool status = visible_ && parentVisible;
    // The children were computed from this same status, so the branch below is already right.
    if (status == visibilityStatus_)
        return;
    visibilityStatus_ = status;
    // Needed when hiding as well, to repaint what the element covered.
    setDirtyWhole();
    for (const auto& child : children_)
        child->recomputeVisibilityStatus(status);
}

void UIElement::setZOrder(int zOrder) {
    if (zOrder == zOrder_)
        return;
    setDirtyWhole();
    zOrder_ = zOrder;
}

void UIElement::setDirtyWhole(UILayer layer) {
    markDirty(position(), layer);
}

void UIElement::setDirty(Box rect, UILayer layer) {
    markDirty(rect.translate(x1_, y1_), layer);
}

void UIElement::markDirty(Box area, UILayer layer) {
    switch (layer) {
    case UILayer::byFlags:
        // An element with both flags marks the PBR list alone, as allLayers does, which covers the
        // raw layer above it; one with neither marks nothing.
        if (flags_ & flagPBR)
            context_.pbrDirtyList.addRect(area);
        else if (flags_ & flagRaw)
            context_.rawDirtyList.addRect(area);
        return;
    case UILayer::rawOnly: return context_.rawDirtyList.addRect(area);
    case UILayer::allLayers: return context_.pbrDirtyList.addRect(area);
    }
    fatalError("Unknown layer");
}

void UIElement::onAnimate(double, double) {}

void UIElement::animate(double dt, double time) {
    if (flags_ & flagAnimated)
        onAnimate(dt, time);
    for (const auto& child : children_)
        child->animate(dt, time);
}

void UIElement::onDrawRaw(ImageRef<RGBA>, std::span<const Box>) {}

void UIElement::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                          std::span<const Box> areas) {
    constexpr int squareSize = 8;
    constexpr RGBA dark{100, 100, 100, 0}, light{150, 150, 150, 0}, material{128, 25, 128, 255};

    for (const Box area : areas)
        for (int y = area.y1; y < area.y2; ++y)
            for (int x = area.x1; x < area.x2; ++x) {
                // Bit 3 of x ^ y picks the colour: (3, 2) gives 1 and is light, (9, 2) gives 11
                // and is dark, (9, 9) gives 0 and is light again.
                diffuseLayer(x, y) = (x ^ y) & squareSize ? dark : light;
                depthLayer(x, y) = defaultDepth;
                materialLayer(x, y) = material;
            }
}

void UIElement::getDrawLists(Vec<UIElement*>& rawList, Vec<UIElement*>& pbrList) {
    // The descendants of a hidden element are hidden too, so the walk can stop here.
    if (!visibilityStatus_)
        return;
    if (flags_ & flagRaw)
        rawList.pushBack(this);
    if (flags_ & flagPBR)
        pbrList.pushBack(this);
    for (const auto& child : children_)
        child->getDrawLists(rawList, pbrList);
}

/// Returns the part of the element that lies within the image; `localAreas_` are relative to it.
Box UIElement::gatherLocalAreas(Box imageBounds, std::span<const Box> areas) {
    // An element at {20, 10, 60, 50} and an area {50, 0, 100, 30} meet in {50, 10, 60, 30}, which
    // is stored as {30, 0, 40, 20}. The list belongs to the element, so different elements can be
    // rendered at once, but one element not twice.
    const Box shown = position().intersection(imageBounds);
    localAreas_.clear();
    for (const Box area : areas)
        if (area.intersects(shown))
            localAreas_.pushBack(area.intersection(shown).translate(-shown.x1, -shown.y1));
    return shown;
}

void UIElement::renderRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const Box shown = gatherLocalAreas(rawImage.bounds(), areas);
    if (!localAreas_.empty())
        onDrawRaw(rawImage.crop(shown), localAreas_);
}

void UIElement::renderPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                          std::span<const Box> areas) {
    // Only the diffuse bounds are consulted, so the three images must be of one size.
    const Box shown = gatherLocalAreas(diffuse.bounds(), areas);
    if (!localAreas_.empty())
        onDrawPBR(diffuse.crop(shown), depth.crop(shown), material.crop(shown), localAreas_);
}

} // namespace zarvo
