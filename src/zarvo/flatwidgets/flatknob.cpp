/*
 * Passes vertical drags to the slider logic, which works on the parameter, and at each draw shows
 * the strip's frame for the parameter's normalized value. Clicks outside the disc are left
 * unhandled.
 */
#include "zarvo/flatwidgets/flatknob.h"

#include "zarvo/widgets/knobdisc.h"

namespace zarvo {

// Four independent channels: the strip's alpha is blended like a colour.
UIFilmstripKnob::UIFilmstripKnob(UIContext& context, Parameter& parameter, ImageRef<const RGBA> filmstrip,
                                 int frameCount, float sensitivity)
    : UIParameterWidget(context, flagRaw, parameter), strip_(filmstrip, frameCount, resampling::channels),
      sensitivity_(sensitivity) {}

void UIFilmstripKnob::reflow() {
    strip_.fit(width(), height());
}

Click UIFilmstripKnob::onMouseClick(int x, int y, MouseButton, bool doubleClick, MouseState mouseState) {
    if (!KnobDisc::within(width(), height()).contains(x, y))
        return Click::notHandled;
    return resetOrStartDrag(doubleClick, mouseState);
}

void UIFilmstripKnob::onStopDrag() {
    logic_.stopDrag();
    UIParameterWidget::onStopDrag();
}

void UIFilmstripKnob::onMouseDrag(int, int y, int, int dy, MouseState mouseState) {
    // Movement is measured in knob heights, so 10 pixels on a knob 100 high count as 0.1 before
    // sensitivity.
    if (!disabled_)
        logic_.mouseDrag(parameter(), float(y), float(dy) / float(height()), sensitivity_, mouseState);
}

void UIFilmstripKnob::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    // Fitted here as well as in `reflow`, so that the frame matches the element's size at the time
    // of the draw.
    strip_.fit(width(), height());
    currentFrame_ = strip_.frameFor(parameter().getNormalized());
    blendStraight(rawImage, strip_.frame(currentFrame_), areas);
}

} // namespace zarvo
