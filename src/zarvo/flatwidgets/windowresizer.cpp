/*
 * Follows the mouse with a wanted window size, asks the host for the nearest valid one, and shows
 * a refusal for a while by a change of colour. The drag starts the failure countdown, and the
 * animation runs it down and redraws.
 */
#include "zarvo/flatwidgets/windowresizer.h"

#include <algorithm>

namespace zarvo {

bool UIWindowResizer::contains(int x, int y) const {
    return context().isUIResizable() && UIElement::contains(x, y);
}

Click UIWindowResizer::onMouseClick(int, int, MouseButton, bool, MouseState) {
    wantedSize_ = context().getUISizeInPixelsLogical();
    return Click::startDrag;
}

void UIWindowResizer::onMouseDrag(int, int, int dx, int dy, MouseState) {
    wantedSize_.width += dx;
    wantedSize_.height += dy;

    // The rounding is done on a copy. If valid widths lay 50 apart, moves of 10 pixels would still
    // add up to the next one instead of being rounded away each time.
    Size size = wantedSize_;
    context().getUINearestValidSize(size.width, size.height);
    if (!context().requestUIResize(size.width, size.height))
        failureTime_ = failureDisplayTime;
}

void UIWindowResizer::onAnimate(double dt, double) {
    if (failureTime_ > 0) {
        failureTime_ = std::max(0.0f, failureTime_ - float(dt));
        // Also runs on the step that reaches 0, which brings the usual colour back.
        setDirtyWhole();
    }
}

RGBA UIWindowResizer::currentColor() const {
    if (failureTime_ > 0)
        return colorCannotResize;
    return isDragged() ? colorDragged : isHovered() ? colorHovered : color;
}

void UIWindowResizer::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    constexpr float side = 5; // three stripes and the two gaps between them
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        canvas_.scale(float(width()) / side, float(height()) / side);
        canvas_.fillStyle(currentColor());
        // Each stripe runs from the bottom edge to the right edge; the one from 4 shrinks to a
        // triangle in the corner.
        for (const float start : {0.0f, 2.0f, 4.0f})
            canvas_.polygon({{start, side}, {side, start}, {side, start + 1}, {start + 1, side}});
        canvas_.fill();
    }
}

} // namespace zarvo
