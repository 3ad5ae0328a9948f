#include "zarvo/gui/context.h"

#include "zarvo/gui/graphics.h"

#include <utility>

namespace zarvo {

void UIContext::setFocused(UIElement* element) {
    if (element == focusedElement_)
        return;
    if (UIElement* former = std::exchange(focusedElement_, element))
        former->onFocusExit();
    if (element)
        element->onFocusEnter();
}

void UIContext::setHovered(UIElement* element) {
    if (element == hoveredElement_)
        return;
    if (hoveredElement_)
        hoveredElement_->onMouseExit();
    hoveredElement_ = element;
    if (element)
        element->onMouseEnter();
}

void UIContext::beginDragging(UIElement& element) {
    stopDragging();
    setHovered(&element);
    draggedElement_ = &element;
    element.onBeginDrag();
}

void UIContext::stopDragging() {
    if (draggedElement_)
        draggedElement_->onStopDrag();
    draggedElement_ = nullptr;
}

Size UIContext::getDefaultUISizeInPixels() const {
    return root_.sizeConstraints().defaultSize();
}

Size UIContext::getUISizeInPixelsUser() const {
    return root_.uiSize();
}

Size UIContext::getUISizeInPixelsLogical() const {
    return root_.windowSize();
}

bool UIContext::requestUIResize(int width, int height) {
    return root_.requestUIResize({width, height});
}

void UIContext::requestUIScreenshot() {
    root_.requestUIScreenshot();
}

void UIContext::getUINearestValidSize(int& width, int& height) const {
    root_.getNearestValidSize(width, height);
}

bool UIContext::isUIResizable() const {
    return root_.isResizeable();
}

ThreadPool& UIContext::globalThreadPool() {
    return root_.threadPool();
}

UIElement& UIContext::getRootElement() {
    return root_;
}

UIElement* UIContext::getElementById(std::string_view id) {
    return id == "__ROOT__" ? &root_ : root_.getElementById(id);
}

} // namespace zarvo
