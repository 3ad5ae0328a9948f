/*
 * Maps between values and positions along a track, and paints track, value bar, ghost and handle
 * from the parameter's current value. trackPoint and pointerValue are inverses that share
 * handleReach, so they must change together. A click opens the edit and may make the value jump;
 * the drag that follows goes through logic_, which works from movements. The mouse handlers record
 * the last pointer position for the ghost, the preview of where a click would put the handle.
 */
#include "kestal/gui/rawslider.h"

#include "zarvo/core/math.h"
#include "zarvo/widgets/gesture.h"

#include <cmath>

namespace kestal {

using namespace zarvo;

UIRawSlider::UIRawSlider(UIContext& context, FloatParameter& parameter, BoolParameter* section)
    : UIParameterWidget(context, flagRaw | flagAnimated, parameter), section_(section) {
    alsoWatch(section);
}

float UIRawSlider::crossSize() const {
    return float(vertical ? width() : height());
}

// Uses the active size and not the animated one, so the track stays still while the handle grows.
// With a cross size of 40 and the default sizes it is 12 pixels for a round handle and 20.4 for a
// rectangular one.
float UIRawSlider::handleReach() const {
    return crossSize() * handleSizeActive * (handleStyle == 1 ? handleAspect : 1);
}

// A vertical track runs upwards: at height 200 and reach 12, 0 lies at y 188, 0.5 at 100 and 1 at
// 12.
UIRawSlider::Point UIRawSlider::trackPoint(float t) const {
    const float w = float(width()), h = float(height()), reach = handleReach();
    if (vertical)
        return {w / 2, h - reach + t * (2 * reach - h)};
    return {reach + t * (w - 2 * reach), h / 2};
}

// Positions beyond the track's ends clamp to 0 or 1. The element must be longer than twice the
// reach for the division to make sense.
float UIRawSlider::pointerValue(int x, int y) const {
    const float reach = handleReach();
    if (vertical)
        return clamp01(1 - (float(y) - reach) / (float(height()) - 2 * reach));
    return clamp01((float(x) - reach) / (float(width()) - 2 * reach));
}

RGBA UIRawSlider::stateColor() const {
    // Being disabled outranks dragging, and dragging outranks hovering.
    if (!sectionIsOn())
        return valueColorDisabled;
    return isDragged() ? valueColorDragged : isHovered() ? valueColorHovered : valueColor;
}

void UIRawSlider::onMouseExit() {
    lastMouseX_ = lastMouseY_ = away;
    UIParameterWidget::onMouseExit();
}

void UIRawSlider::onMouseMove(int x, int y, int, int, MouseState) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    setDirtyWhole();
}

// Switching the section on is a gesture of its own, before the drag's.
Click UIRawSlider::onMouseClick(int x, int y, MouseButton, bool doubleClick, MouseState mouseState) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    context().stopDragging();
    if (section_ && !section_->value())
        editPlainValue(*section_, 1);
    beginEditOnClick();
    // A reset returns before the pointer's position is looked at, so the value does not jump as
    // well.
    if (asksForReset(doubleClick, mouseState)) {
        writeDefault(parameter());
        return Click::startDrag;
    }
    const float t = pointerValue(x, y);
    const Point handle = trackPoint(float(parameter().getNormalized())), pointed = trackPoint(t);
    // Both points lie on the track, so just the distance along it counts. With a cross size of 40,
    // clicks within 24 pixels of the handle leave the value alone and start a plain drag.
    if (std::hypot(pointed.x - handle.x, pointed.y - handle.y) > grabRadius * crossSize())
        parameter().setFromGUINormalized(t);
    return Click::startDrag;
}

// Where the last drag held the value at an end must not hold the next one.
void UIRawSlider::onStopDrag() {
    logic_.stopDrag();
    UIParameterWidget::onStopDrag();
}

void UIRawSlider::onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    // The horizontal axis is mirrored, so that on both axes the coordinate falls as the value
    // rises: 10 pixels to the right on a width of 200 give -0.05, as do 10 pixels up on a height
    // of 200.
    if (vertical)
        logic_.mouseDrag(parameter(), float(y), float(dy) / float(height()), sensitivity, mouseState);
    else
        logic_.mouseDrag(parameter(), float(width() - x), float(-dx) / float(width()), sensitivity,
                         mouseState);
}

void UIRawSlider::onAnimate(double dt, double) {
    // Dragging counts too, so the handle stays grown when the pointer leaves the element during a
    // drag.
    if (animation_.approach(isHovered() || isDragged(), dt, animationRate))
        setDirtyWhole();
}

void UIRawSlider::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const float c = crossSize(), half = trackThickness * c / 2;
    const float value = float(parameter().getNormalized());
    const Point start = trackPoint(0), end = trackPoint(1), base = trackPoint(baseValue),
                at = trackPoint(value);
    // Takes its ends in either order, since the value may lie on either side of baseValue.
    const auto bar = [&](Point from, Point to, RGBA color) {
        canvas_.fillStyle(color);
        if (vertical)
            canvas_.fillRect(from.x - half, std::min(from.y, to.y), 2 * half, std::abs(to.y - from.y));
        else
            canvas_.fillRect(std::min(from.x, to.x), from.y - half, std::abs(to.x - from.x), 2 * half);
    };

    const float pointed = pointerValue(lastMouseX_, lastMouseY_);
    const Point ghost = trackPoint(pointed);
    // Shows the ghost where a click would make the value jump, by the same grabRadius as
    // onMouseClick. The test for away discards the meaningless position left after the mouse has
    // gone.
    const bool showGhost = isHovered() && !isDragged() && lastMouseX_ != away &&
                           std::hypot(ghost.x - at.x, ghost.y - at.y) >= grabRadius * c;
    // Half way from an idle 0.3 to an active 0.5, a cross size of 40 gives 16 pixels.
    const float size = (handleSizeIdle + (handleSizeActive - handleSizeIdle) * animation_.value()) * c;

    // The order matters: the bar covers the track, and the handle comes last to lie over the
    // ghost.
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        bar(start, end, trackColor);
        bar(base, at, stateColor());
        if (showGhost)
            drawHandle(pointed, handleSizeIdle * c, ghostColor, false);
        drawHandle(value, size, stateColor(), true);
    }
}

void UIRawSlider::drawHandle(float t, float size, RGBA color, bool withMark) {
    const Point at = trackPoint(t);
    canvas_.fillStyle(color);
    if (handleStyle == 0) {
        canvas_.fillCircle(at.x, at.y, size);
        return;
    }
    if (handleStyle != 1)
        return;
    // The long side lies across the track.
    const float along = size, across = size * handleAspect;
    // On a vertical slider, a size of 10 at aspect 1.7 gives a handle 34 wide and 20 high.
    const float halfW = vertical ? across : along, halfH = vertical ? along : across;
    canvas_.fillRect(at.x - halfW, at.y - halfH, 2 * halfW, 2 * halfH);
    if (withMark && markHeight > 0) {
        canvas_.fillStyle(isDragged() ? markColorDragged : markColor);
        // A markHeight of 0.2 on that handle draws a centred stripe 4 pixels high across its full
        // width.
        const float markHalf = halfH * markHeight;
        canvas_.fillRect(at.x - halfW, at.y - markHalf, 2 * halfW, 2 * markHalf);
    }
}

} // namespace kestal
