/*
 * Turns mouse movement into parameter changes and draws the trail around a knob, leaving the face
 * to `drawKnob` of a derived class. A click on the disc records the value that a drag starts from;
 * each move then adds to a displacement, which is spent only when a new value is written.
 * Hovering, animation and the angles for drawing all come from the same disc and parameter.
 */
#include "zarvo/pbrwidgets/knob.h"

#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/painting.h"

namespace zarvo {
namespace {

// Adds three quarters of a turn, which keeps the order of angles: the default trail from -0.75 pi
// to 0.75 pi becomes 0.75 pi to 2.25 pi, with no wrap between.
float fromThreeOClock(float fromTwelveOClock) {
    return float(fromTwelveOClock + 1.5 * std::numbers::pi);
}

} // namespace

UIKnob::UIKnob(UIContext& context, Parameter& parameter)
    : UIParameterWidget(context, flagPBR | flagAnimated, parameter) {
    setCursorWhenDragged(MouseCursor::hidden);
    setCursorWhenMouseOver(MouseCursor::openHand);
}

float UIKnob::getMinAngle() const {
    return fromThreeOClock(trailMinAngle);
}

float UIKnob::getMaxAngle() const {
    return fromThreeOClock(trailMaxAngle);
}

float UIKnob::getBaseAngle() const {
    return fromThreeOClock(trailBaseAngle);
}

float UIKnob::getValueAngle() const {
    const double value = parameter().getNormalized();
    return float(getMinAngle() * (1 - value) + getMaxAngle() * value);
}

void UIKnob::onMouseExit() {
    highlighted_ = false;
    UIParameterWidget::onMouseExit();
}

void UIKnob::onMouseMove(int x, int y, int, int, MouseState) {
    const bool overDisc = disc().contains(x, y);
    // Redraws only when the mouse crosses the edge of the disc, not at each move.
    if (std::exchange(highlighted_, overDisc) != overDisc)
        setDirtyWhole();
}

Click UIKnob::onMouseClick(int x, int y, MouseButton, bool doubleClick, MouseState mouseState) {
    if (!disc().contains(x, y))
        return Click::notHandled;
    const Click click = resetOrStartDrag(doubleClick, mouseState);
    // Read after the call above, which may have reset the parameter.
    dragValue_ = float(parameter().getNormalized());
    dragDisplacement_ = 0;
    return click;
}

void UIKnob::onMouseDrag(int, int y, int, int dy, MouseState mouseState) {
    // y grows downwards, so dragging up subtracts. On a knob 100 high, 20 pixels up give -0.2;
    // with a `sensivity` of 0.25 and a fine factor of 1 the target is 0.05 higher.
    dragDisplacement_ += float(dy) / float(height());
    const double target = mouseState.alt
                              ? parameter().getNormalizedDefault()
                              : dragValue_ - sensivity * (fineFactor(mouseState) * dragDisplacement_);
    const auto limited = crossings_.limit(float(y), dragValue_, target);
    if (!limited)
        return;

    const double value = roundParamValue(*limited, mouseState);
    // Returns with the displacement kept, so small moves add up until they reach the next detent.
    if (value == dragValue_)
        return;
    parameter().setFromGUINormalized(value);
    dragValue_ = float(value);
    dragDisplacement_ = 0;
}

void UIKnob::onStopDrag() {
    crossings_.clear();
    UIParameterWidget::onStopDrag();
}

void UIKnob::onAnimate(double dt, double) {
    if (animation_.approach(isDragged(), dt, animationTimeConstant))
        setDirtyWhole();
}

void UIKnob::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                       std::span<const Box> areas) {
    // The trail goes first, so that the knob's face lies over it.
    if (hasTrail)
        drawTrail(diffuseLayer, areas);
    drawKnob(diffuseLayer, depthLayer, materialLayer, areas);
}

void UIKnob::drawTrail(ImageRef<RGBA> diffuseLayer, std::span<const Box> areas) {
    const KnobDisc outline = disc();
    const float x = outline.x + trailOffsetX * knobRadius * outline.radius;
    const float y = outline.y + trailOffsetY * knobRadius * outline.radius;
    const float value = getValueAngle(), base = getBaseAngle();
    // The lit part runs between value and base, whichever comes first. `std::minmax` returns
    // references, hence the named variables.
    const auto [litStart, litStop] = std::minmax(value, base);

    RGBA lit = base > value && hasAlternateTrail ? litTrailDiffuseAlt : litTrailDiffuse;
    if (isDragged())
        lit = withMoreGlow(lit, lit.a);

    for (const Box area : areas) {
        // The crop has its own origin, so the centre is moved by the area's corner.
        const auto fillSector = [&](float start, float stop, RGBA color) {
            aaFillSector(diffuseLayer.crop(area), x - float(area.x1), y - float(area.y1),
                         trailRadiusMin * outline.radius, trailRadiusMax * outline.radius, start, stop,
                         color);
        };
        fillSector(getMinAngle(), litStart, unlitTrailDiffuse);
        fillSector(litStart, litStop, lit);
        fillSector(litStop, getMaxAngle(), unlitTrailDiffuse);
    }
}

} // namespace zarvo
