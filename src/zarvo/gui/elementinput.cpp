// How the mouse and the keys find their way through the element tree.

#include "zarvo/core/log.h"
#include "zarvo/core/timsort.h"
#include "zarvo/gui/element.h"

#include <algorithm>

namespace zarvo {

bool UIElement::contains(int x, int y) const {
    return Box{0, 0, width(), height()}.contains(x, y);
}

Click UIElement::onMouseClick(int, int, MouseButton, bool, MouseState) {
    return Click::notHandled;
}

bool UIElement::onMouseWheel(int, int, int, int, MouseState) {
    return false;
}

void UIElement::onMouseMove(int, int, int, int, MouseState) {}

void UIElement::onMouseDrag(int, int, int, int, MouseState) {}

bool UIElement::onKeyDown(Key) {
    return false;
}

bool UIElement::onKeyUp(Key) {
    return false;
}

/// The children from the topmost down, parted into those drawn over this element and those drawn under it.
UIElement::ChildrenByHeight UIElement::recomputeZOrderedChildren() {
    // The spans returned look into inputOrder_ and hold only until the next call on this same
    // element. Children sort into lists of their own.
    inputOrder_.clear();
    // Runs backwards because the stable sort keeps ties in this order, and the child added last is
    // drawn on top. A, B, C with z-orders 0, 1, 0 are listed as C, B, A and sorted to B, C, A.
    for (std::size_t i = children_.size(); i-- > 0;)
        inputOrder_.pushBack(children_[i].get());
    timSort(inputOrder_, context_.sortBuffer,
            [](const UIElement* a, const UIElement* b) { return compareZOrder(b, a); });

    // A child of equal z-order counts as above, since it is drawn after its parent. For a parent
    // at 0, children at 2, 0, -1 part into {2, 0} and {-1}; partition_point needs them sorted from
    // high to low.
    const auto isAbove = [this](const UIElement* child) { return child->zOrder_ >= zOrder_; };
    const auto firstBelow = std::partition_point(inputOrder_.begin(), inputOrder_.end(), isAbove);
    return {{inputOrder_.begin(), firstBelow}, {firstBelow, inputOrder_.end()}};
}

bool UIElement::mouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) {
    const auto [above, below] = recomputeZOrderedChildren();
    // The point travels down the tree in whole-UI pixels; each element subtracts its own corner
    // only for its own tests and handlers.
    const auto takes = [&](UIElement* child) {
        return child->mouseClick(x, y, button, doubleClick, mouseState);
    };

    // any_of stops at the first child that takes the click, so the topmost taker wins and the rest
    // never hear of it.
    if (std::ranges::any_of(above, takes))
        return true;
    if (isUnder(x - x1_, y - y1_))
        return takeClick(onMouseClick(x - x1_, y - y1_, button, doubleClick, mouseState));
    return std::ranges::any_of(below, takes);
}

bool UIElement::takeClick(Click click) {
    switch (click) {
    case Click::notHandled: return false;
    case Click::handled: return true;
    // A drag also takes the focus, hence the fall through.
    case Click::startDrag: context_.beginDragging(*this); [[fallthrough]];
    case Click::handledAndFocus: context_.setFocused(this); return true;
    }
    fatalError("Unknown answer to a click");
}

bool UIElement::mouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState) {
    const auto [above, below] = recomputeZOrderedChildren();
    const auto takes = [&](UIElement* child) { return child->mouseWheel(x, y, wheelX, wheelY, mouseState); };

    if (std::ranges::any_of(above, takes))
        return true;
    // A handler that answers false lets the wheel pass on to the children below.
    if (isUnder(x - x1_, y - y1_) && onMouseWheel(x - x1_, y - y1_, wheelX, wheelY, mouseState))
        return true;
    return std::ranges::any_of(below, takes);
}

// Visits every element, since the dragged one follows the mouse wherever it goes.
bool UIElement::mouseMove(int x, int y, int dx, int dy, MouseState mouseState, bool hoverTaken) {
    const auto [above, below] = recomputeZOrderedChildren();

    for (UIElement* child : above)
        hoverTaken = child->mouseMove(x, y, dx, dy, mouseState, hoverTaken);

    // Neither visibility nor contains is asked, so local coordinates may lie outside: with x1_ at
    // 100 and the mouse at 90, the handler gets -10.
    if (isDragged())
        onMouseDrag(x - x1_, y - y1_, dx, dy, mouseState);
    // The walk goes from the top down, so the first element under the mouse is the one seen there,
    // and hoverTaken keeps the later ones from replacing it. During a drag the hovered element
    // stays as it was, and this element leaves hoverTaken unchanged.
    if (!hoverTaken && !context_.draggedElement() && isUnder(x - x1_, y - y1_)) {
        context_.setHovered(this);
        onMouseMove(x - x1_, y - y1_, dx, dy, mouseState);
        hoverTaken = true;
    }

    for (UIElement* child : below)
        hoverTaken = child->mouseMove(x, y, dx, dy, mouseState, hoverTaken);
    return hoverTaken;
}

bool UIElement::keyDown(Key key) {
    // Asks this element before its children, and those in order of addition, whatever their
    // z-order, visibility or focus. The first to answer true ends the walk.
    return onKeyDown(key) || std::ranges::any_of(children_, [&](auto& child) { return child->keyDown(key); });
}

// Walks afresh, so the release may be taken by another element than the press was.
bool UIElement::keyUp(Key key) {
    return onKeyUp(key) || std::ranges::any_of(children_, [&](auto& child) { return child->keyUp(key); });
}

} // namespace zarvo
