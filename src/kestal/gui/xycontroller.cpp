/*
 * Turns mouse positions inside a margin into two normalised values, and the parameters' values
 * back into a handle position. A click sets the axis locks, opens an edit on both parameters and
 * writes the first values. Drag events write through the same locks until the stop event closes
 * both edits. Drawing reads the parameters and keeps no handle position of its own, so it shows
 * their current values whoever set them.
 */
#include "kestal/gui/xycontroller.h"

#include "zarvo/core/math.h"
#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/discs.h"

namespace kestal {

using namespace zarvo;

namespace {

constexpr float enabledVeil = 0.005f, disabledHoveredVeil = 0.02f;

} // namespace

UIXYController::UIXYController(UIContext& context, FloatParameter& paramX, FloatParameter& paramY,
                               BoolParameter* enableParam)
    : UIElement(context, flagRaw), paramX_(paramX), paramY_(paramY), enableParam_(enableParam) {
    watch_.add(&paramX);
    watch_.add(&paramY);
    watch_.add(enableParam);
}

UIXYController::Values UIXYController::valuesAt(int x, int y) const {
    // With a width of 109 and a margin of 4 the span is 100: x = 4 gives 0, x = 54 gives 0.5 and x
    // = 104 gives 1. Positions in the margin clamp to the ends. y is flipped because pixels count
    // downwards.
    const float w = float(width()) - 1 - 2 * margin, h = float(height()) - 1 - 2 * margin;
    return {clamp01((float(x) - margin) / w), clamp01(1 - (float(y) - margin) / h)};
}

UIXYController::Values UIXYController::pointOf(Values values) const {
    const float right = float(width()) - 1 - margin, bottom = float(height()) - 1 - margin;
    // On a pad narrower than its two margins `right` falls below `margin`; std::max keeps the
    // bounds in the order that std::clamp requires.
    return {std::clamp(margin + values.x * (right - margin), margin, std::max(margin, right)),
            std::clamp(margin + (1 - values.y) * (bottom - margin), margin, std::max(margin, bottom))};
}

void UIXYController::write(Values values) {
    if (!lockY_)
        paramY_.setFromGUINormalized(values.y);
    if (!lockX_)
        paramX_.setFromGUINormalized(values.x);
}

void UIXYController::onMouseEnter() {
    hover_.begin(paramX_);
}

void UIXYController::onMouseExit() {
    hover_.end();
    setDirtyWhole();
}

void UIXYController::onMouseMove(int x, int y, int, int, MouseState) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    setDirtyWhole();
}

// Both edits open here and close when the drag stops; switching the pad on is a gesture of its own first.
Click UIXYController::onMouseClick(int x, int y, MouseButton button, bool, MouseState mouseState) {
    context().stopDragging();
    if (enableParam_ && !enableParam_->value())
        editPlainValue(*enableParam_, 1);
    // Cleared at the click and not when the drag stops, so the drag events that follow find the
    // locks this click chose.
    lockX_ = lockY_ = false;
    if (rightClickLocksAxis && button == MouseButton::right)
        (mouseState.ctrl ? lockY_ : lockX_) = true;
    const Values target =
        mouseState.alt ? Values{float(paramX_.getNormalizedDefault()), float(paramY_.getNormalizedDefault())}
                       : valuesAt(x, y);
    // Opened before the first write, so that it belongs to the gesture, and on both axes even if
    // one is locked, so that onStopDrag can close both.
    editX_.begin(paramX_);
    editY_.begin(paramY_);
    write(target);
    return Click::startDrag;
}

void UIXYController::onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    // The click has written the defaults; following the mouse would overwrite them at once.
    if (mouseState.alt)
        return;
    if (!mouseState.shift) {
        write(valuesAt(x, y));
        return;
    }
    if (width() == 0 || height() == 0)
        return;
    // Fine mode moves from the current values, not to the pointer: 10 pixels right on a width of
    // 100 add 0.2 * 10 / 100 = 0.02. Once Shift is released, the next drag event jumps to the
    // pointer.
    write({clamp01(float(paramX_.getNormalized()) + fineX * float(dx) / float(width())),
           clamp01(float(paramY_.getNormalized()) - fineY * float(dy) / float(height()))});
}

void UIXYController::onStopDrag() {
    editX_.end();
    editY_.end();
}

void UIXYController::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const Values handle = pointOf({float(paramX_.getNormalized()), float(paramY_.getNormalized())});
    const bool enabled = isEnabled();
    for (const Box area : areas) {
        // The cropped image counts from the area's corner, so `local` shifts every pad position by
        // it.
        const ImageRef<RGBA> image = rawImage.crop(area.intersection(rawImage.bounds()));
        const auto local = [area](Values at) { return Values{at.x - float(area.x1), at.y - float(area.y1)}; };
        if (isDragged() && rightClickLocksAxis)
            drawLockGuides(image, local(handle), local({0, 0}));
        if (enabled && drawHandle)
            drawDot(image, local(handle), handleIntensity);
        if (isHovered() && !isDragged() && containsPoint(lastMouseX_, lastMouseY_) && drawHandle)
            drawDot(image, local(pointOf(valuesAt(lastMouseX_, lastMouseY_))), handleIntensity / 2);
        const float veil = enabled ? enabledVeil : isHovered() ? disabledHoveredVeil : 0;
        if (veil > 0)
            aaFillRectFloat(image, 0, 0, float(image.width), float(image.height), {255, 255, 255, 255}, veil);
    }
}

// `origin` is the pad's corner in the image, so that a guide stays put whichever part is redrawn.
void UIXYController::drawLockGuides(ImageRef<RGBA> image, Values handle, Values origin) const {
    const float h = float(height()), w = float(width());
    const float half = lockLineWidth * h / 2, inset = lockLineInset * h;
    if (lockX_)
        aaFillRectFloat(image, handle.x - half, origin.y + inset, handle.x + half, origin.y + h - inset,
                        lockLineColor, lockLineAlpha);
    if (lockY_)
        aaFillRectFloat(image, origin.x + inset, handle.y - half, origin.x + w - inset, handle.y + half,
                        lockLineColor, lockLineAlpha);
}

// A faint wide glow, then a core with a one-pixel edge.
void UIXYController::drawDot(ImageRef<RGBA> image, Values at, float intensity) const {
    const std::array whole{image.bounds()};
    const float glow = glowSize * handleRadius;
    blendDisc(image, whole, {at.x, at.y, 0, glow, handleIntensity * glowShare}, handleColor);
    blendDisc(image, whole, {at.x, at.y, handleRadius, handleRadius + 1, intensity}, handleColor);
}

} // namespace kestal
